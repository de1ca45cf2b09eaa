/*
 * Sizes canvases, orders them and walks their trees, both for drawing and for other visitors. A
 * root canvas takes its pixel rectangle, gets its scale, sets its size in canvas units and then
 * rebuilds the layout below it; a nested canvas passes that work up to its root. Drawing repeats
 * the layout first, then walks the tree with a visitor that turns masks into renderer clips.
 */
#include "ui/Canvas.h"

#include "core/SceneObject.h"
#include "gfx/Renderer.h"
#include "gfx/SortingLayers.h"
#include "ui/CanvasScaler.h"
#include "ui/CanvasWalk.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/LayoutUtility.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace platform {

// No first rectangle means no limit yet. Rectangles that don't meet give a size of zero, never a
// negative one: spans 0..10 and 20..30 give x 20 and width 0, and further masks keep it empty.
std::optional<Rect> intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
// Alpha and clip are passed by value, so what an object changes reaches its children but not its
// siblings. Graphics of alpha 0.5 inside one another give 0.5, then 0.25.
void walk(SceneObject& o, CanvasVisitor& v, float alpha, std::optional<Rect> clip, bool isRoot) {
    if (!o.activeInHierarchy()) return;
    // The starting canvas is exempt, or one with its own sorting would skip itself and draw
    // nothing.
    if (!isRoot)
        if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
    Mask* mask = o.getComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    // Visited before the object's own mask is applied, so a mask's graphic is cut only by the
    // masks above it.
    if (auto* g = o.getComponent<Graphic>(); g && g->enabled()) {
        alpha *= g->alpha();
        v.visit(*g, alpha, clip, !mask || mask->showMaskGraphic);
    }
    if (mask) {
        Rect r = rectTransformOf(o).screenRect();
        clip = intersect(clip, r);
        // The pushed rectangle already includes the outer masks. Each push is matched by the pop
        // after the children.
        v.pushMask(*clip);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        walk(o.child(i), v, alpha, clip, false);
    if (mask) v.popMask();
}

class DrawVisitor : public CanvasVisitor {
public:
    explicit DrawVisitor(Renderer& r) : _r(r) {}
    void visit(Graphic& g, float alpha, const std::optional<Rect>&, bool drawn) override {
        if (drawn && alpha > 0) g.drawGraphic(_r, alpha);
    }
    void pushMask(Rect r) override { _r.pushClip(r); }
    void popMask() override { _r.popClip(); }

private:
    Renderer& _r;
};
} // namespace

void walkCanvas(Canvas& canvas, CanvasVisitor& visitor) {
    walk(canvas.sceneObject(), visitor, 1, std::nullopt, true);
}

void Canvas::awake() {
    rectTransform()._canvasHere = this;
    updateLayout();
}

void Canvas::onEnable() {
    DrawList::add(*this);
}
void Canvas::onDisable() {
    DrawList::remove(*this);
}

RectTransform& Canvas::rectTransform() {
    return rectTransformOf(sceneObject());
}

bool Canvas::isRootCanvas() const {
    SceneObject* p = sceneObject().parent();
    return !p || !p->getComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Climbs to the top without stopping, so the last canvas found, the outermost, wins.
    for (SceneObject* p = sceneObject().parent(); p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) root = c;
    return *root;
}

Rect Canvas::pixelRect() const {
    if (_mode == RenderMode::ScreenSpaceCamera && _camera) return _camera->pixelRect();
    return Camera::screenRect(); // overlays share the world's letterbox
}

Affine2D Canvas::canvasToScreen() const {
    Rect px = pixelRect();
    Affine2D m;
    m.a = m.d = _scale;
    // Puts the canvas origin at the centre of the pixels. At scale 1.5 on a 1920x1080 rectangle
    // starting at 0,0, canvas point (100, 0) lands on (1110, 540).
    m.tx = px.x + px.width / 2;
    m.ty = px.y + px.height / 2;
    return m;
}

void Canvas::updateLayout() {
    if (!isRootCanvas()) {
        rootCanvas().updateLayout();
        return;
    }
    Rect px = pixelRect();
    // The scale must be set before the size below, which divides the pixels by it.
    if (auto* scaler = getComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor(scaler->factorFor(px.size()));
    RectTransform& rt = rectTransform();
    rt.anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.pivot({0.5f, 0.5f});
    rt.sizeDelta(px.size() / _scale);
    layout::rebuild(sceneObject());
}

std::vector<Canvas*> Canvas::allInDrawingOrder() {
    std::vector<Canvas*> out;
    for (Drawable* d : DrawList::sorted())
        if (auto* c = componentCast<Canvas>(d)) out.push_back(c);
    return out;
}

void Canvas::forceUpdateCanvases() {
    for (Canvas* c : allInDrawingOrder())
        if (c->isRootCanvas()) c->updateLayout();
}

SortKey Canvas::sortKey() const {
    // A nested canvas draws in its root's pass; with its own sorting it brings its own keys.
    Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    // Layer and order may be the canvas's own, but the pass depends on the root's mode and camera.
    const Canvas& keys = (isRootCanvas() || _override) ? *this : root;
    bool camera = root._mode == RenderMode::ScreenSpaceCamera && root._camera;
    return {camera ? RenderPass::Camera : RenderPass::Overlay, SortingLayers::rank(keys._layer), keys._order};
}

void Canvas::draw(DrawContext& context) {
    if (!isRootCanvas() && !_override) return; // drawn with its root
    updateLayout();
    DrawVisitor v(context.renderer);
    walkCanvas(*this, v);
    // Comes after the walk, so the mark lies over the canvas's graphics.
    EventSystem::drawFocusMarkOn(*this, context.renderer);
}

} // namespace platform
