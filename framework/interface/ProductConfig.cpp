/*
 * Turns a JSON resource into the values of one product, then puts them to work when the component
 * wakes. The reading happens first, in the constructor or in readFile: a ConfigReader fills the
 * fields entry by entry and logs each problem instead of stopping. On awake the component becomes
 * the shared instance, warns about unset fields, hands its chapters to the ActionList and ties
 * itself to the sound manager's creation event. The save-file key stays apart from this: it is
 * stored as read and judged only when asked for.
 */
#include "interface/ProductConfig.h"

#include "common/StaticSlot.h"
#include "common/StringUtils.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "data/SettingsFactory.h"
#include "gfx/SortingLayers.h"
#include "core/SceneManager.h"
#include "interface/ActionList.h"
#include "interface/ChapterCheck.h"
#include "io/Json.h"
#include "io/Resources.h"
#include "media/AudioMixerGroup.h"
#include "sound/SoundManager.h"
#include "system/Application.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace KivUtils::Interface {

using namespace platform;
using InterfacePlayList::ActionList;
using InterfacePlayList::InterfaceAction;

namespace {
// Holds the component that woke last, since each awake overwrites the reference.
struct ConfigSlot {
    Ref<ProductConfig> instance;
};
ConfigSlot& slot() { return Common::staticSlot<ConfigSlot>(); }

// The text fields in declaration order, for reading and for the "UNDEFINED" check.
std::vector<std::pair<const char*, std::string ProductConfig::*>> textFields() {
    return {{"PRODUCT_NAME", &ProductConfig::PRODUCT_NAME},
            {"PACKAGE_NAME", &ProductConfig::PACKAGE_NAME},
            {"PRODUCT_ID", &ProductConfig::PRODUCT_ID},
            {"VERSION_STRING", &ProductConfig::VERSION_STRING},
            {"SAVEFILE_FOLDER_NAME", &ProductConfig::SAVEFILE_FOLDER_NAME},
            {"SETTINGS_FILE_NAME", &ProductConfig::SETTINGS_FILE_NAME},
            {"STREAMING_URL_BASE", &ProductConfig::STREAMING_URL_BASE},
            {"DOWNLOAD_URL_BASE", &ProductConfig::DOWNLOAD_URL_BASE},
            {"CRASH_REPORTING_UUID", &ProductConfig::CRASH_REPORTING_UUID},
            {"UPDATER_PACKAGE_SUFFIX", &ProductConfig::UPDATER_PACKAGE_SUFFIX}};
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matching is exact, case included: "TopLeft" is found, "topleft" gives none and the caller
// reports it.
std::optional<UI::VersionDisplayAlignment> alignmentFromName(std::string_view name) {
    using UI::VersionDisplayAlignment;
    if (name == "TopLeft") return VersionDisplayAlignment::TopLeft;
    if (name == "TopRight") return VersionDisplayAlignment::TopRight;
    if (name == "BottomLeft") return VersionDisplayAlignment::BottomLeft;
    if (name == "BottomRight") return VersionDisplayAlignment::BottomRight;
    return std::nullopt;
}

// Reads the configuration file's members; each problem is one error naming the file and
// the entry, and what could not be read keeps its default.
class ConfigReader {
public:
    ConfigReader(ProductConfig& config, std::string file) : _config(config), _file(std::move(file)) {}

    // Only a root that is not an object ends the reading at once. After that a bad entry merely
    // sets _ok to false and the rest are still read, so a false result can come with a mostly
    // filled configuration.
    bool read(const Json& root) {
        if (!root.isObject()) return fail("the document is not a JSON object");
        for (auto& [key, field] : textFields()) readText(root, key, _config.*field);
        // Kept without checking its length or characters; resolveSaveFileKey does that on each
        // request, after it has looked at the environment.
        if (const Json* k = root.find("SAVEFILE_KEY")) {
            if (k->isString()) _config.saveFileKeyFromFile(k->asString());
            else fail("\"SAVEFILE_KEY\" is not a text"); // the value itself is never logged
        }
        readBool(root, "_isDebugConfig", _config._isDebugConfig);
        readBool(root, "showVersionText", _config.showVersionText);
        if (const Json* a = root.find("versionDisplayAlignment")) {
            // A value that is not a text becomes an empty optional, so it ends in the same error
            // as an unknown name.
            auto v = a->isString() ? alignmentFromName(a->asString()) : std::nullopt;
            if (v) _config.versionDisplayAlignment = *v;
            else fail("\"versionDisplayAlignment\" must be one of TopLeft, TopRight, BottomLeft, BottomRight");
        }
        if (const Json* m = root.find("defaultAudioMixer")) {
            // A null entry is accepted and leaves the mixer unset, while an empty text counts as
            // an error.
            if (m->isString() && !m->asString().empty()) _config.defaultAudioMixer = AudioMixerGroup::create(m->asString());
            else if (!m->isNull()) fail("\"defaultAudioMixer\" must be the mixer group's name");
        }
        readText(root, "SITE_URL", _config.SITE_URL);
        readText(root, "API_BASE", _config.API_BASE);
        readAddress(root, "STORE_URL", _config.STORE_URL);
        readAddress(root, "SUPPORT_URL", _config.SUPPORT_URL);
        if (const Json* p = root.find("CONNECTIVITY_PROBES")) readProbes(*p);
        if (const Json* c = root.find("chapters")) readChapters(*c);
        if (const Json* l = root.find("SORTING_LAYERS")) readSortingLayers(*l);
        return _ok;
    }

    // Returns false so that a caller can log and leave in one statement; the flag it sets makes
    // read return false at the end as well.
    bool fail(const std::string& what) {
        Console::logError("Product configuration " + _file + ": " + what + ".");
        _ok = false;
        return false;
    }

private:
    void readText(const Json& root, const char* key, std::string& out) {
        const Json* v = root.find(key);
        if (!v) return;
        if (v->isString()) out = v->asString();
        else fail(std::string("\"") + key + "\" is not a text");
    }
    // An address for the browser: empty, or one the platform agrees to open.
    void readAddress(const Json& root, const char* key, std::string& out) {
        // Read into a local first, so a refused address never reaches the field. A missing entry
        // or one that is not a text leaves the local empty, and the field is then set to empty.
        std::string value;
        readText(root, key, value);
        if (value.empty() || Application::isOpenableURL(value)) out = value;
        else fail(std::string("\"") + key + "\" is not an http, https or mailto address; it is not used");
    }
    // Strict about the type: the text "true" or the number 1 is reported and the field keeps its
    // value.
    void readBool(const Json& root, const char* key, bool& out) {
        const Json* v = root.find(key);
        if (!v) return;
        if (v->isBool()) out = v->asBool();
        else fail(std::string("\"") + key + "\" is not true or false");
    }
    // The drawing order of sprites and canvases: an ordered list of layer names, lowest
    // first, handed to the engine as it is read. A bad list is reported and the engine keeps
    // its layers ("Default" only, unless set before); one without "Default" gets it added.
    void readSortingLayers(const Json& list) {
        std::vector<std::string> names;
        if (list.isArray())
            for (const Json& item : list.items()) {
                if (!item.isString() || item.asString().empty()) {
                    // One bad item discards the whole list, because a partial one would change the
                    // drawing order. With ["Back", "", "Front"] the second item clears the names,
                    // and the check below reports the list. An empty list or a value that is not a
                    // list ends there too.
                    names.clear();
                    break;
                }
                names.push_back(item.asString());
            }
        if (names.empty()) {
            fail("\"SORTING_LAYERS\" must be a list of layer names; the sorting layers stay as they were");
            return;
        }
        // Unlike the other entries this one is not stored in the configuration: it takes effect in
        // the engine right away, even before the component wakes.
        SortingLayers::set(std::move(names));
    }
    // Addresses as texts; an empty one stands for an unset probe.
    void readProbes(const Json& list) {
        std::vector<std::string> probes;
        // An empty list is valid here and leaves no probes. A single item that is not a text makes
        // the whole list refused, so the order is never kept with a gap in it.
        bool ok = list.isArray();
        if (ok)
            for (const Json& item : list.items()) {
                if (!item.isString()) ok = false;
                else probes.push_back(item.asString());
            }
        if (!ok) {
            fail("\"CONNECTIVITY_PROBES\" must be a list of addresses; the probes stay unset");
            return;
        }
        _config.CONNECTIVITY_PROBES = std::move(probes);
    }
    // Chapters are added to those already present, so a second read extends the list. A chapter
    // without an "elements" list is skipped, whereas one whose actions are all refused is still
    // added, with no actions.
    void readChapters(const Json& chapters) {
        if (!chapters.isArray()) {
            fail("\"chapters\" is not a list");
            return;
        }
        for (std::size_t ci = 0; ci < chapters.size(); ++ci) {
            const Json& chapter = chapters[ci];
            const Json* elements = chapter.isObject() ? chapter.find("elements") : nullptr;
            if (!elements || !elements->isArray()) {
                fail("chapter " + std::to_string(ci) + " has no \"elements\" list; the chapter is left out");
                continue;
            }
            std::vector<InterfaceAction> actions;
            for (std::size_t ai = 0; ai < elements->size(); ++ai)
                if (auto a = readAction((*elements)[ai], ci, ai)) actions.push_back(std::move(*a));
            // Sized by the actions that were kept: of three in the file with one refused, the
            // count is 2.
            CapitolList list(static_cast<int>(actions.size()));
            list.elements = std::move(actions);
            _config.chapters.push_back(std::move(list));
        }
    }
    // `ci` and `ai` are positions in the file, counting entries that were left out, so the message
    // points at the right place for the person editing it.
    std::optional<InterfaceAction> readAction(const Json& a, std::size_t ci, std::size_t ai) {
        std::string where = "chapter " + std::to_string(ci) + ", action " + std::to_string(ai);
        if (!a.isObject()) {
            fail(where + " is not an object; it is left out");
            return std::nullopt;
        }
        auto type = InterfacePlayList::actionTypeFromName(a["type"].asString());
        // A missing "subType" means NONE, but one that is present and unknown refuses the whole
        // action.
        auto subType = a.contains("subType") ? InterfacePlayList::actionSubTypeFromName(a["subType"].asString())
                                             : std::optional(InterfacePlayList::ActionSubType::NONE);
        if (!type || !subType || !a["target"].isString()) {
            fail(where + " needs \"type\" (GAME, MOVIE, JUMPER, NONE), an optional \"subType\" (NONE, PART, "
                         "GAME_INTRO, GAME_DIFICULTY, NON_VISUAL, NONE_BLOCKING_OUTRO) and a \"target\" text; "
                         "it is left out");
            return std::nullopt;
        }
        return InterfaceAction(*type, a["target"].asString(), *subType);
    }

    ProductConfig& _config;
    std::string _file;
    bool _ok = true;
};
} // namespace

ProductConfig::ProductConfig(std::string_view configResource) { readFile(configResource); }

bool ProductConfig::readFile(std::string_view configResource) {
    std::string name(configResource);
    // Stored before loading, so later messages name the resource even when it could not be read.
    _file = name;
    auto text = Resources::loadText(name);
    ConfigReader reader(*this, name);
    if (!text) return reader.fail("could not be read (" + text.error() + "); unset values stay UNDEFINED");
    auto doc = Json::parse(*text);
    if (!doc) return reader.fail("is not valid JSON (" + doc.error() + "); unset values stay UNDEFINED");
    return reader.read(*doc);
}

ProductConfig* ProductConfig::getInstance() { return slot().instance.get(); }

std::optional<std::string> ProductConfig::GetUpdatePackageSuffix() const {
    return GetUpdatePackageSuffix(std::optional<std::string_view>(UPDATER_PACKAGE_SUFFIX));
}

// Trims first and compares without regard to case: " Undefined " gives none, while " Beta " gives
// "Beta" with its case kept.
std::optional<std::string> ProductConfig::GetUpdatePackageSuffix(std::optional<std::string_view> suffix) {
    if (!suffix) return std::nullopt;
    std::string t = Common::StringUtils::trim(*suffix);
    if (t.empty() || lower(t) == "undefined") return std::nullopt;
    return t;
}

// Only the exact text "UNDEFINED" counts as unset; an empty text in the file counts as a value.
std::vector<std::string> ProductConfig::undefinedFields() const {
    std::vector<std::string> names;
    for (auto& [key, field] : textFields())
        if (this->*field == UNDEFINED) names.push_back(key);
    if (chapters.empty()) names.push_back("chapters");
    return names;
}

bool ProductConfig::isValidSaveFileKey(std::string_view key) {
    if (key.size() != SAVEFILE_KEY_LENGTH) return false;
    // Bytes above 0x7e are refused whether char is signed or not: where it is signed, those from
    // 0x80 up are negative and fail the first test instead.
    for (char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// A non-empty environment value decides alone: if it is invalid the result is none, even when the
// file's key is valid. An empty variable counts as not set. Errors name the source and leave out
// the value.
std::optional<std::string> ProductConfig::resolveSaveFileKey(std::string_view fileValue) {
    if (const char* env = std::getenv(SAVEFILE_KEY_ENV); env && *env) {
        if (isValidSaveFileKey(env)) return std::string(env);
        Console::logError(std::string("The save-file key in the environment variable ") + SAVEFILE_KEY_ENV +
                          " is not 8 printable ASCII characters; it is not used.");
        return std::nullopt;
    }
    if (isValidSaveFileKey(fileValue)) return std::string(fileValue);
    if (fileValue.empty())
        Console::logError(std::string("No save-file key is set: give \"SAVEFILE_KEY\" in the product configuration "
                                      "or the environment variable ") +
                          SAVEFILE_KEY_ENV + ".");
    else
        Console::logError("The save-file key of the product configuration is not 8 printable ASCII characters; it is "
                          "not used.");
    return std::nullopt;
}

std::optional<std::string> ProductConfig::saveFileKey() const { return resolveSaveFileKey(_saveFileKey); }

void ProductConfig::awake() {
    Console::log("VERSION:" + VERSION_STRING);
    platform::dontDestroyOnLoad(sceneObject());
    slot().instance = this;

    auto undefined = undefinedFields();
    // An object named CONFIG_DEBUG may have unset fields without a warning.
    if (!undefined.empty() && sceneObject().name() != DEBUG_OBJECT_NAME) {
        std::string joined;
        for (auto& n : undefined) joined += (joined.empty() ? "" : ",") + n;
        Console::logWarning("The following are/is UNDEFINED: " + joined);
    }

    // Each chapter is passed on as a copy of its actions, so changing `chapters` after this point
    // does not reach the ActionList.
    for (auto& chapter : chapters)
        ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(chapter.elements));
    checkChapters();

    Sound::SoundManager::OnSoundManagerCreated().subscribe(this, &ProductConfig::SoundManagerCreated);
    Sound::SoundManager::setMixer(defaultAudioMixer);
}

// Reports only and removes nothing. Scenes must be registered with the current SceneManager before
// this runs, or actions that lead to them are reported. The index is the position in `chapters`,
// which is lower than in the file once an earlier chapter was left out.
void ProductConfig::checkChapters() const {
    auto& scenes = SceneManager::current();
    auto exists = [&scenes](const std::string& name) { return scenes.isRegistered(name); };
    const std::string prefix = "Product configuration " + (_file.empty() ? std::string("(set in code)") : _file) + ": ";
    for (std::size_t i = 0; i < chapters.size(); ++i)
        for (auto& p : InterfacePlayList::checkChapter(int(i), chapters[i].elements, exists))
            Console::logError(prefix + p.text + ".");
}

// The creation event is reached through a static function and was given this object's address, so
// the subscription has to end with the component.
void ProductConfig::onDestroy() {
    Sound::SoundManager::OnSoundManagerCreated().unsubscribe(this, &ProductConfig::SoundManagerCreated);
}

// Runs on each creation event while subscribed and reads the settings anew, so the volumes stored
// at that moment are used.
void ProductConfig::SoundManagerCreated(Sound::SoundManager& sManager) {
    Console::log("Sound Manager recreated aplying volume!");
    auto* settings = KivUtils::Data::SettingsFactory::Settings();
    if (!settings) {
        Console::logWarning("No settings are set yet; the new sound manager's layers stay at full volume.");
        return;
    }
    sManager.getLayerByName(Sound::SoundManager::SFX)->Volume(settings->sfxVolume());
    sManager.getLayerByName(Sound::SoundManager::VOICE)->Volume(settings->voiceVolume());
    sManager.getLayerByName(Sound::SoundManager::BACKGROUND)->Volume(settings->backgroundVolume());
}

} // namespace KivUtils::Interface
