#pragma once
// Layout groups arrange the active children of their object (those with a rectangle and
// not ignoring layout): in a row, in a column, or in a grid. They also report the size
// their children need, so groups nest and content size fitters can follow them.

#include "core/Component.h"
#include "core/Math.h"
#include "ui/LayoutInterfaces.h"
#include "ui/TextAnchor.h"

#include <vector>

namespace platform {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void calculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }

protected:
    RectTransform& rect();
    const std::vector<RectTransform*>& rectChildren() const { return _children; }
    void setTotals(int axis, float min, float preferred, float flexible);
    // Offset of content `requiredSpaceWithoutPadding` long, placed by the child alignment.
    float startOffset(int axis, float requiredSpaceWithoutPadding);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    std::vector<RectTransform*> _children;
    float _totalMin[2]{}, _totalPreferred[2]{}, _totalFlexible[2]{};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);

private:
    void childSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& pref,
                    float& flex) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override { calcAlongAxis(1, false); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, false); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override { calcAlongAxis(1, true); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, true); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, true); }
};

// Cells of one size filled row by row from the upper-left corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override { setCells(0); }
    void setLayoutVertical() override { setCells(1); }

    // Columns and rows the children take in the current rectangle.
    void cellCounts(int& columns, int& rows);

private:
    void setCells(int axis);
};

} // namespace platform
