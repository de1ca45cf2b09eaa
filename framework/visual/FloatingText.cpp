/*
 * Builds a scene object carrying a text mesh and a 2D body, then pushes it off through
 * Geom::launchObj. The mesh gets its size and text before the launch, because the direction is
 * read from its bounds.
 */
#include "visual/FloatingText.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "physics/Rigidbody2D.h"
#include "ui/Font.h"
#include "ui/TextMesh.h"
#include "visual/Geom.h"

namespace KivUtils::Visual {

using namespace platform;

namespace {
constexpr float FontSize = 6; // world text: size 10 is one unit high
constexpr float LaunchForce = 40;
} // namespace

SceneObject& FloatingText::makeFloatingText(const std::string& text, Vec3 position, Color c,
                                            const std::string& font) {
    SceneObject& o = SceneObject::create("floatingT");
    o.transform().position(position);
    auto& mesh = o.addComponent<TextMesh>();
    mesh.color(c);
    FontPtr f = Font::load(font);
    if (!f) {
        Console::logWarning("Floating text \"" + text + "\": font " + font +
                            " not found, using the default font");
        f = Font::defaultFont();
    }
    mesh.font(f);
    mesh.fontSize(FontSize);
    mesh.wordWrapping = false;
    const float em = FontSize / 10;
    // The width measured at size 100 is scaled to the em of 0.6, so a measure of 200 gives 1.2
    // units. With no font at all, each byte counts as half an em.
    const float width = f ? f->measure(text, 100) / 100 * em : em * float(text.size()) / 2;
    mesh.size({width + em * 0.2f, em * 1.3f});
    mesh.text(text);
    auto& body = o.addComponent<Rigidbody2D>();
    const Bounds b = mesh.bounds();
    // launchObj normalizes the direction, so the factor 6 cancels out; wider bounds only flatten
    // the angle.
    Geom::launchObj(body, position, position + Vec3{6 * b.extents.x, 6 * b.extents.y, 0}, LaunchForce);
    return o;
}

} // namespace KivUtils::Visual
