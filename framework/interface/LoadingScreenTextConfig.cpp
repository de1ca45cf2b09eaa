#include "interface/LoadingScreenTextConfig.h"

#include "io/Json.h"
#include "io/Resources.h"
#include "logging/KIVLogger.h"

namespace KivUtils::Interface {

using namespace platform;
using Common::Logging::KIVLogger;

namespace {

// Reads the members of one document, warning (once per member) about those of the wrong kind.
class Reader {
public:
    Reader(const Json& root, const std::string& source) : _root(root), _source(source) {}

    void text(const char* name, std::string& out) {
        if (const Json* v = present(name)) {
            if (v->isString()) out = v->asString();
            else wrong(name, "a text");
        }
    }
    void number(const char* name, float& out) {
        if (const Json* v = present(name)) {
            if (v->isNumber()) out = v->asFloat();
            else wrong(name, "a number");
        }
    }
    void integer(const char* name, int& out) {
        if (const Json* v = present(name)) {
            if (v->isNumber()) out = int(v->asInt());
            else wrong(name, "a number");
        }
    }
    // An object of numbers, e.g. {"x": 0, "y": -3.5, "z": 0}; absent components keep theirs.
    template <std::size_t N> void numbers(const char* name, const char* const (&keys)[N], float* (&&out)[N]) {
        const Json* v = present(name);
        if (!v) return;
        if (!v->isObject()) return wrong(name, "an object");
        for (std::size_t i = 0; i < N; ++i) {
            const Json* c = v->find(keys[i]);
            if (!c) continue;
            if (c->isNumber()) *out[i] = c->asFloat();
            else wrong((std::string(name) + "." + keys[i]).c_str(), "a number");
        }
    }

private:
    const Json* present(const char* name) const {
        const Json* v = _root.find(name);
        return v && !v->isNull() ? v : nullptr;
    }
    void wrong(const char* name, const char* kind) {
        KIVLogger::LogWarning("Loading screen text configuration " + _source + ": " + name + " is not " + kind +
                              ", using the default");
    }

    const Json& _root;
    const std::string& _source;
};

} // namespace

LoadingScreenTextConfig LoadingScreenTextConfig::FromJson(const std::string& text, const std::string& source) {
    LoadingScreenTextConfig config;
    auto parsed = Json::parse(text);
    if (!parsed || !parsed->isObject()) {
        KIVLogger::LogWarning("Loading screen text configuration " + source + " is malformed (" +
                              (parsed ? std::string("not a JSON object") : parsed.error()) +
                              "), using the defaults");
        return config;
    }
    Reader read(*parsed, source);
    read.text("Text", config.Text);
    read.numbers("Position", {"x", "y", "z"}, {&config.Position.x, &config.Position.y, &config.Position.z});
    read.integer("FontSize", config.FontSize);
    read.number("Width", config.Width);
    read.number("Height", config.Height);
    read.numbers("TextColor", {"r", "g", "b", "a"},
                 {&config.TextColor.r, &config.TextColor.g, &config.TextColor.b, &config.TextColor.a});
    read.integer("SortingOrder", config.SortingOrder);
    read.text("TextAlignment", config.TextAlignment);

    if (auto alignment = textAnchorFromName(config.TextAlignment)) {
        config._alignment = *alignment;
    } else {
        config._alignment = TextAnchor::MiddleCenter;
        config.TextAlignment = "Center";
        KIVLogger::LogWarning("Invalid TextAlignment value, defaulting to Center");
    }
    return config;
}

LoadingScreenTextConfig LoadingScreenTextConfig::GetConfig() {
    auto path = Resources::resolveResource(RESOURCE, Resources::textExtensions());
    auto text = Resources::loadText(RESOURCE);
    if (text) return FromJson(*text, path ? path->string() : std::string(RESOURCE));
    LoadingScreenTextConfig defaults;
    KIVLogger::Log(defaults.ToJson());
    return defaults;
}

std::string LoadingScreenTextConfig::ToJson() const {
    Json json = Json::object();
    json.set("Text", Text);
    Json position = Json::object();
    position.set("x", Position.x);
    position.set("y", Position.y);
    position.set("z", Position.z);
    json.set("Position", std::move(position));
    json.set("FontSize", FontSize);
    json.set("Width", Width);
    json.set("Height", Height);
    Json color = Json::object();
    color.set("r", TextColor.r);
    color.set("g", TextColor.g);
    color.set("b", TextColor.b);
    color.set("a", TextColor.a);
    json.set("TextColor", std::move(color));
    json.set("SortingOrder", SortingOrder);
    json.set("TextAlignment", TextAlignment);
    return json.dump();
}

} // namespace KivUtils::Interface
