#pragma once
// The values that make one product out of the framework. A component of the first scene,
// kept across scene loads; its values come from the product configuration file, which a
// person edits (see readFile).

#include "core/Component.h"
#include "interface/CapitolList.h"
#include "interface/VersionDisplayAlignment.h"
#include "sound/AudioTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Sound {
class SoundManager;
}

namespace KivUtils::Interface {

class ProductConfig : public platform::Component {
public:
    static constexpr const char* UNDEFINED = "UNDEFINED";
    static constexpr const char* DEBUG_OBJECT_NAME = "CONFIG_DEBUG";
    // Name of the environment variable that overrides the file's save-file key.
    static constexpr const char* SAVEFILE_KEY_ENV = "KIV_SAVEFILE_KEY";
    static constexpr std::size_t SAVEFILE_KEY_LENGTH = 8;

    ProductConfig() = default;
    // Values from a JSON resource (relative to the resources folder, extension optional),
    // read before the component wakes up, as authored values are.
    explicit ProductConfig(std::string_view configResource);

    static ProductConfig* getInstance();

    std::string PRODUCT_NAME = UNDEFINED;
    std::string PACKAGE_NAME = UNDEFINED;
    std::string PRODUCT_ID = UNDEFINED;
    std::string VERSION_STRING = UNDEFINED;
    std::string SAVEFILE_FOLDER_NAME = UNDEFINED;
    std::string SETTINGS_FILE_NAME = UNDEFINED;
    std::string STREAMING_URL_BASE = UNDEFINED;
    std::string DOWNLOAD_URL_BASE = UNDEFINED;
    std::string CRASH_REPORTING_UUID = UNDEFINED;
    Sound::AudioMixerHandle defaultAudioMixer;
    std::vector<CapitolList> chapters;
    bool _isDebugConfig = false;
    std::string UPDATER_PACKAGE_SUFFIX = UNDEFINED;
    bool showVersionText = true;
    UI::VersionDisplayAlignment versionDisplayAlignment = UI::VersionDisplayAlignment::BottomRight;
    // The product's server configuration (see data/ServerConfig.h, which also reads the
    // environment): the connectivity probes in the checker's order, the maker's website and
    // API base address. Empty when not configured; not part of the "UNDEFINED" check.
    std::vector<std::string> CONNECTIVITY_PROBES;
    std::string SITE_URL;
    std::string API_BASE;
    // Pages the interface opens in the browser: the maker's page in the app store and the
    // support page. Empty when not configured (their buttons and links stay hidden); an
    // address the platform would not open is refused when the file is read.
    std::string STORE_URL;
    std::string SUPPORT_URL;

    bool isDebugConfig() const { return _isDebugConfig; }
    std::optional<std::string> GetUpdatePackageSuffix() const;
    static std::optional<std::string> GetUpdatePackageSuffix(std::optional<std::string_view> suffix);

    // The names of the text fields still "UNDEFINED", in declaration order, then
    // "chapters" when there are none.
    std::vector<std::string> undefinedFields() const;

    // The DES key and IV of the save files: 8 printable ASCII characters, from the
    // environment when set there, else from the configuration file. None (after one logged
    // error that names the source, never the value) when neither holds a valid key.
    std::optional<std::string> saveFileKey() const;
    void saveFileKeyFromFile(std::string key) { _saveFileKey = std::move(key); }
    static std::optional<std::string> resolveSaveFileKey(std::string_view fileValue);
    static bool isValidSaveFileKey(std::string_view key);

    // Fills the fields from the configuration resource. A missing or malformed file, or a
    // malformed entry, is logged as an error naming the file and the entry; what could not
    // be read keeps its default ("UNDEFINED").
    bool readFile(std::string_view configResource);

    // Logs an error naming the entry for each chapter that cannot be played (only NONE
    // actions, a game or jump to a scene that is not registered); the chapters stay.
    void checkChapters() const;

    // Re-applies the stored volumes to a newly built sound manager.
    void SoundManagerCreated(Sound::SoundManager& sManager);

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::string _saveFileKey;
    std::string _file; // the configuration resource read, for messages
};

} // namespace KivUtils::Interface
