/*
 * Checks how Paths works out the data, documents, application data and asset folders from
 * configuration, XDG variables, the user-dirs.dirs file and fallbacks under HOME. The fixture
 * points HOME into a temporary folder and clears three XDG variables, so the account running the
 * tests has no influence. Paths is process-wide, so it is reset before and after each test. Tests
 * that change a variable after a folder was read call Paths::reset before reading it again.
 */
#include "io/Paths.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

using platform::Paths;
using platform::PathsConfig;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    // The old value is stored only on the first call for a name, so setting a variable twice still
    // restores what was there before the test. It is copied into a string because setenv may
    // invalidate the pointer from getenv. An empty optional means the variable was not set, which
    // differs from being set to an empty string.
    void set(const char* name, const std::optional<std::string>& value) {
        if (!_saved.count(name)) {
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : _saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

class PathsTest : public ::testing::Test {
protected:
    // tmp and env are already constructed when this body runs, so home() is usable. Paths is reset
    // last, once the environment is in place.
    PathsTest() {
        env.set("HOME", home().string());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            env.set(name, std::nullopt);
        Paths::reset();
    }
    ~PathsTest() override { Paths::reset(); }
    fs::path home() const { return tmp.path() / "home"; }

    // Declared before env, so on destruction the environment is restored first and the temporary
    // folder object goes afterwards.
    testsupport::TempDir tmp;
    EnvironmentGuard env;
};

TEST_F(PathsTest, DefaultsFollowXdgWithHomeFallbacks) {
    PathsConfig config;
    config.productName = "Workbook";
    config.assetsRoot = tmp.path() / "assets";
    Paths::configure(config);
    EXPECT_EQ(Paths::persistentDataFolder(), home() / ".local/share/Workbook");
    EXPECT_TRUE(fs::is_directory(home() / ".local/share/Workbook")); // created on first use
    EXPECT_EQ(Paths::documentsFolder(), home() / "Documents");
    EXPECT_EQ(Paths::applicationDataFolder(), home() / ".config");
    EXPECT_EQ(Paths::resourcesFolder(), tmp.path() / "assets/Resources");
    EXPECT_EQ(Paths::streamingAssetsFolder(), tmp.path() / "assets/StreamingAssets");
}

TEST_F(PathsTest, XdgVariablesWinAndRelativeOnesAreIgnored) {
    env.set("XDG_DATA_HOME", (tmp.path() / "xdgdata").string());
    env.set("XDG_CONFIG_HOME", "relative/config"); // invalid by the XDG rules
    // The default configuration leaves the data folder to the environment. The product name is
    // still appended to XDG_DATA_HOME, and the expected path takes it from a fresh PathsConfig.
    Paths::configure({});
    EXPECT_EQ(Paths::persistentDataFolder(), tmp.path() / "xdgdata" / PathsConfig{}.productName);
    EXPECT_EQ(Paths::applicationDataFolder(), home() / ".config");
    env.set("XDG_CONFIG_HOME", (tmp.path() / "cfg").string());
    Paths::reset();
    EXPECT_EQ(Paths::applicationDataFolder(), tmp.path() / "cfg");
}

TEST_F(PathsTest, DocumentsFolderComesFromUserDirsFile) {
    // XDG_CONFIG_HOME is unset, so the file is looked for in .config under HOME. Its quoted $HOME
    // expands to the temporary home, and an XDG_DOCUMENTS_DIR set in the environment then takes
    // precedence over it.
    fs::create_directories(home() / ".config");
    std::ofstream(home() / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(Paths::documentsFolder(), home() / "Dokumente");
    env.set("XDG_DOCUMENTS_DIR", (tmp.path() / "docs").string());
    Paths::reset();
    EXPECT_EQ(Paths::documentsFolder(), tmp.path() / "docs");
}

TEST_F(PathsTest, ConfiguredFoldersOverrideAndRelativeOnesBecomeAbsolute) {
    auto cwd = fs::current_path();
    fs::current_path(tmp.path());
    PathsConfig config;
    config.dataFolder = "data-dir";
    config.assetsRoot = "assets";
    config.documentsFolder = tmp.path() / "d";
    config.applicationDataFolder = tmp.path() / "a";
    Paths::configure(config);
    // The working folder is put back before any folder is read, so "data-dir" can only resolve
    // under tmp if configure itself made it absolute.
    fs::current_path(cwd);
    EXPECT_EQ(Paths::persistentDataFolder(), tmp.path() / "data-dir");
    EXPECT_EQ(Paths::resourcesFolder(), tmp.path() / "assets/Resources");
    EXPECT_EQ(Paths::documentsFolder(), tmp.path() / "d");
    EXPECT_EQ(Paths::applicationDataFolder(), tmp.path() / "a");
    // config() returns the absolute form, not the relative text that was passed in.
    EXPECT_EQ(Paths::config().dataFolder, tmp.path() / "data-dir");
    Paths::reset();
    EXPECT_TRUE(Paths::config().dataFolder.empty());
}

TEST_F(PathsTest, AssetsDefaultToTheWorkingFolder) {
    // The test program has no "assets" folder beside it.
    auto cwd = fs::current_path();
    // No asset root is configured, so the lookup has to run while the working folder is tmp. The
    // old folder is restored before the check.
    fs::current_path(tmp.path());
    auto resources = Paths::resourcesFolder();
    fs::current_path(cwd);
    EXPECT_EQ(resources, tmp.path() / "assets/Resources");
}

TEST_F(PathsTest, ProductNameMustBeAPlainFolderName) {
    // The name becomes one path component below the data folder, so an empty name or "." would add
    // no level, "a/b" would add two and ".." would climb out.
    for (const char* bad : {"", "a/b", "..", "."}) {
        PathsConfig config;
        config.productName = bad;
        EXPECT_THROW(Paths::configure(config), std::invalid_argument) << bad;
    }
}

TEST_F(PathsTest, UncreatableDataFolderIsLoggedOnceAndStillReturned) {
    // A regular file stands where a parent folder is needed, so creation fails whatever
    // permissions the user has.
    std::ofstream(tmp.path() / "file") << "x";
    PathsConfig config;
    config.dataFolder = tmp.path() / "file" / "data";
    Paths::configure(config);
    iotest::LogCapture log;
    EXPECT_EQ(Paths::persistentDataFolder(), tmp.path() / "file" / "data");
    // The second call must return the same path without logging again, hence exactly one error
    // below.
    EXPECT_EQ(Paths::persistentDataFolder(), tmp.path() / "file" / "data");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Could not create the data folder " + (tmp.path() / "file/data").string()),
              std::string::npos);
}

} // namespace
