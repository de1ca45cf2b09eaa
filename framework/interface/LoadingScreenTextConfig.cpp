/*
 * Turns the JSON text resource behind the loading text into a filled configuration, keeping a
 * default for whatever can't be used. GetConfig and Check load the same resource and pass its text
 * to FromJson, where a Reader copies members over the defaults and collects problems. GetConfig
 * returns the settings and leaves problems to the log, while Check returns the problems and drops
 * the settings. ToJson goes the other way, under the member names that FromJson reads, so a
 * renamed member has to change in both.
 */
#include "interface/LoadingScreenTextConfig.h"

#include "io/Json.h"
#include "io/Resources.h"
#include "logging/KIVLogger.h"

namespace KivUtils::Interface {

using namespace platform;
using Common::Logging::KIVLogger;

namespace {

const std::string ResourceFile = std::string(LoadingScreenTextConfig::RESOURCE) + ".json";

// Reads the members of one document; a member of the wrong kind keeps its default and is
// written down as a problem at its JSON pointer.
class Reader {
public:
    // Keeps a reference, not a copy, so the parsed document must outlive the reader.
    explicit Reader(const Json& root) : _root(root) {}
    ContentProblems problems;

    void text(const char* name, std::string& out) {
        if (const Json* v = present(name)) {
            if (v->isString())
                out = v->asString();
            else
                wrong(std::string("/") + name, "a text");
        }
    }
    void number(const char* name, float& out) {
        if (const Json* v = present(name)) {
            if (v->isNumber())
                out = v->asFloat();
            else
                wrong(std::string("/") + name, "a number");
        }
    }
    void integer(const char* name, int& out) {
        if (const Json* v = present(name)) {
            if (v->isNumber())
                out = int(v->asInt());
            else
                wrong(std::string("/") + name, "a number");
        }
    }
    // An object of numbers, e.g. {"x": 0, "y": -3.5, "z": 0}; absent components keep theirs.
    template <std::size_t N> void numbers(const char* name, const char* const (&keys)[N], float* (&&out)[N]) {
        // Keys and targets are arrays of the same deduced length N, so a list with one entry too
        // few doesn't compile; keys[i] always fills out[i]. Each component stands alone: for
        // Position {"x": 1, "y": "a"}, x becomes 1, y stays -3.5 with a problem at /Position/y,
        // and z stays 0 without one.
        const Json* v = present(name);
        if (!v) return;
        if (!v->isObject()) return wrong(std::string("/") + name, "an object");
        for (std::size_t i = 0; i < N; ++i) {
            const Json* c = v->find(keys[i]);
            if (!c) continue;
            if (c->isNumber())
                *out[i] = c->asFloat();
            else
                wrong(std::string("/") + name + "/" + keys[i], "a number");
        }
    }
    void wrong(std::string where, const std::string& kind) {
        problems.push_back({ResourceFile, std::move(where), "expected " + kind});
    }

private:
    // An explicit null counts as absent: {"Width": null} keeps 16 and records no problem.
    const Json* present(const char* name) const {
        const Json* v = _root.find(name);
        return v && !v->isNull() ? v : nullptr;
    }
    const Json& _root;
};

} // namespace

LoadingScreenTextConfig LoadingScreenTextConfig::FromJson(const std::string& text, const std::string& source,
                                                          ContentProblems* problems) {
    // Starts from the member initialisers, so every early return or skipped member below still
    // leaves a complete configuration.
    LoadingScreenTextConfig config;
    auto parsed = Json::parse(text);
    if (!parsed || !parsed->isObject()) {
        const std::string what = parsed ? std::string("not a JSON object") : parsed.error();
        KIVLogger::LogWarning("Loading screen text configuration " + source + " is malformed (" + what +
                              "), using the defaults");
        // The empty pointer stands for the whole document, as no single member can be blamed.
        if (problems) problems->push_back({ResourceFile, "", what});
        return config;
    }
    Reader read(*parsed);
    read.text("Text", config.Text);
    read.numbers("Position", {"x", "y", "z"}, {&config.Position.x, &config.Position.y, &config.Position.z});
    read.integer("FontSize", config.FontSize);
    read.number("Width", config.Width);
    read.number("Height", config.Height);
    read.numbers("TextColor", {"r", "g", "b", "a"},
                 {&config.TextColor.r, &config.TextColor.g, &config.TextColor.b, &config.TextColor.a});
    read.integer("SortingOrder", config.SortingOrder);
    read.text("TextAlignment", config.TextAlignment);

    // Runs after the reads because it resolves the name they may have replaced.
    if (auto alignment = textAnchorFromName(config.TextAlignment)) {
        config._alignment = *alignment;
    } else {
        config._alignment = TextAnchor::MiddleCenter;
        // The name is reset together with the anchor, so ToJson and GetAlignment keep describing
        // the same alignment.
        config.TextAlignment = "Center";
        KIVLogger::LogWarning("Invalid TextAlignment value, defaulting to Center");
        read.wrong("/TextAlignment", "the name of a text alignment");
    }
    for (auto& p : read.problems)
        if (p.where != "/TextAlignment")
            KIVLogger::LogWarning("Loading screen text configuration " + source + ": " + p.where + ": " +
                                  p.what + ", using the default");
    // Appends, so problems the caller has already gathered are kept.
    if (problems) problems->insert(problems->end(), read.problems.begin(), read.problems.end());
    return config;
}

ContentProblems LoadingScreenTextConfig::Check() {
    ContentProblems problems;
    // The path only serves to name the file in warnings; whether the resource counts as missing
    // depends on the text alone.
    auto path = Resources::resolveResource(RESOURCE, Resources::textExtensions());
    auto text = Resources::loadText(RESOURCE);
    if (!text) {
        problems.push_back({ResourceFile, "", "missing (the loading text would use its defaults)"});
        return problems;
    }
    FromJson(*text, path ? path->string() : ResourceFile, &problems);
    return problems;
}

LoadingScreenTextConfig LoadingScreenTextConfig::GetConfig() {
    auto path = Resources::resolveResource(RESOURCE, Resources::textExtensions());
    auto text = Resources::loadText(RESOURCE);
    if (text) return FromJson(*text, path ? path->string() : std::string(RESOURCE));
    LoadingScreenTextConfig defaults;
    // The logged text has the form FromJson accepts, so it can serve as the starting point for a
    // new resource file.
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
    // Writes the name, not the resolved anchor, because a name is what FromJson looks up.
    json.set("TextAlignment", TextAlignment);
    return json.dump();
}

} // namespace KivUtils::Interface
