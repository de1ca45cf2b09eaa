#pragma once
// What the layout system asks of components: sizes an element would like (ILayoutElement)
// and components that place or size rectangles (ILayoutController). A negative size means
// "no opinion". Inputs are computed children first, horizontal before vertical, so that a
// wrapped text knows its width before it answers its height.

namespace platform {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
    // Controllers that size their own object run before those that arrange children.
    virtual bool controlsSelf() const { return false; }
};

} // namespace platform
