/*
 * Declares the single settings object, which implements ISettings on top of a SaveFile. It is
 * reached through getInstance(), and the product configuration must exist before the first call.
 * Values are not cached in fields, with the full-screen flag as the exception; getters read the
 * document on each call. The object owns both the file and the event that setters raise.
 */
#pragma once
// The owner of the user's settings: one encrypted save file named by the product
// configuration (SETTINGS_FILE_NAME), brought up to the current layout when it is older.

#include "data/ISettings.h"
#include "data/SaveFile.h"

#include <memory>

namespace KivUtils::Interface::Data {

class SaveDataManager : public ::KivUtils::Data::ISettings {
public:
    using SettingsType = ::KivUtils::Data::SettingsType;
    // Written into new and upgraded files. Raising it also means adding a step to updateSaveFile
    // and moving the constructor's limit of 10, or files of version 11 would not be upgraded.
    static constexpr int SETTINGS_FILE_VERSION = 11;
    // Thrown for values outside 0 to 1, both ends included, and for NaN.
    static constexpr const char* INVALID_VOLUME = "Invalid value, must be between 0f and 1f!";
    static constexpr const char* INVALID_CUSTOM_NAME =
        "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!";
    // Thrown when StringUtils::isInt accepts the name, as for "12".
    static constexpr const char* NUMBER_CUSTOM_NAME = "Custom flag name cannot be number.";
    static constexpr const char* NO_PRODUCT_CONFIG =
        "The settings need the product configuration (SETTINGS_FILE_NAME), which does not exist yet.";

    // Made on first use; needs a live ProductConfig (std::logic_error NO_PRODUCT_CONFIG).
    static SaveDataManager& getInstance();
    // Destroys the instance, listeners included; the next getInstance() opens the file again.
    static void reset(); // tests

    platform::Event<SettingsType>& SettingsChanged() override { return _settingsChanged; }
    // Drops every subscriber at once, not just the caller's own.
    void resetSettingsChangedEvent() { _settingsChanged.clear(); }

    float backgroundVolume() const override;
    void backgroundVolume(float value) override;
    float sfxVolume() const override;
    void sfxVolume(float value) override;
    float voiceVolume() const override;
    void voiceVolume(float value) override;
    bool playedIntro() const override;
    void playedIntro(bool value) override;
    bool GGSAutoLogin() const override;
    void GGSAutoLogin(bool value) override;
    // Not part of ISettings, so it can be reached only through this class.
    bool GGSAskState() const;
    void GGSAskState(bool value);
    // Held in memory only: it starts as true with each instance, and setting it neither writes the
    // file nor raises the event.
    bool isFullScreen() const override { return _isFullScreen; }
    void isFullScreen(bool value) override { _isFullScreen = value; }
    bool AcceptedPrivacyPolicy() const override;
    void AcceptedPrivacyPolicy(bool value) override;
    platform::Resolution resolution() const override;
    void resolution(platform::Resolution value) override;
    int QualityLevel() const override;
    // Throws std::invalid_argument for an index outside the platform's quality names.
    void QualityLevel(int value) override;
    std::string QualityLevelName() const override;
    bool OfflineVideoStorage() const override;
    void OfflineVideoStorage(bool value) override;
    ::KivUtils::Data::MobileVideoPlaybackMode MobileVideoLoadMode() const override;
    void MobileVideoLoadMode(::KivUtils::Data::MobileVideoPlaybackMode value) override;
    ::KivUtils::Data::AndroidVideoAPI AndroidVideoAPI() const override;
    // Returns early when the value equals the current one, unlike the other setters here.
    void AndroidVideoAPI(::KivUtils::Data::AndroidVideoAPI value) override;
    ::KivUtils::Data::WindowsVideoAPI WindowsVideoAPI() const override;
    void WindowsVideoAPI(::KivUtils::Data::WindowsVideoAPI value) override;
    float MovieVolume() const override;
    void MovieVolume(float value) override;
    platform::Resolution getActualCurrentResolution() const override;

    ::KivUtils::Data::SaveFile& saveFile() const { return *_saveFile; }

protected:
    void SetCustomValue(const std::string& name, const CustomValue& value) override;
    bool GetCustomValue(const std::string& name, CustomValue& value) override;

private:
    SaveDataManager();
    void writeNewFile();
    void updateSaveFile();
    ::KivUtils::Data::SaveFileNode member(SettingsType type) const;
    // Although const, the typed reads add a default entry to the in-memory document when the
    // setting is missing; the next flush then stores it.
    float readFloat(SettingsType type) const;
    bool readBool(SettingsType type) const;
    int readInt(SettingsType type) const;
    // The layer name may be null for a volume that has no sound layer.
    void setVolume(SettingsType type, float value, const char* layer);
    // Flush, then tell the listeners.
    void apply(SettingsType type);

    std::unique_ptr<::KivUtils::Data::SaveFile> _saveFile;
    platform::Event<SettingsType> _settingsChanged;
    bool _isFullScreen = true;
};

} // namespace KivUtils::Interface::Data
