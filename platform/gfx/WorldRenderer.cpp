/*
 * Gives world-space renderers their place in the draw order, their material and their clipping to
 * masks. Enabling puts a renderer in the DrawList and disabling takes it out. When drawn, it calls
 * the subclass's drawWorld directly, or once per active mask inside a clip rectangle.
 */
#include "gfx/WorldRenderer.h"

#include "gfx/Renderer.h"
#include "gfx/SortingLayers.h"
#include "gfx/SpriteMask.h"

namespace platform {

void WorldRenderer::sortingLayerName(std::string name) { _layer = std::move(name); }

int WorldRenderer::sortingLayerRank() const { return SortingLayers::rank(_layer); }

MaterialPtr WorldRenderer::material() {
    // Copies just once; assigning a sharedMaterial clears the flag, so the next call copies the
    // new one.
    if (_material && !_ownMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownMaterial = true;
    }
    return _material;
}

SortKey WorldRenderer::sortKey() const {
    if (!_overUi && _canvasOrder)
        return {RenderPass::Overlay, SortingLayers::rank("Default"), *_canvasOrder, 1, sortingLayerRank(), _order};
    return {_overUi ? RenderPass::OverUi : RenderPass::World, sortingLayerRank(), _order};
}

void WorldRenderer::onEnable() { DrawList::add(*this); }
void WorldRenderer::onDisable() { DrawList::remove(*this); }

void WorldRenderer::draw(DrawContext& context) {
    if (_mask == MaskInteraction::None) {
        drawWorld(context);
        return;
    }
    // Drawn once per mask, clipped to its screen rectangle; with no mask nothing shows.
    for (SpriteMask* mask : SpriteMask::active()) {
        const Bounds b = mask->bounds();
        const Vec2 lo = context.worldToScreen(b.min());
        const Vec2 hi = context.worldToScreen(b.max());
        // Screen y may run against world y, so corners at 500 and 300 must give y 300 and height
        // 200.
        context.renderer.pushClip({std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)});
        drawWorld(context);
        context.renderer.popClip();
    }
}

} // namespace platform
