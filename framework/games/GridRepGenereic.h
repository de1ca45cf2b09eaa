#pragma once
// A board of cells in rows, indexed by GridPoint (row, column). T1 is the cell type (the
// scene object itself, or a component kind on it); T2 a row type: a MultiDimensionalArray of
// Ref<T1> that can be made with a size. When created without rows it reads them from its
// object's children: each child is a row, each grandchild a cell.
//
//   auto& board = boardObject.addComponent<GridRep>();
//   board.getNeighbors({1, 1}, true);         // up to 8 points, in a fixed order
//   SceneObject* cell = board.getChild({0, 2}); // none outside the board
//   GridPoint p = board.getPositionOfDirectChild(cell);  // (-1,-1) for a stranger or none
//
// rows is the number of rows, cols the length of the first row. Cells are passed by pointer
// (as getChild gives them); the cell forms of the has-tests fail with std::invalid_argument
// "Not a child!" for a cell that is not on the board.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "games/GridPoint.h"
#include "games/Randomizer.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace KivUtils::GameUtil {

template <class T1, class T2> class GridRepGenereic : public platform::Component {
public:
    std::vector<T2> grid;
    std::optional<Randomizer> rowRandom;
    std::optional<Randomizer> cellRandom;

    int rows() const { return static_cast<int>(grid.size()); }
    int cols() const { return grid.empty() ? 0 : grid.front().Length(); }
    int Length() const { return rows(); }
    T2& operator[](int row) { return grid.at(checkedRow(row)); }
    const T2& operator[](int row) const { return grid.at(checkedRow(row)); }

    // Every cell, row by row, each row from first to last (each row's own length).
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T1*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T1*;
        iterator() = default;
        iterator(const std::vector<T2>* g, std::size_t r, int c) : _g(g), _r(r), _c(c) { skipEmpty(); }
        T1* operator*() const { return (*_g)[_r][_c].get(); }
        iterator& operator++() {
            ++_c;
            skipEmpty();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const { return _r == o._r && _c == o._c; }

    private:
        void skipEmpty() {
            while (_r < _g->size() && _c >= (*_g)[_r].Length()) {
                ++_r;
                _c = 0;
            }
        }
        const std::vector<T2>* _g = nullptr;
        std::size_t _r = 0;
        int _c = 0;
    };
    iterator begin() const { return iterator(&grid, 0, 0); }
    iterator end() const { return iterator(&grid, grid.size(), 0); }

    // Neither the row nor the column repeats the previous call's (boards of at least 2 x 2).
    GridPoint getRandomPoint() {
        if (!rowRandom || !cellRandom) throw std::logic_error("Cannot pick a random point of an empty grid!");
        const int x = rowRandom->getRandom() - 1;
        const int y = cellRandom->getRandom() - 1;
        return {x, y};
    }

    bool Exists(GridPoint poz) const {
        return poz.x >= 0 && poz.x <= rows() - 1 && poz.y >= 0 && poz.y <= cols() - 1;
    }
    bool Exists(const T1* cell) const { return find(cell).x >= 0; }

    bool hasAbove(GridPoint p) const { return p.x > 0; }
    bool hasBelow(GridPoint p) const { return p.x < rows() - 1; }
    bool hasToLeft(GridPoint p) const { return p.y > 0; }
    bool hasToRight(GridPoint p) const { return p.y < cols() - 1; }
    bool hasAbove(const T1* cell) const { return hasAbove(positionOf(cell)); }
    bool hasBelow(const T1* cell) const { return hasBelow(positionOf(cell)); }
    bool hasToLeft(const T1* cell) const { return hasToLeft(positionOf(cell)); }
    bool hasToRight(const T1* cell) const { return hasToRight(positionOf(cell)); }

    // Without bounds checks.
    static GridPoint getPositionAbove(GridPoint p) { return {p.x - 1, p.y}; }
    static GridPoint getPositionBelow(GridPoint p) { return {p.x + 1, p.y}; }
    static GridPoint getPositionToLeft(GridPoint p) { return {p.x, p.y - 1}; }
    static GridPoint getPositionToRight(GridPoint p) { return {p.x, p.y + 1}; }
    GridPoint getPositionAbove(const T1* cell) const { return getPositionAbove(positionOf(cell)); }
    GridPoint getPositionBelow(const T1* cell) const { return getPositionBelow(positionOf(cell)); }
    GridPoint getPositionToLeft(const T1* cell) const { return getPositionToLeft(positionOf(cell)); }
    GridPoint getPositionToRight(const T1* cell) const { return getPositionToRight(positionOf(cell)); }

    // None when either index is outside the board (or the cell is gone).
    T1* getChild(GridPoint poz) const {
        if (poz.x < 0 || poz.x >= rows()) return nullptr;
        const T2& row = grid[static_cast<std::size_t>(poz.x)];
        if (poz.y < 0 || poz.y >= row.Length()) return nullptr;
        return row[poz.y].get();
    }
    std::vector<T1*> getChildren(const std::vector<GridPoint>& positions) const {
        std::vector<T1*> out;
        out.reserve(positions.size());
        for (GridPoint p : positions)
            out.push_back(getChild(p));
        return out;
    }

    T1* getAbove(GridPoint poz) const { return getChild(getPositionAbove(poz)); }
    T1* getBelow(GridPoint poz) const { return hasBelow(poz) ? getChild(getPositionBelow(poz)) : nullptr; }
    T1* getToLeft(GridPoint poz) const { return poz.y <= 0 ? nullptr : getChild(getPositionToLeft(poz)); }
    T1* getToRight(GridPoint poz) const {
        return hasToRight(poz) ? getChild(getPositionToRight(poz)) : nullptr;
    }
    T1* getAbove(const T1* cell) const { return hasAbove(cell) ? getAbove(positionOf(cell)) : nullptr; }
    T1* getBelow(const T1* cell) const { return hasBelow(cell) ? getBelow(positionOf(cell)) : nullptr; }
    T1* getToLeft(const T1* cell) const { return hasToLeft(cell) ? getToLeft(positionOf(cell)) : nullptr; }
    T1* getToRight(const T1* cell) const { return hasToRight(cell) ? getToRight(positionOf(cell)) : nullptr; }

    // The first equal cell's (row, column), scanning rows in order; (-1, -1) when absent.
    GridPoint getPositionOfDirectChild(const T1* child) const { return find(child); }

    // Above (and its two diagonals), below (and its diagonals), left, right: those on the board.
    std::vector<GridPoint> getNeighbors(GridPoint position, bool includeDiagonal = false) const {
        std::vector<GridPoint> out;
        out.reserve(includeDiagonal ? 8 : 4);
        getNeighbors(position, includeDiagonal, out);
        return out;
    }
    // The same into a caller's list (cleared first), for loops that ask for many cells.
    void getNeighbors(GridPoint position, bool includeDiagonal, std::vector<GridPoint>& out) const {
        out.clear();
        const int x = position.x, y = position.y;
        const bool left = y > 0, right = hasToRight(position);
        if (x > 0) {
            out.push_back({x - 1, y});
            if (includeDiagonal) {
                if (left) out.push_back({x - 1, y - 1});
                if (right) out.push_back({x - 1, y + 1});
            }
        }
        if (hasBelow(position)) {
            out.push_back({x + 1, y});
            if (includeDiagonal) {
                if (left) out.push_back({x + 1, y - 1});
                if (right) out.push_back({x + 1, y + 1});
            }
        }
        if (left) out.push_back({x, y - 1});
        if (right) out.push_back({x, y + 1});
    }
    bool isNeighbor(GridPoint a, GridPoint b) const {
        for (GridPoint n : getNeighbors(a))
            if (n == b) return true;
        return false;
    }

protected:
    void awake() override { createGrid(); }

    // Reads the rows from the object's children when none were given, then makes the
    // randomizers of getRandomPoint.
    virtual void createGrid() {
        if (grid.empty()) readChildren();
        rowRandom.reset();
        cellRandom.reset();
        if (rows() > 0 && cols() > 0) {
            rowRandom = Randomizer::CreateRandomizer<SemiRandom>(1, rows(), false);
            cellRandom = Randomizer::CreateRandomizer<SemiRandom>(1, cols(), false);
        }
    }

private:
    static std::size_t checkedRow(int row) {
        if (row < 0)
            throw std::out_of_range("Index was outside the bounds of the array. (" + std::to_string(row) +
                                    ")");
        return static_cast<std::size_t>(row);
    }

    static T1* cellOf(platform::SceneObject& o) {
        if constexpr (std::is_same_v<T1, platform::SceneObject>)
            return &o;
        else
            return o.getComponent<T1>();
    }

    void readChildren() {
        platform::SceneObject& self = sceneObject();
        if (self.childCount() == 0) return;
        const int columns = static_cast<int>(self.child(0).childCount());
        for (std::size_t r = 0; r < self.childCount(); ++r) {
            platform::SceneObject& rowObject = self.child(r);
            T2 row(columns);
            const int have = std::min(columns, static_cast<int>(rowObject.childCount()));
            for (int c = 0; c < have; ++c)
                row[c] = cellOf(rowObject.child(static_cast<std::size_t>(c)));
            grid.push_back(std::move(row));
        }
    }

    GridPoint find(const T1* cell) const {
        if (!cell) return {-1, -1};
        for (int r = 0; r < rows(); ++r) {
            const T2& row = grid[static_cast<std::size_t>(r)];
            const int n = std::min(cols(), row.Length());
            for (int c = 0; c < n; ++c)
                if (row[c].get() == cell) return {r, c};
        }
        return {-1, -1};
    }
    GridPoint positionOf(const T1* cell) const {
        GridPoint p = find(cell);
        if (p.x < 0) throw std::invalid_argument("Not a child!");
        return p;
    }
};

} // namespace KivUtils::GameUtil
