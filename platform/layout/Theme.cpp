/*
 * Turns the theme's JSON into lookup tables for fonts, text sizes, colours, styles and the focus
 * look, and keeps one current theme for the process. The first call of current() loads it,
 * reload() replaces it, and lookups of unknown names come back empty. Bad entries are reported and
 * left out while the rest still load, so a theme with problems remains usable.
 */
#include "layout/Theme.h"

#include "core/Log.h"
#include "core/StaticResets.h"
#include "io/Json.h"
#include "io/Resources.h"
#include "layout/internal/Kinds.h"
#include "layout/internal/Values.h"

namespace platform {

using namespace layout_internal;

namespace {

// Holds the current theme, and is empty before the first use and after a reset. Being a
// function-local static, it is ready on the first call whatever order other statics are
// initialised in.
std::unique_ptr<Theme>& slot() {
    static std::unique_ptr<Theme> theme;
    return theme;
}

// JSON has no comment syntax, so a member whose key starts with two slashes serves as one and is
// skipped.
bool isComment(std::string_view key) {
    return key.rfind("//", 0) == 0;
}

// Reads the theme's members in a fixed order, so that styles can name the fonts, sizes and
// colours whatever order the file lists them in.
class ThemeReader {
public:
    ThemeReader(Theme& theme, ContentProblems& problems, std::string file)
        : _theme(theme), _problems(problems), _file(std::move(file)) {}

    void problem(const std::string& where, const std::string& what) {
        _problems.push_back({_file, where, what});
    }

    // Null means absent or of the wrong type, and only the second is a problem, so a theme may
    // leave out any section.
    const Json* section(const Json& root, const char* name) {
        const Json* s = root.find(name);
        if (s && !s->isObject()) {
            problem(std::string("/") + name, "expected an object of named entries");
            return nullptr;
        }
        return s;
    }

    // The maps and the focus belong to the same theme that _theme refers to, so an entry stored
    // here is at once visible to that theme's lookups. Styles and focus rely on this and must stay
    // after the sections whose names they use.
    void read(const Json& root, std::map<std::string, std::string, std::less<>>& fonts,
              std::map<std::string, float, std::less<>>& sizes,
              std::map<std::string, Color, std::less<>>& colors,
              std::map<std::string, std::shared_ptr<Json>, std::less<>>& styles, FocusStyle& focus) {
        if (!root.isObject()) {
            problem("", "expected an object with fonts, textSizes, colors, styles and focus");
            return;
        }
        // An unknown member is reported without stopping the read, so a misspelt section loses
        // only its own entries.
        for (const JsonMember& m : root.members())
            if (!isComment(m.key) && m.key != "fonts" && m.key != "textSizes" && m.key != "colors" &&
                m.key != "styles" && m.key != "focus")
                problem(pointerPart(m.key),
                        "unknown member '" + m.key + "'; expected fonts, textSizes, colors, styles or focus");

        if (const Json* s = section(root, "fonts"))
            for (const JsonMember& m : s->members()) {
                if (isComment(m.key)) continue;
                const std::string where = "/fonts" + pointerPart(m.key);
                if (!m.value.isString() || m.value.asString().empty())
                    problem(where, "expected a font path");
                else if (!fontExists(m.value.asString()))
                    problem(where, "missing font '" + m.value.asString() + "'");
                else
                    fonts[m.key] = m.value.asString();
            }
        if (const Json* s = section(root, "textSizes"))
            for (const JsonMember& m : s->members()) {
                if (isComment(m.key)) continue;
                const std::string where = "/textSizes" + pointerPart(m.key);
                // The entry named exactly "Question" has its own minimum; the others share
                // MinTextSize. A size equal to the minimum passes, while a smaller one is not
                // stored, so textSize() finds nothing under that name.
                const float least = m.key == "Question" ? Theme::MinQuestionSize : Theme::MinTextSize;
                if (!m.value.isNumber())
                    problem(where, "expected a number");
                else if (m.value.asFloat() < least)
                    problem(where, "text size " + m.value.numberText() + " is too small: the product's " +
                                       (m.key == "Question" ? "questions" : "texts") + " are at least " +
                                       std::to_string(int(least)) + " px at 1280 x 720");
                else
                    sizes[m.key] = m.value.asFloat();
            }
        if (const Json* s = section(root, "colors"))
            for (const JsonMember& m : s->members()) {
                if (isComment(m.key)) continue;
                // The reader gets no theme here, so a colour entry cannot refer to another entry
                // by name.
                auto c = readColorLiteral(m.value);
                if (!c)
                    problem("/colors" + pointerPart(m.key), c.error());
                else
                    colors[m.key] = *c;
            }
        if (const Json* s = section(root, "styles"))
            for (const JsonMember& m : s->members()) {
                if (isComment(m.key)) continue;
                // Null means the whole style was refused; a style with some bad fields is still
                // stored with its good ones.
                if (auto style = readStyle(m.value, "/styles" + pointerPart(m.key)))
                    styles[m.key] = std::move(style);
            }
        if (const Json* f = root.find("focus")) readFocus(*f, focus);
    }

private:
    // Builds a filtered copy of the style, holding its kind and the fields that passed the check.
    // A style with its kind, one valid field and one unknown field is stored with two members and
    // adds one problem.
    std::shared_ptr<Json> readStyle(const Json& style, const std::string& where) {
        if (!style.isObject()) {
            problem(where, "expected an object with a \"kind\" and fields of that kind");
            return nullptr;
        }
        const Json& k = style["kind"];
        // Stays null when the kind is not a string, so the next test covers that case together
        // with unknown names, add-ons and prefabs.
        const KindInfo* info = k.isString() ? findKind(k.asString()) : nullptr;
        if (!info || info->addOn || info->name == "prefab") {
            std::string kinds = kindList(false);
            // Relies on the list ending in ", prefab": "a, b, prefab" becomes "a, b". Anything
            // listed after it would be cut as well, and without it erase would throw.
            kinds.erase(kinds.rfind(", prefab")); // a prefab's objects have styles of their own
            problem(where + "/kind", "expected the kind the style is for: one of " + kinds);
            return nullptr;
        }
        auto kept = std::make_shared<Json>(Json::object());
        for (const JsonMember& m : style.members()) {
            if (isComment(m.key)) continue;
            if (m.key == "kind") {
                kept->set(m.key, m.value);
                continue;
            }
            const FieldInfo* field = info->field(m.key);
            if (!field) {
                problem(where + pointerPart(m.key),
                        "unknown field '" + m.key + "' for kind '" + info->name +
                            "' (a style holds no placement, components or children)");
                continue;
            }
            // The converted value serves only as a check. The JSON is what gets stored, so a theme
            // name used in a style stays a name there.
            auto v = readValue(m.value, *field, &_theme);
            if (!v)
                problem(where + pointerPart(m.key), v.error());
            else
                kept->set(m.key, m.value);
        }
        return kept;
    }

