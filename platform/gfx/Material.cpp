/*
 * Looks up shaders by name and gives each material its own editable set of float properties,
 * filled from its shader's defaults.
 */
#include "gfx/Material.h"

#include <stdexcept>

namespace platform {

Shader::Shader(std::string name, std::map<std::string, float> defaults)
    : _name(std::move(name)), _defaults(std::move(defaults)) {}

std::shared_ptr<const Shader> Shader::find(std::string_view name) {
    // Built on the first call and kept, so repeated lookups share one shader object.
    static const auto spriteDefault = std::make_shared<const Shader>("Sprites/Default", std::map<std::string, float>{});
    static const auto grayscale =
        std::make_shared<const Shader>("Sprites/KIVGrayScale", std::map<std::string, float>{{"_EffectAmount", 1.0f}});
    if (name == spriteDefault->name()) return spriteDefault;
    if (name == grayscale->name()) return grayscale;
    return nullptr;
}

Material::Material(std::shared_ptr<const Shader> shader) : _shader(std::move(shader)) {
    if (!_shader) throw std::invalid_argument("Material needs a shader");
    _name = _shader->name();
    // Copied, so setFloat on one material leaves the shader and other materials unchanged.
    for (auto& [k, v] : _shader->defaults()) _floats[k] = v;
}

bool Material::hasProperty(std::string_view property) const { return _floats.find(property) != _floats.end(); }

float Material::getFloat(std::string_view property) const {
    auto it = _floats.find(property);
    // A stored 0 looks the same as a missing property; hasProperty tells them apart.
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::setFloat(const std::string& property, float value) { _floats[property] = value; }

} // namespace platform
