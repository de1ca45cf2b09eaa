#pragma once
// Materials: a shader looked up by name plus named float properties. Renderers share a
// material until someone asks for their own copy (WorldRenderer::material()).

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Shader {
public:
    // Known shaders: "Sprites/Default", "Sprites/KIVGrayScale" (float "_EffectAmount",
    // 0 unchanged .. 1 fully gray, default 1). Null for an unknown name.
    static std::shared_ptr<const Shader> find(std::string_view name);
    const std::string& name() const { return _name; }
    const std::map<std::string, float>& defaults() const { return _defaults; }

    Shader(std::string name, std::map<std::string, float> defaults);

private:
    std::string _name;
    std::map<std::string, float> _defaults;
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    // A null shader throws std::invalid_argument("Material needs a shader").
    explicit Material(std::shared_ptr<const Shader> shader);
    static MaterialPtr create(std::shared_ptr<const Shader> shader) { return std::make_shared<Material>(std::move(shader)); }

    const std::shared_ptr<const Shader>& shader() const { return _shader; }
    const std::string& name() const { return _name; }
    void name(std::string n) { _name = std::move(n); }
    bool hasProperty(std::string_view property) const;
    float getFloat(std::string_view property) const; // 0 when absent
    void setFloat(const std::string& property, float value);

private:
    std::shared_ptr<const Shader> _shader;
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace platform
