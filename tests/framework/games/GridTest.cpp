/*
 * Checks the grid coordinates, the builder that turns a row count, a column count and a cell
 * template into a scene hierarchy, and the board component that reads such a hierarchy back. Most
 * cases go through the Grid fixture, whose helper fills in the settings, steps one frame and picks
 * up the GridRep that has by then replaced the builder on the same object. Two cases take another
 * route: one hangs hand-made rows under a board of sprites, the other calls build() while the
 * scene is still being set up. A point's x is the row and its y the column, so {1, 2} means
 * cell_1_2.
 */
#include "GamesFixture.h"

#include "core/Engine.h"
#include "games/GridConstrucor.h"
#include "games/GridRep.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"

#include <gmock/gmock.h>

#include <set>

using namespace platform;
using namespace KivUtils::GameUtil;
using games_test::GamesTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using Points = std::vector<GridPoint>;

// The collider's size sets the spacing of the cells, so collider = false gives a template the
// builder has to refuse. Both values are captured by copy, which keeps the lambda valid after this
// function has returned.
Template cellTemplate(Vec2 size, bool collider = true) {
    return Template("Cell", [size, collider](SceneObject& root) {
        root.addComponent<SpriteRenderer>();
        if (collider) root.addComponent<BoxCollider2D>(size);
    });
}

class Grid : public GamesTest {
protected:
    // A board made by GridConstrucor in one frame step.
    GridRep& board(int rows, int cols, Vec2 cell = {1, 1}) {
        auto& o = SceneObject::create("Board");
        auto& g = o.addComponent<GridConstrucor>();
        g.rows = rows;
        g.cols = cols;
        g.CellTemplate = cellTemplate(cell);
        // The builder does its work in this step, so the three settings must be in place before
        // it. Don't use g afterwards: by then the builder has been taken off the object.
        h.step();
        auto* rep = o.getComponent<GridRep>();
        EXPECT_NE(rep, nullptr);
        return *rep;
    }
};

} // namespace

TEST(GridPointTest, TextFormsArithmeticAndEquality) {
    GridPoint p(3, 4);
    EXPECT_EQ(p.ToString(), "(3,4)");
    EXPECT_EQ(p.ToString(true), "3,4");
    EXPECT_EQ(GridPoint::parseRaw("3,4"), p);
    EXPECT_EQ(GridPoint::parseRaw("-1,12"), GridPoint(-1, 12));
    EXPECT_EQ(p + GridPoint(1, -2), GridPoint(4, 2));
    EXPECT_EQ(p - GridPoint(1, -2), GridPoint(2, 6));
    EXPECT_EQ(GridPoint::Zero, GridPoint(0, 0));
    // The order of the two numbers counts: row 3, column 4 is not row 4, column 3.
    EXPECT_NE(p, GridPoint(4, 3));
    EXPECT_EQ(static_cast<Vec2>(p), Vec2(3, 4));
    // Parsing is strict: a missing half, a wrong separator, letters, a third number and a leading
    // space are all refused. The last text has the right form, but its first number is too large
    // for a 32-bit int.
    for (const char* bad : {"", "3", "3,", ",4", "3;4", "a,b", "3,4,5", " 3,4", "99999999999,1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(GridPoint::parseRaw(bad), std::invalid_argument);
    }
}

TEST_F(Grid, ConstructorLaysOutNamedRowsAndCellsThenHandsOverToTheBoard) {
    auto& o = SceneObject::create("Board");
    auto& g = o.addComponent<GridConstrucor>();
    g.rows = 2;
    g.cols = 3;
    // Width and height differ so that mixed-up axes would show: columns step by 1 along x, rows by
    // 0.5 down y.
    g.CellTemplate = cellTemplate({1, 0.5f});
    h.step();

    ASSERT_EQ(o.childCount(), 2u);
    for (int r = 0; r < 2; ++r) {
        SceneObject& row = o.child(static_cast<std::size_t>(r));
        EXPECT_EQ(row.name(), "row" + std::to_string(r));
        // Rows go downwards from the board's origin: row 0 is at y = 0, row 1 at y = -0.5. The
        // cells below carry only an x offset, because their local position is relative to their
        // row.
        EXPECT_EQ(row.transform().localPosition(), Vec3(0, -0.5f * static_cast<float>(r), 0));
        ASSERT_EQ(row.childCount(), 3u);
        for (int c = 0; c < 3; ++c) {
            SceneObject& cell = row.child(static_cast<std::size_t>(c));
            EXPECT_EQ(cell.name(), "cell_" + std::to_string(r) + "_" + std::to_string(c));
            EXPECT_EQ(cell.transform().localPosition(), Vec3(static_cast<float>(c), 0, 0));
        }
    }
    // The builder removes itself when it is done and leaves a GridRep on the same object.
    EXPECT_EQ(o.getComponent<GridConstrucor>(), nullptr);
    auto* rep = o.getComponent<GridRep>();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->rows(), 2);
    EXPECT_EQ(rep->cols(), 3);
    EXPECT_EQ(rep->getChild({1, 2}), o.findChild("row1/cell_1_2"));
    h.step(3); // built once only
    EXPECT_EQ(o.childCount(), 2u);
}

