/*
 * Keeps the user's settings in one SaveFile and serves them through typed getters and setters. The
 * constructor opens the file, fills in defaults when it is new and upgrades it when its version is
 * old, so later calls find the current layout. Most setters change the document in memory and then
 * call apply, which writes it out and raises the change event; volumes may also be passed to a
 * sound layer. Custom flags live in the same document under names that must not clash with the
 * settings.
 */
#include "data/SaveDataManager.h"

#include "common/StringUtils.h"
#include "core/Log.h"
#include "core/StaticResets.h"
#include "interface/ProductConfig.h"
#include "sound/SoundManager.h"

#include <cmath>
#include <stdexcept>

namespace KivUtils::Interface::Data {

using ::KivUtils::Common::StringUtils;
using ::KivUtils::Data::SaveFile;
using ::KivUtils::Data::SaveFileNode;
using ::KivUtils::Data::settingsTypeName;
using AndroidApi = ::KivUtils::Data::AndroidVideoAPI;
using WindowsApi = ::KivUtils::Data::WindowsVideoAPI;
using MobileMode = ::KivUtils::Data::MobileVideoPlaybackMode;

namespace {
// A function-local static is built on first use, so the slot is ready even if it is needed during
// static initialisation elsewhere.
std::unique_ptr<SaveDataManager>& instanceSlot() {
    static std::unique_ptr<SaveDataManager> slot;
    return slot;
}
} // namespace

SaveDataManager& SaveDataManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The constructor is private, which std::make_unique could not reach. If it throws, the
        // slot stays empty and the next call tries again.
        slot.reset(new SaveDataManager());
        // Registered only when an instance is made; after a reset the next call makes and
        // registers a new one.
        platform::StaticResets::add(&slot, [] { reset(); });
    }
    return *slot;
}

// References obtained from getInstance() dangle after this.
void SaveDataManager::reset() { instanceSlot().reset(); }

SaveDataManager::SaveDataManager() {
    _isFullScreen = true;
    auto* config = ProductConfig::getInstance();
    if (!config) throw std::logic_error(NO_PRODUCT_CONFIG);
    _saveFile = std::make_unique<SaveFile>(config->SAVEFILE_FOLDER_NAME, config->SETTINGS_FILE_NAME, true, false,
                                           nullptr, false);
    // A new file gets its defaults with version 11 first, so the upgrade check below does not fire
    // for it.
    if (_saveFile->IsNewSaveFile()) writeNewFile();
    // A file without a VERSION entry reads as 0 and therefore goes through every upgrade step.
    if (member(SettingsType::VERSION).AsInt() <= 10) updateSaveFile();
}

// Const here only protects the pointer to the file: the returned node can still change the
// document, and assigning to it does so without writing to storage.
SaveFileNode SaveDataManager::member(SettingsType type) const { return (*_saveFile)[settingsTypeName(type)]; }
float SaveDataManager::readFloat(SettingsType type) const { return member(type).AsFloat(); }
bool SaveDataManager::readBool(SettingsType type) const { return member(type).AsBool(); }
int SaveDataManager::readInt(SettingsType type) const { return member(type).AsInt(); }

// The assignments only touch memory; the single Flush at the end stores them together and no
// change event is raised.
void SaveDataManager::writeNewFile() {
    member(SettingsType::RESOLUTION) = StringUtils::resolutionToString(getActualCurrentResolution());
    member(SettingsType::BACKGROUND_VOLUME) = 0.126f;
    member(SettingsType::SFX_VOLUME) = 0.7f;
    member(SettingsType::VOICE_VOLUME) = 1.0f;
    member(SettingsType::MOVIE_VOLUME) = 1.0f;
    member(SettingsType::QUALITY) = platform::Application::qualityLevel();
    member(SettingsType::PLAYED_INTRO) = false;
    member(SettingsType::GGS_ASK_STATE) = true;
    member(SettingsType::GGS_AUTO_LOGIN) = true;
    member(SettingsType::VERSION) = SETTINGS_FILE_VERSION;
    member(SettingsType::PROMPT_FOR_UPDATE) = true;
    member(SettingsType::ACCEPTED_PRIVACY_POLICY) = false;
    member(SettingsType::OFFLINE_VIDEO) = false;
    member(SettingsType::MOBILE_VIDEO_LOAD_MODE) = 0;
    member(SettingsType::ANDROID_VIDEO_API) = 0;
    // Stored by name, while the Android choice and the mobile load mode are stored as numbers.
    member(SettingsType::WINDOWS_VIDEO_API) = ::KivUtils::Data::windowsVideoAPIName(WindowsApi::FORCE_MF_HW);
    _saveFile->Flush();
}

