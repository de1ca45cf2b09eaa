#pragma once
// One row of object sequences (for example the digits of one number among several).

#include "common/MultiDimensionalArray.h"
#include "core/Ref.h"
#include "visual/ObjectSequence.h"

namespace KivUtils::Visual {

class MultiDimensionalSpriteArray : public Common::MultiDimensionalArray<platform::Ref<ObjectSequence>> {
public:
    using MultiDimensionalArray::MultiDimensionalArray;
};

} // namespace KivUtils::Visual
