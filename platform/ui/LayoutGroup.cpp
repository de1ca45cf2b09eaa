/*
 * Measures and places the children of a row, column or grid. The horizontal input step gathers the
 * child list, which the vertical input step and both placing steps reuse, so it has to run first.
 * Input steps store minimum, preferred and flexible totals per axis, padding included; rows and
 * columns read them back when they divide the real size among the children. Vertical work follows
 * horizontal placing, since a flexible grid derives its row count from the width it was given.
 * Positions count from the left and top edges until setChildAlongAxis turns them into anchored
 * positions.
 */
#include "ui/LayoutGroup.h"

#include "ui/LayoutUtility.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

RectTransform& LayoutGroup::rect() {
    return rectTransformOf(sceneObject());
}

void LayoutGroup::calculateLayoutInputHorizontal() {
    // The list survives between passes, so without clearing it each rebuild would add the same
    // children again.
    _children.clear();
    SceneObject& o = sceneObject();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& c = o.child(i);
        if (!c.activeInHierarchy()) continue;
        auto* rt = c.getComponent<RectTransform>();
        if (!rt || layout::ignoresLayout(c)) continue;
        _children.push_back(rt);
    }
}

void LayoutGroup::setTotals(int axis, float min, float preferred, float flexible) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// The alignment fraction decides how much of the free space goes before the content. With size
// 300, padding 10 left and 20 right, content 100 and fraction 0.5, the surplus is 170 and the
// offset 10 + 85 = 95. When the content is too long the surplus is negative, and the overflow is
// split by the same fraction.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = get(rect().rect().size(), axis);
    float surplus = available - required;
    float align = axis == 0 ? horizontalFraction(childAlignment) : verticalFractionFromTop(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * align;
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Both anchors meet in the parent's upper-left corner, so the anchor span is zero and
    // sizeDelta is the size itself. Both axes are re-anchored even though one is being placed.
    child.anchors({0, 1}, {0, 1});
    Vec2 sd = child.sizeDelta();
    at(sd, axis) = size;
    child.sizeDelta(sd);
    Vec2 ap = child.anchoredPosition();
    Vec2 pv = child.pivot();
    // The anchored position refers to the pivot, so the part of the size before the pivot is
    // added. y points up while pos counts down from the top, hence the signs: pos 10, size 40 and
    // pivot 0.5 give y = -10 - 20 = -30.
    if (axis == 0)
        ap.x = pos + size * pv.x;
    else
        ap.y = -pos - size * (1 - pv.y);
    child.anchoredPosition(ap);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Read before the other overload changes the anchors, because a stretched child's size depends
    // on them.
    float size = get(child.rect().size(), axis);
    setChildAlongAxis(child, axis, pos, size);
}

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& pref, float& flex) const {
    SceneObject& o = child.sceneObject();
    if (control) {
        min = layout::minSize(o, axis);
        pref = layout::preferredSize(o, axis);
        flex = layout::flexibleSize(o, axis);
    } else {
        // A child whose size is not controlled can neither shrink nor grow, so its current size
        // serves as both minimum and preferred.
        min = pref = get(child.rect().size(), axis);
        flex = 0;
    }
    // Forced expansion gives a child at least one share of the spare space. For an uncontrolled
    // child this widens the cell, not the child.
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when measuring across the direction of the row or column, where the largest child
    // counts instead of the sum.
    bool alongOther = isVertical != (axis == 1);
    const auto& kids = rectChildren();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        float mn, pf, fx;
        childSizes(*kids[i], axis, control, expand, mn, pf, fx);
        if (alongOther) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pf + pad, totalPref);
            totalFlex = std::max(fx, totalFlex);
        } else {
            totalMin += mn + spacing;
            totalPref += pf + spacing;
            totalFlex += fx;
        }
    }
    // The loop adds a gap after each child, but the last has none. Padding 20, spacing 10 and
    // preferred sizes 50 and 70 give 20 + 60 + 80 - 10 = 150.
    if (!alongOther && !kids.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    setTotals(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    float size = get(rect().rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = axis == 0 ? horizontalFraction(childAlignment) : verticalFractionFromTop(childAlignment);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool alongOther = isVertical != (axis == 1);
    const auto& kids = rectChildren();
    if (alongOther) {
        float inner = size - pad;
        for (auto* child : kids) {
            float mn, pf, fx;
            childSizes(*child, axis, control, expand, mn, pf, fx);
            // A flexible child fills the inner size, others stop at their preferred size, and
            // neither goes below its minimum. With size 220, padding 20, minimum 50 and preferred
            // 80, the result is 200 or 80. The inner max calls keep the upper bound from falling
            // below the lower one, which std::clamp requires.
            float required = std::clamp(inner, mn, fx > 0 ? std::max(mn, size) : std::max(mn, pf));
            float start = startOffset(axis, required);
            if (control) {
                setChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: a child of 80 in a cell
                // of 200 at fraction 0.5 moves by 60.
                float offsetInCell = (required - get(child->rect().size(), axis)) * align;
                setChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float totalMin = axis == 0 ? minWidth() : minHeight();
    float totalPref = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
    float itemFlex = 0;
    float surplus = size - totalPref;
    // Spare space either shifts the whole block by the alignment or is shared out by flexible
    // weight, in which case the block still starts at the padding. The padding is subtracted for
    // startOffset because that adds it again.
    if (surplus > 0) {
        if (totalFlex == 0)
            pos = startOffset(axis, totalPref - pad);
        else if (totalFlex > 0)
            itemFlex = surplus / totalFlex;
    }
    float minMaxLerp = 0;
    // Between the minimum and preferred totals all children shrink by the same fraction: size 100
    // with totals 60 and 140 gives 0.5. Equal totals would divide by zero, and then each child's
    // minimum is used as it stands.
    if (totalMin != totalPref)
        minMaxLerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    for (auto* child : kids) {
        float mn, pf, fx;
        childSizes(*child, axis, control, expand, mn, pf, fx);
        float childSize = mn + (pf - mn) * minMaxLerp + fx * itemFlex;
        if (control) {
            setChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - get(child->rect().size(), axis)) * align;
            setChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0, false);
}

void VerticalLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0, true);
}

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    int n = int(rectChildren().size());
    int minCols = 0, prefCols = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minCols = prefCols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Subtracting 0.001 keeps rounding noise from adding a column to an exact quotient. Seven
        // children in three rows need 3 columns, six need 2.
        minCols = prefCols = int(std::ceil(n / float(std::max(1, constraintCount)) - 0.001f));
    } else {
        minCols = 1;
        // Prefers a roughly square grid, for example 4 columns for 10 children.
        prefCols = int(std::ceil(std::sqrt(float(n))));
    }
    // One spacing is taken off because there is one gap fewer than columns: 3 cells of 100 with
    // spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    auto width = [&](int cols) { return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x; };
    setTotals(0, width(minCols), width(prefCols), -1);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    int n = int(rectChildren().size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows = int(std::ceil(n / float(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        float width = rect().rect().width;
        // Adding one spacing to the room makes up for the last column having no gap after it. A
        // width of 340 with padding 20, cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        int cols = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                              (cellSize.x + spacing.x))));
        rows = int(std::ceil(n / float(cols)));
    }
    float h = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    setTotals(1, h, h, -1);
}

void GridLayoutGroup::cellCounts(int& columns, int& rows) {
    int n = int(rectChildren().size());
    Vec2 size = rect().rect().size();
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = int(std::ceil(n / float(columns) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = int(std::ceil(n / float(rows) - 0.001f));
    } else {
        // A step of zero or less cannot be divided by, so the column count is left unbounded here
        // and setCells limits it to the number of children.
        columns = cellSize.x + spacing.x <= 0
                      ? INT32_MAX
                      : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                   (cellSize.x + spacing.x))));
        rows = int(std::ceil(n / float(columns) - 0.001f));
    }
}

void GridLayoutGroup::setCells(int axis) {
    const auto& kids = rectChildren();
    int n = int(kids.size());
    // With no children the clamp below would get an upper bound under its lower one.
    if (n == 0) return;
    int cols, rows;
    cellCounts(cols, rows);
    // Only occupied columns and rows count towards the block being aligned, so two children in a
    // grid with room for five are centred as two.
    int usedCols = std::clamp(cols, 1, n);
    int usedRows = std::clamp(rows, 1, int(std::ceil(n / float(usedCols))));
    Vec2 required{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                  usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    float start = startOffset(axis, get(required, axis));
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, counting from
        // zero.
        int cx = i % usedCols, cy = i / usedCols;
        if (axis == 0)
            setChildAlongAxis(*kids[std::size_t(i)], 0, start + (cellSize.x + spacing.x) * cx, cellSize.x);
        else
            setChildAlongAxis(*kids[std::size_t(i)], 1, start + (cellSize.y + spacing.y) * cy, cellSize.y);
    }
}

} // namespace platform