// Steps are cumulative: version 4 skips the first three and runs those for 5, 7 and 8, plus the
// carry-over for 10 if its entry exists. Each condition rereads the stored version, so VERSION
// must be written only after the last step.
void SaveDataManager::updateSaveFile() {
    auto version = [this] { return readInt(SettingsType::VERSION); };
    if (version() <= 1) member(SettingsType::OFFLINE_VIDEO) = false;
    if (version() <= 2) member(SettingsType::GGS_ASK_STATE) = true;
    if (version() <= 3) member(SettingsType::GGS_AUTO_LOGIN) = true;
    if (version() <= 5) member(SettingsType::PROMPT_FOR_UPDATE) = true;
    if (version() <= 7) member(SettingsType::ACCEPTED_PRIVACY_POLICY) = false;
    if (version() <= 8) member(SettingsType::MOBILE_VIDEO_LOAD_MODE) = 0;
    // Carries over the value kept under an earlier key. It has to follow the step for version 8,
    // whose 0 would otherwise overwrite it.
    if (version() <= 10 && _saveFile->HasFlag("MOBILE_VIDEO_PLAYBACK_MODE"))
        member(SettingsType::MOBILE_VIDEO_LOAD_MODE) = (*_saveFile)["MOBILE_VIDEO_PLAYBACK_MODE"].AsInt();
    member(SettingsType::VERSION) = SETTINGS_FILE_VERSION;
    _saveFile->Flush();
    platform::Console::log("Performed SaveFileUpdate");
}

// The flush comes first, so listeners run after the write has been handed to the storage layers.
void SaveDataManager::apply(SettingsType type) {
    _saveFile->Flush();
    if (_settingsChanged.size() > 0) _settingsChanged.raise(type);
}

void SaveDataManager::setVolume(SettingsType type, float value, const char* layer) {
    // Written as a negated range test so that NaN is rejected as well; 0 and 1 themselves are
    // allowed. A refused value leaves the stored one unchanged.
    if (!(value >= 0.0f && value <= 1.0f)) throw std::invalid_argument(INVALID_VOLUME);
    member(type) = value;
    apply(type);
    if (!layer) return;
    // Listeners have already been told by now, so one that inspects the sound layer still finds
    // its earlier volume. Without such a layer the setting is stored all the same.
    if (auto soundLayer = Sound::SoundManager::getInstance().getLayerByName(layer)) soundLayer->Volume(value);
}

float SaveDataManager::backgroundVolume() const { return readFloat(SettingsType::BACKGROUND_VOLUME); }
void SaveDataManager::backgroundVolume(float v) {
    setVolume(SettingsType::BACKGROUND_VOLUME, v, Sound::SoundManager::BACKGROUND);
}
float SaveDataManager::sfxVolume() const { return readFloat(SettingsType::SFX_VOLUME); }
void SaveDataManager::sfxVolume(float v) { setVolume(SettingsType::SFX_VOLUME, v, Sound::SoundManager::SFX); }
float SaveDataManager::voiceVolume() const { return readFloat(SettingsType::VOICE_VOLUME); }
void SaveDataManager::voiceVolume(float v) { setVolume(SettingsType::VOICE_VOLUME, v, Sound::SoundManager::VOICE); }
float SaveDataManager::MovieVolume() const { return readFloat(SettingsType::MOVIE_VOLUME); }
// No sound layer belongs to this volume; listeners have to act on the event.
void SaveDataManager::MovieVolume(float v) { setVolume(SettingsType::MOVIE_VOLUME, v, nullptr); }

// Generates the getter and setter of one boolean setting. The setter does not compare with the old
// value, so setting the same value again still writes and announces.
#define KIV_BOOL_SETTING(Property, Type)                                                                               \
    bool SaveDataManager::Property() const { return readBool(SettingsType::Type); }                                    \
    void SaveDataManager::Property(bool value) {                                                                       \
        member(SettingsType::Type) = value;                                                                            \
        apply(SettingsType::Type);                                                                                     \
    }
KIV_BOOL_SETTING(playedIntro, PLAYED_INTRO)
KIV_BOOL_SETTING(GGSAutoLogin, GGS_AUTO_LOGIN)
KIV_BOOL_SETTING(GGSAskState, GGS_ASK_STATE)
KIV_BOOL_SETTING(AcceptedPrivacyPolicy, ACCEPTED_PRIVACY_POLICY)
KIV_BOOL_SETTING(OfflineVideoStorage, OFFLINE_VIDEO)
#undef KIV_BOOL_SETTING

platform::Resolution SaveDataManager::resolution() const {
    return StringUtils::stringToResolution(member(SettingsType::RESOLUTION).Value());
}
// Stores and announces the choice; the display mode is not changed here.
void SaveDataManager::resolution(platform::Resolution value) {
    member(SettingsType::RESOLUTION) = StringUtils::resolutionToString(value);
    apply(SettingsType::RESOLUTION);
}

