#pragma once
// One row of scene objects (a grid row), held by weak handles so a destroyed cell reads as none.

#include "common/MultiDimensionalArray.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

namespace KivUtils::GameUtil {

class MultiDimensionalSceneObjectArray
    : public Common::MultiDimensionalArray<platform::Ref<platform::SceneObject>> {
public:
    using MultiDimensionalArray::MultiDimensionalArray;
};

} // namespace KivUtils::GameUtil
