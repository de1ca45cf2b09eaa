#include "StartupReport.h"

#include "core/Component.h"
#include "core/Routine.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "interface/GlobalInit.h"
#include "io/Paths.h"
#include "media/internal/MovieProbe.h"
#include "scenes/SceneNames.h"
#include "ui/EventSystem.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Seconds since the kernel started this process (its start time is kept in clock ticks
// since boot), so the loading of the executable and its libraries counts too.
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // Field 22; the command name (field 2) may hold blanks, so count after its closing bracket.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - started;
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

class InterfaceReport : public platform::Component {
protected:
    void start() override { startRoutine(report()); }

private:
    platform::Routine report() {
        while (true) {
            co_await platform::EndOfFrame{}; // this frame is drawn
            if (platform::EventSystem::pointerInputEnabled()) break;
            co_await platform::NextFrame{};
        }
        const double elapsed = secondsSinceProcessStart();
        const auto logo = platform::media::probeMovie(platform::Paths::streamingAssetsFolder() /
                                                      KivUtils::Interface::GlobalInit::LOGO_MOVIE);
        std::printf("Interface interactive: %.2f s since the process started, %.2f s besides the logo (%.2f s); "
                    "VmRSS %.1f MiB, VmHWM %.1f MiB\n",
                    elapsed, elapsed - logo.duration, logo.duration, statusMiB("VmRSS"), statusMiB("VmHWM"));
        std::fflush(stdout);
    }
};

} // namespace

void installStartupReport(platform::SceneManager& scenes) {
    scenes.sceneLoaded.subscribe([](platform::Scene& scene) {
        if (scene.name() == SceneNames::Interface)
            scene.createObject("StartupReport").addComponent<InterfaceReport>();
    });
}