int SaveDataManager::QualityLevel() const { return readInt(SettingsType::QUALITY); }
void SaveDataManager::QualityLevel(int value) {
    // Levels are indices into the platform's list of names: with 4 names, 0 to 3 pass and 4
    // throws.
    int levels = static_cast<int>(platform::Application::qualityNames().size());
    if (value < 0 || value >= levels)
        throw std::invalid_argument("Invalid value, must be between 0 and " + std::to_string(levels) + "!");
    member(SettingsType::QUALITY) = value;
    apply(SettingsType::QUALITY);
}
std::string SaveDataManager::QualityLevelName() const {
    auto& names = platform::Application::qualityNames();
    int level = QualityLevel();
    // The stored level may not fit the current list of names, so it is checked again and gives an
    // empty name when out of range.
    return level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(level)] : "";
}

MobileMode SaveDataManager::MobileVideoLoadMode() const {
    return static_cast<MobileMode>(readInt(SettingsType::MOBILE_VIDEO_LOAD_MODE));
}
void SaveDataManager::MobileVideoLoadMode(MobileMode value) {
    // The enumerator's number goes into the file, so renumbering the enum would change what
    // existing files mean.
    member(SettingsType::MOBILE_VIDEO_LOAD_MODE) = static_cast<int>(value);
    apply(SettingsType::MOBILE_VIDEO_LOAD_MODE);
}

AndroidApi SaveDataManager::AndroidVideoAPI() const {
    // Tested before reading because AsInt on a missing entry would add "0" to the document and
    // return that instead of this default. The upgrade does not add this entry, so an older file
    // can lack it.
    if (!_saveFile->HasFlag(settingsTypeName(SettingsType::ANDROID_VIDEO_API))) return AndroidApi::EXO_PLAYER;
    return static_cast<AndroidApi>(readInt(SettingsType::ANDROID_VIDEO_API));
}
void SaveDataManager::AndroidVideoAPI(AndroidApi value) {
    // An unchanged value is neither written nor announced. Choosing EXO_PLAYER while the entry is
    // missing counts as unchanged too.
    if (value == AndroidVideoAPI()) return;
    member(SettingsType::ANDROID_VIDEO_API) = static_cast<int>(value);
    apply(SettingsType::ANDROID_VIDEO_API);
}

WindowsApi SaveDataManager::WindowsVideoAPI() const {
    // The upgrade does not add this entry either, so a missing one falls back to the same default
    // that a new file receives.
    if (!_saveFile->HasFlag(settingsTypeName(SettingsType::WINDOWS_VIDEO_API))) return WindowsApi::FORCE_MF_HW;
    return ::KivUtils::Data::parseWindowsVideoAPI(member(SettingsType::WINDOWS_VIDEO_API).Value());
}
void SaveDataManager::WindowsVideoAPI(WindowsApi value) {
    member(SettingsType::WINDOWS_VIDEO_API) = ::KivUtils::Data::windowsVideoAPIName(value);
    apply(SettingsType::WINDOWS_VIDEO_API);
}

platform::Resolution SaveDataManager::getActualCurrentResolution() const {
    auto current = platform::Application::currentResolution();
    return {current.width, current.height, current.refreshRate};
}

void SaveDataManager::SetCustomValue(const std::string& name, const CustomValue& value) {
    // Custom flags share the document with the settings, so a setting's name would overwrite that
    // setting. Both name checks run before anything is stored.
    if (::KivUtils::Data::settingsTypeFromName(name)) throw std::invalid_argument(INVALID_CUSTOM_NAME);
    if (StringUtils::isInt(name)) throw std::invalid_argument(NUMBER_CUSTOM_NAME);
    auto node = (*_saveFile)[name];
    // The active alternative selects the node's assignment operator, which stores text: 5 becomes
    // "5" and true becomes "true".
    std::visit([&node](const auto& v) { node = v; }, value);
    // No event follows, as a custom flag has no SettingsType to announce.
    _saveFile->Flush();
}

bool SaveDataManager::GetCustomValue(const std::string& name, CustomValue& value) {
    // Tested first because the numeric and boolean reads would create a missing entry, and the
    // flag would then seem defined.
    if (!_saveFile->HasFlag(name)) {
        // Resets the value but keeps the active alternative, which GetCustom relies on.
        std::visit([](auto& v) { v = std::remove_reference_t<decltype(v)>{}; }, value);
        platform::Console::logWarning("Custom flag was not defined, returning null/0/false");
        return false;
    }
    auto node = (*_saveFile)[name];
    // The requested type decides the conversion, not the type that was saved: a flag set as int 5
    // can be read as "5" or 5.0f.
    std::visit(
        [&node](auto& v) {
            using T = std::remove_reference_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) v = node.Value();
            else if constexpr (std::is_same_v<T, bool>) v = node.AsBool();
            else if constexpr (std::is_same_v<T, int>) v = node.AsInt();
            else v = node.AsFloat();
        },
        value);
    return true;
}

} // namespace KivUtils::Interface::Data
