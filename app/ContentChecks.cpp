#include "ContentChecks.h"

#include "interface/LoadingScreenTextConfig.h"

void addContentChecks(platform::ContentValidator& validator) {
    validator.add("layouts", platform::checkLayouts);
    validator.add("prefabs", platform::checkPrefabs);
    validator.add("theme", platform::checkTheme);
    validator.add("loading text", [] {
        return platform::ContentCheck{1, KivUtils::Interface::LoadingScreenTextConfig::Check()};
    });
}
