/*
 * Lays out a board of template copies under its own object, taking the spacing from the collider
 * of the first copy made. update() waits until the settings are filled in and hands over to
 * build(), which callers may also run directly; _done lets it act only once, whether it succeeds
 * or gives up. On success the component ends by destroying itself.
 */
#include "games/GridConstrucor.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "games/GridRep.h"
#include "logging/KIVLogger.h"
#include "physics/BoxCollider2D.h"

namespace KivUtils::GameUtil {

using Common::Logging::KIVLogger;

void GridConstrucor::update() {
    if (!_done && rows != 0 && cols != 0 && CellTemplate) build();
}

void GridConstrucor::build() {
    if (_done) return;
    if (rows < 0 || cols < 0 || !CellTemplate) {
        KIVLogger::LogError("GridConstrucor needs positive rows and cols and a cell template (rows " +
                                std::to_string(rows) + ", cols " + std::to_string(cols) + ")!",
                            this);
        // Giving up is final: without this, update() would come back and log the same error each
        // frame.
        _done = true;
        enabled(false);
        return;
    }
    platform::SceneObject& self = sceneObject();
    // The first cell tells the size: a template is a builder, its collider exists once built.
    platform::SceneObject& row0 = platform::SceneObject::create("row0", &self);
    row0.transform().localPosition({0, 0, 0});
    platform::SceneObject& first = CellTemplate.instantiate(&row0);
    auto* collider = first.getComponent<platform::BoxCollider2D>();
    if (!collider) {
        KIVLogger::LogError("GridConstrucor: the cell template \"" + CellTemplate.name() +
                                "\" has no 2D box collider, the board is not built!",
                            this);
        // row0 exists by now, made only to measure a cell, so it is taken away again.
        platform::destroyImmediate(row0);
        _done = true;
        enabled(false);
        return;
    }
    cellWidth = collider->size().x;
    cellHeigth = collider->size().y;

    for (int r = 0; r < rows; ++r) {
        platform::SceneObject& row =
            r == 0 ? row0 : platform::SceneObject::create("row" + std::to_string(r), &self);
        // With a cell height of 2, row 3 sits at y = -6.
        row.transform().localPosition({0, -cellHeigth * static_cast<float>(r), 0});
        for (int c = 0; c < cols; ++c) {
            // The measured copy becomes cell_0_0 instead of a second one being made.
            platform::SceneObject& cell = (r == 0 && c == 0) ? first : CellTemplate.instantiate(&row);
            cell.name("cell_" + std::to_string(r) + "_" + std::to_string(c));
            cell.transform().localPosition({cellWidth * static_cast<float>(c), 0, 0});
        }
    }
    _done = true;
    // GridRep reads its rows from the child objects, so it is added only after the loops have
    // placed them all.
    sceneObject().addComponent<GridRep>();
    platform::destroy(*this);
}

} // namespace KivUtils::GameUtil