TEST_F(Grid, ConstructorWaitsForItsSettingsAndRefusesATemplateWithoutCollider) {
    auto& o = SceneObject::create("Board");
    auto& g = o.addComponent<GridConstrucor>();
    h.step(2);
    EXPECT_EQ(o.childCount(), 0u); // no rows, columns or template yet
    g.rows = 2;
    g.cols = 2;
    g.CellTemplate = cellTemplate({1, 1}, false);
    h.step(2);
    EXPECT_EQ(o.childCount(), 0u);
    EXPECT_EQ(o.getComponent<GridRep>(), nullptr);
    EXPECT_TRUE(error("has no 2D box collider"));
    // One error over all four steps: waiting for the settings logs none, and the refusal is not
    // repeated on the next frame.
    EXPECT_EQ(h.countLogs(LogKind::Error), 1);
}

TEST_F(Grid, NeighboursInTheirFixedOrder) {
    GridRep& g = board(3, 3);
    struct Case {
        GridPoint at;
        bool diagonal;
        Points expected;
    };
    // The order is above, below, left, right. With diagonals, above and below are each followed by
    // their own left and right: for {1, 1} that is {0, 1}, {0, 0}, {0, 2}, then {2, 1}, {2, 0},
    // {2, 2}, then {1, 0} and {1, 2}. Points off the board are left out without changing the
    // order, so corner {0, 0} keeps {1, 0}, {1, 1}, {0, 1}.
    const Case cases[] = {
        {{0, 0}, false, {{1, 0}, {0, 1}}},
        {{0, 0}, true, {{1, 0}, {1, 1}, {0, 1}}},
        {{1, 1}, false, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
        {{1, 1}, true, {{0, 1}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}, {1, 0}, {1, 2}}},
        {{2, 2}, true, {{1, 2}, {1, 1}, {2, 1}}},
        {{0, 2}, false, {{1, 2}, {0, 1}}},
        {{2, 0}, true, {{1, 0}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToString() + (c.diagonal ? " with diagonals" : ""));
        EXPECT_THAT(g.getNeighbors(c.at, c.diagonal), ElementsAreArray(c.expected));
    }
    EXPECT_TRUE(g.isNeighbor({1, 1}, {0, 1}));
    EXPECT_FALSE(g.isNeighbor({1, 1}, {0, 0})); // diagonals are not neighbours here
    EXPECT_FALSE(g.isNeighbor({1, 1}, {1, 1}));
}

TEST_F(Grid, PositionsCellsAndTheirBounds) {
    // More columns than rows, so a swap of the two would be caught: {2, 3} is the last cell, while
    // {3, 0} is already outside.
    GridRep& g = board(3, 4);
    SceneObject* corner = g.getChild({2, 3});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->name(), "cell_2_3");
    for (GridPoint outside : {GridPoint(-1, 0), GridPoint(3, 0), GridPoint(0, -1), GridPoint(0, 4)}) {
        EXPECT_EQ(g.getChild(outside), nullptr) << outside.ToString();
        EXPECT_FALSE(g.Exists(outside));
    }
    EXPECT_TRUE(g.Exists(GridPoint(2, 3)));
    EXPECT_TRUE(g.Exists(corner));

    // The result has one slot for each point asked for, null where the point is off the board, so
    // its indexes match those of the request.
    auto children = g.getChildren({{0, 0}, {9, 9}, {1, 2}});
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->name(), "cell_0_0");
    EXPECT_EQ(children[1], nullptr);
    EXPECT_EQ(children[2]->name(), "cell_1_2");

    EXPECT_EQ(g.getPositionOfDirectChild(corner), GridPoint(2, 3));
    EXPECT_EQ(g.getPositionAbove(GridPoint(0, 0)), GridPoint(-1, 0)); // no bounds checks
    EXPECT_EQ(g.getPositionToRight(corner), GridPoint(2, 4));

    // The corner is in the last row and the last column, so it has neighbours above and to the
    // left only. Asking for the other two gives null, not an exception.
    EXPECT_TRUE(g.hasAbove(corner));
    EXPECT_FALSE(g.hasBelow(corner));
    EXPECT_TRUE(g.hasToLeft(corner));
    EXPECT_FALSE(g.hasToRight(corner));
    EXPECT_EQ(g.getAbove(corner)->name(), "cell_1_3");
    EXPECT_EQ(g.getToLeft(corner)->name(), "cell_2_2");
    EXPECT_EQ(g.getBelow(corner), nullptr);
    EXPECT_EQ(g.getToRight(corner), nullptr);
    EXPECT_EQ(g.getAbove(GridPoint(0, 1)), nullptr);
    EXPECT_EQ(g.getToLeft(GridPoint(1, 0)), nullptr);
    EXPECT_EQ(g.getBelow(GridPoint(0, 1))->name(), "cell_1_1");
    EXPECT_EQ(g.getToRight(GridPoint(0, 1))->name(), "cell_0_2");

    // An object that is no cell of the board reads as (-1, -1) and as not existing, but the
    // queries relative to a cell throw, since they have no position to start from.
    auto& stranger = SceneObject::create("Stranger");
    EXPECT_EQ(g.getPositionOfDirectChild(&stranger), GridPoint(-1, -1));
    EXPECT_FALSE(g.Exists(&stranger));
    // The cast makes the argument a SceneObject pointer, so it is the overload for cells that is
    // tried with null.
    EXPECT_FALSE(g.Exists(static_cast<SceneObject*>(nullptr)));
    // EXPECT_THROW checks only the type, so the message needs a catch of its own. FAIL() ends the
    // test if nothing was thrown.
    try {
        g.hasAbove(&stranger);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not a child!");
    }
    EXPECT_THROW(g.getBelow(&stranger), std::invalid_argument);
}

