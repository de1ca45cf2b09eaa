#pragma once
// Base of every component drawn in world space (sprites, lines, particles, text meshes):
// sorting layer and order, material, mask interaction, world bounds. It registers itself
// in the DrawList while enabled; subclasses draw in drawWorld.

#include "core/Component.h"
#include "gfx/Bounds.h"
#include "gfx/Drawable.h"
#include "gfx/Material.h"

#include <optional>
#include <string>

namespace platform {

// VisibleInsideMask: drawn only inside the active sprite masks' rectangles.
enum class MaskInteraction { None, VisibleInsideMask };

class WorldRenderer : public Component, public Drawable {
public:
    const std::string& sortingLayerName() const { return _layer; }
    void sortingLayerName(std::string name);
    int sortingLayerRank() const;
    int sortingOrder() const { return _order; }
    void sortingOrder(int order) { _order = order; }
    MaskInteraction maskInteraction() const { return _mask; }
    void maskInteraction(MaskInteraction m) { _mask = m; }
    // Drawn after every canvas instead of among the world renderers (see Drawable.h).
    bool drawOverUi() const { return _overUi; }
    void drawOverUi(bool value) { _overUi = value; }
    // Drawn among the overlay canvases, right after those of this sorting order, instead of
    // among the world renderers (see Drawable.h); none: in the world pass. drawOverUi wins.
    std::optional<int> canvasOrder() const { return _canvasOrder; }
    void canvasOrder(std::optional<int> order) { _canvasOrder = order; }

    // The material all users of it share (null: plain drawing).
    const MaterialPtr& sharedMaterial() const { return _material; }
    void sharedMaterial(MaterialPtr m) { _material = std::move(m); _ownMaterial = false; }
    // This renderer's own copy of its material, made on first use (null when it has none).
    MaterialPtr material();

    virtual Bounds bounds() const = 0;

    SortKey sortKey() const override;
    void draw(DrawContext& context) final;

protected:
    // Subclasses overriding these call the base versions.
    void onEnable() override;
    void onDisable() override;
    virtual void drawWorld(DrawContext& context) = 0;

private:
    std::string _layer = "Default";
    int _order = 0;
    MaskInteraction _mask = MaskInteraction::None;
    MaterialPtr _material;
    bool _ownMaterial = false;
    bool _overUi = false;
    std::optional<int> _canvasOrder;
};

} // namespace platform
