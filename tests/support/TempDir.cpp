/*
 * Creates a uniquely named folder for a test and deletes it when the object goes.
 */
#include "TempDir.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 rng(rd());
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("kivtest-" + std::to_string(rng()));
        std::error_code ec;
        // False for an existing folder too, so a name clash draws another number.
        if (std::filesystem::create_directory(candidate, ec)) {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

} // namespace testsupport
