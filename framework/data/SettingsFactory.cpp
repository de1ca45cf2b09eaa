/*
 * Holds one program-wide settings pointer without owning it: it can be set once, reads as null
 * before that, and can be set again after reset.
 */
#include "data/SettingsFactory.h"

#include "core/StaticResets.h"

namespace KivUtils::Data {
namespace {
ISettings* gSettings = nullptr;
}

ISettings* SettingsFactory::Settings() { return gSettings; }

void SettingsFactory::SetSettingsReference(ISettings* settings) {
    if (gSettings) throw std::logic_error("Settings reference already set!");
    gSettings = settings;
    platform::StaticResets::add(&gSettings, [] { reset(); });
}

void SettingsFactory::reset() { gSettings = nullptr; }

} // namespace KivUtils::Data
