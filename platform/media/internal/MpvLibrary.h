#pragma once
// libmpv, opened at run time rather than linked: it and the ~200 libraries it needs cost every
// start a tenth of a second and ~30 MB resident, and only a playing movie needs them. Decoders
// share it through acquire(); when the last holder lets go it is unloaded again, so that the
// screens between movies do not carry it.

#include <mpv/client.h>
#include <mpv/render.h>

#include <future>
#include <memory>
#include <string>

namespace platform::media {

// The mpv functions the decoder calls, by their names without the "mpv_" prefix.
#define KIV_MPV_FUNCTIONS(X)                                                                                           \
    X(client_api_version)                                                                                              \
    X(create)                                                                                                          \
    X(initialize)                                                                                                      \
    X(terminate_destroy)                                                                                               \
    X(set_option_string)                                                                                               \
    X(request_log_messages)                                                                                            \
    X(observe_property)                                                                                                \
    X(command)                                                                                                         \
    X(get_property)                                                                                                    \
    X(get_property_string)                                                                                             \
    X(set_property)                                                                                                    \
    X(set_property_async)                                                                                              \
    X(wait_event)                                                                                                      \
    X(error_string)                                                                                                    \
    X(free)                                                                                                            \
    X(render_context_create)                                                                                           \
    X(render_context_set_update_callback)                                                                              \
    X(render_context_update)                                                                                           \
    X(render_context_render)                                                                                           \
    X(render_context_get_info)                                                                                         \
    X(render_context_free)

class MpvLibrary {
public:
#define KIV_MPV_POINTER(name) decltype(&::mpv_##name) name = nullptr;
    KIV_MPV_FUNCTIONS(KIV_MPV_POINTER)
#undef KIV_MPV_POINTER

    MpvLibrary(const MpvLibrary&) = delete;
    MpvLibrary& operator=(const MpvLibrary&) = delete;

    // The file opened: $KIV_MPV_LIBRARY when set (the tests point it elsewhere), else the
    // library the build was made against.
    static std::string fileName();

    // The library, loaded first unless someone holds it already. A load in progress on
    // another thread is waited for, so it is never loaded twice. Empty, with `error` saying
    // why (the file and the loader's message), when it cannot be loaded; every later call
    // tries again.
    static std::shared_ptr<const MpvLibrary> acquire(std::string& error);

    // Loads it on a background thread; the result keeps it loaded until dropped. Whoever
    // acquires it meanwhile waits for that load instead of starting another.
    static std::future<std::shared_ptr<const MpvLibrary>> loadAhead();

    // Whether it is loaded now, and how often it was loaded in this process.
    static bool loaded();
    static int loads();

    // Whether dropping the last holder unloads it. Not under the address sanitizer: the few
    // allocations its libraries never free would be reported as leaks of unnamed code.
    static constexpr bool unloadsWhenUnused();

private:
    MpvLibrary() = default;
    static void unload(MpvLibrary* library);

    void* _handle = nullptr;
};

constexpr bool MpvLibrary::unloadsWhenUnused() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace platform::media
