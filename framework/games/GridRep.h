#pragma once
// The board whose cells are the scene objects themselves (see GridRepGenereic). GridConstrucor
// adds one when it has built its rows; an authored board of "row"/"cell" children gets one
// with addComponent<GridRep>().

#include "games/GridRepGenereic.h"
#include "games/MultiDimensionalSceneObjectArray.h"

namespace KivUtils::GameUtil {

class GridRep : public GridRepGenereic<platform::SceneObject, MultiDimensionalSceneObjectArray> {};

} // namespace KivUtils::GameUtil