TEST_F(Grid, EnumeratesRowByRowAndADestroyedCellReadsAsNone) {
    GridRep& g = board(2, 2);
    std::vector<std::string> names;
    for (SceneObject* cell : g)
        names.push_back(cell->name());
    EXPECT_THAT(names, ElementsAre("cell_0_0", "cell_0_1", "cell_1_0", "cell_1_1"));
    // Length() of the board counts its rows, Length() of a row counts its cells.
    EXPECT_EQ(g.Length(), 2);
    EXPECT_EQ(g[1].Length(), 2);
    // The cell is gone at once, without a step, and its place in the board must then read as null
    // and not as a stale pointer.
    destroyImmediate(*g.getChild({0, 1}));
    EXPECT_EQ(g.getChild({0, 1}), nullptr);
}

TEST_F(Grid, RandomPointsNeverRepeatTheRowOrTheColumn) {
    GridRep& g = board(3, 4);
    GridPoint last = g.getRandomPoint();
    std::set<int> rowsSeen, colsSeen;
    // Each point must differ from the one before in both row and column. The loop also collects
    // what it has seen, to show that this rule does not shut out a row or a column for good.
    for (int i = 0; i < 300; ++i) {
        GridPoint p = g.getRandomPoint();
        ASSERT_TRUE(g.Exists(p)) << p.ToString();
        ASSERT_NE(p.x, last.x);
        ASSERT_NE(p.y, last.y);
        rowsSeen.insert(p.x);
        colsSeen.insert(p.y);
        last = p;
    }
    EXPECT_EQ(rowsSeen.size(), 3u);
    EXPECT_EQ(colsSeen.size(), 4u);
}

