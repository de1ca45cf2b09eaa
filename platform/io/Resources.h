#pragma once
// The application's packaged content, by paths relative to the resources root
// (Paths::resourcesFolder) or the streaming-assets folder. Names are confined to their root
// (see ConfinedPath.h): a refused name is logged as an error and comes back as a failure,
// never as an exception, since names come from content files.
//
// Resources are usually named without their extension ("loadingScreenTextConfig" for
// loadingScreenTextConfig.json). A name resolves to:
//   1. the file of exactly that name, when there is one;
//   2. else the name plus the first of the given extensions that is a file;
//   3. else, when no extensions are given, "<name>.<ext>" for any single extension, the
//      smallest file name in byte order winning, so the choice never depends on the disk.

#include "io/Bytes.h"
#include "io/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources {
public:
    // What loadText and loadBytes try, in this order: .txt .json .xml .csv .yaml .html .htm .bytes
    static const std::vector<std::string>& textExtensions();

    // Extensions may be given with or without their leading dot.
    static std::optional<std::filesystem::path>
    resolveResource(std::string_view path, const std::vector<std::string>& extensions = {});
    // As resolveResource, with "Resource not found: <path>" or the refusal as the error.
    static Result<std::filesystem::path> findResource(std::string_view path,
                                                      const std::vector<std::string>& extensions = {});

    // A missing resource is a plain failure (callers often fall back to defaults); a refused
    // name or a read error is also logged.
    static Result<std::string> loadText(std::string_view path);
    static Result<Bytes> loadBytes(std::string_view path);

    // The file `name` below the streaming-assets folder; it need not exist.
    static Result<std::filesystem::path> streamingAssetPath(std::string_view name);
};

} // namespace platform
