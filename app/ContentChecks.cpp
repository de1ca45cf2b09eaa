#include "ContentChecks.h"

#include "core/Log.h"
#include "interface/LoadingScreenTextConfig.h"
#include "interface/ProductConfig.h"
#include "io/Resources.h"
#include "scenes/Startup/StartupScene.h"

namespace {

using namespace platform;

// The product configuration is read as the start-up reads it; each error its reader logs
// ("Product configuration <file>: <entry> ...") becomes a problem of the file.
ContentCheck checkProductConfig() {
    ContentCheck result;
    if (!Resources::resolveResource(ProductConfigResource)) {
        result.problems.push_back({ProductConfigResource, "", "no such file"});
        return result;
    }
    result.files = 1;
    const std::string prefix = std::string("Product configuration ") + ProductConfigResource + ": ";
    const auto listener = Console::subscribe([&](const LogMessage& m) {
        if (m.kind == LogKind::Error && m.text.rfind(prefix, 0) == 0)
            result.problems.push_back({ProductConfigResource, "", m.text.substr(prefix.size())});
    });
    KivUtils::Interface::ProductConfig config;
    config.readFile(ProductConfigResource);
    Console::unsubscribe(listener);
    return result;
}

} // namespace

void addContentChecks(ContentValidator& validator) {
    validator.add("layouts", checkLayouts);
    validator.add("prefabs", checkPrefabs);
    validator.add("theme", checkTheme);
    validator.add("product configuration", checkProductConfig);
    validator.add("loading text", [] { return ContentCheck{1, KivUtils::Interface::LoadingScreenTextConfig::Check()}; });
}
