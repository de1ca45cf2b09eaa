/*
 * Points the process-wide Paths at folders under a temporary directory and gives derived tests
 * binary-mode helpers to plant and inspect files there. The constructor configures Paths before a
 * test body runs. The destructor drops the shared Preferences instance and then the Paths
 * configuration, so neither carries over into the next test.
 */
#pragma once
// A fixture whose application folders all live in a fresh temporary folder.

#include "TempDir.h"
#include "io/Paths.h"
#include "io/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace iotest {

class IoFixture : public ::testing::Test {
protected:
    IoFixture() {
        platform::PathsConfig config;
        config.productName = "IoTest";
        config.assetsRoot = _tmp.path() / "assets";
        config.dataFolder = _tmp.path() / "data";
        config.documentsFolder = _tmp.path() / "documents";
        config.applicationDataFolder = _tmp.path() / "appdata";
        // The fixture itself creates just the asset folders. The data, documents and appdata
        // folders are left for a test or the code under test to make.
        std::filesystem::create_directories(config.assetsRoot / "Resources");
        std::filesystem::create_directories(config.assetsRoot / "StreamingAssets");
        platform::Paths::configure(config);
    }
    ~IoFixture() override {
        platform::Preferences::resetInstance();
        platform::Paths::reset();
    }

    const std::filesystem::path& tmp() const { return _tmp.path(); }
    std::filesystem::path resources() const { return platform::Paths::resourcesFolder(); }
    std::filesystem::path streaming() const { return platform::Paths::streamingAssetsFolder(); }

    static void write(const std::filesystem::path& file, std::string_view content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    // As a member it is destroyed after the destructor body, so it still exists during both
    // resets.
    testsupport::TempDir _tmp;
};

} // namespace iotest