    // A refused value leaves its field untouched, which for a freshly parsed theme means the
    // default of FocusStyle.
    void readFocus(const Json& f, FocusStyle& focus) {
        if (!f.isObject()) {
            problem("/focus", "expected an object with color and width");
            return;
        }
        for (const JsonMember& m : f.members()) {
            if (isComment(m.key)) continue;
            if (m.key == "color") {
                auto c = readColorLiteral(m.value);
                if (!c) {
                    // Tried only after the literal reading fails, so text that is a valid literal
                    // wins over a colour of the same name. An unknown name is reported with the
                    // literal reader's error.
                    auto named = m.value.isString() ? _theme.color(m.value.asString()) : std::nullopt;
                    if (named)
                        focus.color = *named;
                    else
                        problem("/focus/color", c.error());
                } else {
                    focus.color = *c;
                }
            } else if (m.key == "width") {
                if (!m.value.isNumber() || m.value.asFloat() <= 0)
                    problem("/focus/width", "expected a positive number");
                else
                    focus.width = m.value.asFloat();
            } else {
                problem("/focus" + pointerPart(m.key),
                        "unknown member '" + m.key + "'; expected color or width");
            }
        }
    }

    Theme& _theme;
    ContentProblems& _problems;
    // Only labels the problems; the reader opens no file by this name.
    std::string _file;
};

} // namespace

Theme::Theme() = default;
Theme::~Theme() = default;
// A copy has its own maps but shares each style's Json through the shared_ptr, so a stored style
// must not be changed in place.
Theme::Theme(const Theme&) = default;
Theme& Theme::operator=(const Theme&) = default;

// Returns a separate theme and leaves the current one alone, which lets checkTheme call it just
// for the problems. Bad JSON gives an empty theme and one problem.
Theme Theme::parse(std::string_view json, ContentProblems& problems, std::string file) {
    Theme theme;
    auto doc = Json::parse(json);
    if (!doc) {
        problems.push_back({file, "", "bad JSON: " + doc.error()});
        return theme;
    }
    ThemeReader reader(theme, problems, std::move(file));
    // Styles may use the names read before them: fonts, sizes and colours go in first.
    reader.read(*doc, theme._fonts, theme._sizes, theme._colors, theme._styles, theme._focus);
    return theme;
}

// The reference lasts only until the next reload or reset, so callers should ask again rather than
// keep it.
const Theme& Theme::current() {
    if (!slot()) {
        // Runs whenever the slot is empty, so after a reset the next call registers again and
        // loads the file afresh.
        StaticResets::add(&slot(), [] { slot().reset(); });
        reload();
    }
    return *slot();
}

void Theme::reload() {
    ContentProblems problems;
    auto text = Resources::resolveResource(File) ? Resources::loadText(File)
                                                 : Result<std::string>(Failure{"missing"});
    if (!text) {
        Console::logWarning(std::string(File) +
                            ": no theme file; layouts get no theme colours, fonts or styles");
        // An empty theme rather than a null slot, because current() dereferences the slot right
        // after reloading.
        slot() = std::make_unique<Theme>();
        return;
    }
    // Parsing finishes before the old theme is replaced and destroyed.
    slot() = std::make_unique<Theme>(parse(*text, problems));
    for (const ContentProblem& p : problems)
        Console::logError(p.text());
}

// Returns a copy, which outlives a reload. The map's transparent comparison lets find take the
// string_view without building a string.
std::optional<std::string> Theme::font(std::string_view name) const {
    auto it = _fonts.find(name);
    return it == _fonts.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<float> Theme::textSize(std::string_view name) const {
    auto it = _sizes.find(name);
    return it == _sizes.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<Color> Theme::color(std::string_view name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? std::nullopt : std::optional<Color>(it->second);
}

// Unlike the other lookups, this hands out a pointer to shared data, which must not be kept across
// a reload.
const Json* Theme::style(std::string_view name) const {
    auto it = _styles.find(name);
    return it == _styles.end() ? nullptr : it->second.get();
}

} // namespace platform
