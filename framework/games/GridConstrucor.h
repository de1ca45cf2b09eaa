#pragma once
// Builds a board once from a cell template: rows "row0", "row1", ... one cell height apart
// downwards, each holding cells "cell_<r>_<c>" one cell width apart to the right, the cell
// size being the template's 2D box collider. Then it adds a GridRep and removes itself.
//
//   auto& g = board.addComponent<GridConstrucor>();
//   g.rows = 10; g.cols = 10; g.CellTemplate = cellPrefab;  // built in its next frame step
//
// A template without a box collider is reported on the console and nothing is built.

#include "common/TemplateObject.h"
#include "core/Component.h"

namespace KivUtils::GameUtil {

class GridConstrucor : public platform::Component {
public:
    int rows = 0;
    int cols = 0;
    Common::TemplateObject CellTemplate;
    float cellWidth = 0;
    float cellHeigth = 0;

    // What the frame step does once the three settings are there; public for builders that
    // need the board before the first frame.
    void build();

protected:
    void update() override;

private:
    bool _done = false;
};

} // namespace KivUtils::GameUtil
