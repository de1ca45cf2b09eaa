#pragma once
// A sprite (or, without one, a plain rectangle of its colour) stretched over its rectangle.
// A sprite with nine-slice borders is drawn sliced: the corners keep their size, the edges
// stretch along one axis and the centre along both, so a small picture frames any panel.

#include "gfx/Sprite.h"
#include "ui/Graphic.h"
#include "ui/LayoutInterfaces.h"

namespace platform {

class Image : public Graphic, public ILayoutElement {
public:
    const SpritePtr& sprite() const { return _sprite; }
    void sprite(SpritePtr s) { _sprite = std::move(s); }
    bool preserveAspect = false; // not for sliced sprites
    bool fillCenter = true;      // sliced sprites: draw the centre part

    // Sizes the rectangle to the sprite's own pixel size (at 100 pixels per unit).
    void setNativeSize();

    void drawGraphic(Renderer& renderer, float inheritedAlpha) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void drawSliced(Renderer& renderer, Rect local, Color color);

    SpritePtr _sprite;
};

} // namespace platform
