#pragma once
#include "data/ISettings.h"

namespace KivUtils::Data {

// Where the rest of the application finds the current settings.
class SettingsFactory {
public:
    // None until set.
    static ISettings* Settings();
    // Once; a second call throws std::logic_error("Settings reference already set!").
    static void SetSettingsReference(ISettings* settings);
    static void reset(); // tests
};

} // namespace KivUtils::Data
