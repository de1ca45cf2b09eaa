#pragma once
// Desktop-only native dialogs, progress bar and downloader: not available on this platform.

#include <stdexcept>
#include <string>

namespace KivUtils::Visual::Native::Helpers {

class NotSupportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class INativeProgressBar {
public:
    virtual ~INativeProgressBar() = default;
    virtual void setProgress(float progress) = 0;
    virtual void close() = 0;
};

class NativeHelper {
public:
    static constexpr const char* NOT_SUPPORTED = "NativeHelper is only supported on Windows and MacOS.";

    // Each raises NotSupportedError with NOT_SUPPORTED.
    [[noreturn]] static NativeHelper& Instance();
    [[noreturn]] static void Download(const std::string& url, const std::string& targetPath);
    [[noreturn]] static INativeProgressBar& GetProgressBarInstance();
};

} // namespace KivUtils::Visual::Native::Helpers
