#include "ContentChecks.h"

void addContentChecks(platform::ContentValidator& validator) {
    validator.add("layouts", platform::checkLayouts);
    validator.add("prefabs", platform::checkPrefabs);
    validator.add("theme", platform::checkTheme);
}