TEST_F(Grid, ASingleRowBoardStillAnswersRandomPointsAndAnEmptyOneRefuses) {
    // With a single row there is no other row to go to, so the rule against repeats has to give
    // way and x stays 0.
    GridRep& line = board(1, 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(line.getRandomPoint().x, 0);
    // A board on an object without children has no rows. There is no point to draw, so that
    // throws, while asking for neighbours just gives an empty list.
    auto& empty = SceneObject::create("Empty").addComponent<GridRep>();
    EXPECT_EQ(empty.rows(), 0);
    EXPECT_EQ(empty.cols(), 0);
    EXPECT_THROW(empty.getRandomPoint(), std::logic_error);
    EXPECT_TRUE(empty.getNeighbors({0, 0}).empty());
}

namespace {
// The body is empty because the template arguments say it all: the cells are SpriteRenderer
// components, kept as Refs in a two-dimensional array.
class SpriteGrid
    : public GridRepGenereic<SpriteRenderer, KivUtils::Common::MultiDimensionalArray<Ref<SpriteRenderer>>> {};
} // namespace

TEST_F(GamesTest, ABoardOfComponentsReadsThemFromAuthoredRows) {
    auto& o = SceneObject::create("Authored");
    for (int r = 0; r < 2; ++r) {
        auto& row = SceneObject::create("r" + std::to_string(r), &o);
        for (int c = 0; c < 3; ++c)
            SceneObject::create("c" + std::to_string(c), &row).addComponent<SpriteRenderer>();
    }
    // Added last, when all rows and cells exist. No step follows, so the board must know its 2 x 3
    // size right away.
    auto& g = o.addComponent<SpriteGrid>();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 3);
    SpriteRenderer* cell = g.getChild({1, 2});
    ASSERT_NE(cell, nullptr);
    // These names don't follow the builder's cell_1_2 pattern, so the lookup can't depend on it.
    EXPECT_EQ(&cell->sceneObject(), o.findChild("r1/c2"));
    EXPECT_EQ(g.getPositionOfDirectChild(cell), GridPoint(1, 2));
}

TEST(GridBuiltInABuilder, IsReadyWhenTheSceneWakes) {
    Harness h;
    h.scenes().registerScene("Board", [](Scene& s) {
        auto& board = s.createObject("Board");
        auto& g = board.addComponent<GridConstrucor>();
        g.rows = 3;
        g.cols = 2;
        g.CellTemplate = cellTemplate({0.5f, 0.5f});
        g.build(); // before anything wakes
    });
    // No step follows the load: the builder must be gone and the GridRep ready as soon as the
    // scene is there.
    h.loadScene("Board");
    SceneObject* board = SceneObject::find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getComponent<GridConstrucor>(), nullptr);
    auto* rep = board->getComponent<GridRep>();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->rows(), 3);
    EXPECT_EQ(rep->cols(), 2);
    // Column 1 is one cell width, 0.5, along x. The offset of row 2 is on the row object, so y is
    // 0 here.
    EXPECT_EQ(rep->getChild({2, 1})->transform().localPosition(), Vec3(0.5f, 0, 0));
    h.step(2);
    EXPECT_EQ(board->childCount(), 3u); // built once
}
