#include "media/internal/MpvLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#ifndef KIV_MPV_SONAME
#define KIV_MPV_SONAME "libmpv.so.2"
#endif

namespace platform::media {

namespace {

struct Loader {
    // Held while loading and unloading: a second caller waits for the load under way.
    std::mutex mutex;
    std::weak_ptr<const MpvLibrary> current;
    // Under the sanitizer the first load stays for the whole run.
    std::shared_ptr<const MpvLibrary> kept;
    int loads = 0;
};

Loader& loader() {
    // Never destroyed: a holder may let go during the process's exit.
    static Loader* instance = new Loader;
    return *instance;
}

std::string loaderError() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

} // namespace

std::string MpvLibrary::fileName() {
    const char* chosen = std::getenv("KIV_MPV_LIBRARY");
    return chosen && *chosen ? chosen : KIV_MPV_SONAME;
}

std::shared_ptr<const MpvLibrary> MpvLibrary::acquire(std::string& error) {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    if (auto library = l.current.lock()) return library;

    const std::string file = fileName();
    auto fail = [&](const std::string& why) {
        error = "the movie decoder's library '" + file + "' could not be loaded: " + why;
        return nullptr;
    };
    // Its own symbols stay its own: nothing of it takes the place of the program's.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(loaderError());
    std::unique_ptr<MpvLibrary> library(new MpvLibrary);
    library->_handle = handle;
    auto close = [&](const std::string& why) {
        dlclose(handle);
        return fail(why);
    };
    std::string missing;
#define KIV_MPV_RESOLVE(name)                                                                                          \
    library->name = reinterpret_cast<decltype(library->name)>(dlsym(handle, "mpv_" #name));                           \
    if (!library->name && missing.empty()) missing = "mpv_" #name;
    KIV_MPV_FUNCTIONS(KIV_MPV_RESOLVE)
#undef KIV_MPV_RESOLVE
    if (!missing.empty()) return close("it has no function " + missing);
    // The client interface keeps its calls within a major version.
    const unsigned long version = library->client_api_version();
    if (version >> 16 != MPV_CLIENT_API_VERSION >> 16)
        return close("its interface version " + std::to_string(version >> 16) + "." + std::to_string(version & 0xffff) +
                     " is not " + std::to_string(MPV_CLIENT_API_VERSION >> 16) + ".x");

    std::shared_ptr<const MpvLibrary> shared(library.release(), &MpvLibrary::unload);
    l.current = shared;
    ++l.loads;
    if (!unloadsWhenUnused()) l.kept = shared;
    return shared;
}

void MpvLibrary::unload(MpvLibrary* library) {
    {
        std::lock_guard lock(loader().mutex);
        // mpv_terminate_destroy has joined mpv's threads and no callback of ours is left
        // with it, so nothing runs its code any more.
        dlclose(library->_handle);
    }
    delete library;
}

std::future<std::shared_ptr<const MpvLibrary>> MpvLibrary::loadAhead() {
    try {
        return std::async(std::launch::async, [] {
            std::string ignored; // a decoder that opens reports it
            return acquire(ignored);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first movie loads it itself.
        std::promise<std::shared_ptr<const MpvLibrary>> none;
        none.set_value(nullptr);
        return none.get_future();
    }
}

bool MpvLibrary::loaded() {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    return !l.current.expired();
}

int MpvLibrary::loads() {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    return l.loads;
}

} // namespace platform::media
