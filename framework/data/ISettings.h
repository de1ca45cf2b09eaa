/*
 * Declares the contract for reading and changing user settings, with a getter and a setter sharing
 * one name for most of them. Named custom flags go through the templates SetCustom and GetCustom,
 * which pack the value into a variant and hand it to two protected virtual methods. The variant's
 * active alternative carries the type across that virtual call, since templates themselves cannot
 * be virtual.
 */
#pragma once
// Every user setting, read and changed through this interface (see SettingsFactory). Each
// setter stores the value at once and then announces the kind that changed.

#include "core/Event.h"
#include "data/SettingsType.h"
#include "data/VideoApiTypes.h"
#include "system/Application.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace KivUtils::Data {

class ISettings {
public:
    static constexpr const char* INVALID_CUSTOM_TYPE = "Invalid type for custom flag, it can be string, int, bool or float!";
    using CustomValue = std::variant<std::string, int, bool, float>;

    virtual ~ISettings() = default;

    // Subscribe and unsubscribe here.
    virtual platform::Event<SettingsType>& SettingsChanged() = 0;

    virtual float backgroundVolume() const = 0;
    virtual void backgroundVolume(float value) = 0;
    virtual float sfxVolume() const = 0;
    virtual void sfxVolume(float value) = 0;
    virtual float voiceVolume() const = 0;
    virtual void voiceVolume(float value) = 0;
    virtual bool playedIntro() const = 0;
    virtual void playedIntro(bool value) = 0;
    virtual bool GGSAutoLogin() const = 0;
    virtual void GGSAutoLogin(bool value) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void isFullScreen(bool value) = 0;
    virtual bool AcceptedPrivacyPolicy() const = 0;
    virtual void AcceptedPrivacyPolicy(bool value) = 0;
    virtual platform::Resolution resolution() const = 0;
    virtual void resolution(platform::Resolution value) = 0;
    virtual int QualityLevel() const = 0;
    virtual void QualityLevel(int value) = 0;
    // Has no setter: the name follows from the quality level.
    virtual std::string QualityLevelName() const = 0;
    virtual bool OfflineVideoStorage() const = 0;
    virtual void OfflineVideoStorage(bool value) = 0;
    virtual MobileVideoPlaybackMode MobileVideoLoadMode() const = 0;
    virtual void MobileVideoLoadMode(MobileVideoPlaybackMode value) = 0;
    // The qualified type name is needed because the method of the same name hides the enum inside
    // this class.
    virtual Data::AndroidVideoAPI AndroidVideoAPI() const = 0;
    virtual void AndroidVideoAPI(Data::AndroidVideoAPI value) = 0;
    virtual Data::WindowsVideoAPI WindowsVideoAPI() const = 0;
    virtual void WindowsVideoAPI(Data::WindowsVideoAPI value) = 0;
    virtual float MovieVolume() const = 0;
    virtual void MovieVolume(float value) = 0;
    // Describes the display as it is now, whereas resolution() gives the stored choice.
    virtual platform::Resolution getActualCurrentResolution() const = 0;

    // Flags beside the settings: T is std::string, int, bool or float; any other type is
    // refused with INVALID_CUSTOM_TYPE.
    template <class T> void SetCustom(const std::string& name, const T& value) {
        // The check is on the exact deduced type, and other types compile but throw when called. A
        // literal such as "abc" deduces a char array and a 1.0 deduces double, so both are
        // refused; pass std::string or 1.0f.
        if constexpr (isCustomType<T>) SetCustomValue(name, CustomValue(std::in_place_type<T>, value));
        else throw std::invalid_argument(INVALID_CUSTOM_TYPE);
    }
    template <class T> bool GetCustom(const std::string& name, T& result) {
        if constexpr (isCustomType<T>) {
            // Starts as the empty value of T, which tells the implementation what to convert to.
            CustomValue v(std::in_place_type<T>);
            bool found = GetCustomValue(name, v);
            // Assigned even when the flag was not found, so the caller's previous value is lost.
            // An implementation must keep the alternative it was given, or std::get throws.
            result = std::get<T>(v);
            return found;
        } else {
            throw std::invalid_argument(INVALID_CUSTOM_TYPE);
        }
    }

protected:
    // No conversions are considered: long, double and const char* are not custom types.
    template <class T>
    static constexpr bool isCustomType = std::is_same_v<T, std::string> || std::is_same_v<T, int> ||
                                         std::is_same_v<T, bool> || std::is_same_v<T, float>;
    virtual void SetCustomValue(const std::string& name, const CustomValue& value) = 0;
    // `value` arrives holding the wanted type.
    virtual bool GetCustomValue(const std::string& name, CustomValue& value) = 0;
};

} // namespace KivUtils::Data
