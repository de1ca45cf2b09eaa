/*
 * Checks how the server settings are put together from three sources: the product configuration,
 * environment variables and an optional file of secrets. A fixture first clears the variables,
 * then starts a harness and loads a configuration, after which each test adds its own values and
 * resolves the settings again. Values from the environment win over the others, and malformed ones
 * are dropped with a warning instead of stopping the program. Secrets follow stricter rules: they
 * must have the right form, their file must be private to its owner, and they may not appear in
 * the log.
 */
#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "interface/ProductConfig.h"
#include "io/Base64.h"
#include "io/Paths.h"
#include "testing/Harness.h"

#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

using namespace platform;
using KivUtils::Data::ServerConfig;
using KivUtils::Data::ServerSettings;
using KivUtils::Interface::ProductConfig;
using testsupport::ScopedEnv;

namespace {

std::string b64(const std::string& text) { return base64Encode(asBytes(text)); }

// The three values are plain text of 32, 16 and 63 characters. The settings expect them in Base64,
// so the tests pass them through b64 first.
const std::string Key(32, 'k');
const std::string Iv = "0123456789abcdef";
const std::string Secret(63, 's');

// Every variable ServerConfig reads, unset for the test unless it sets one.
struct CleanEnvironment {
    std::vector<std::unique_ptr<ScopedEnv>> vars;
    CleanEnvironment() {
        for (const char* name : {ServerConfig::PROBES_ENV, ServerConfig::SITE_URL_ENV, ServerConfig::API_BASE_ENV,
                                 ServerConfig::AES_KEY_ENV, ServerConfig::AES_IV_ENV, ServerConfig::HMAC_SECRET_ENV})
            vars.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
    }
    // Adds a further guard for a name that the constructor has already unset. The guards are kept
    // in the vector so that each setting lasts as long as the fixture.
    void set(const char* name, const std::string& value) { vars.push_back(std::make_unique<ScopedEnv>(name, value)); }
};

// A harness with a product configuration read from `json` (the repository's file when empty).
struct Fixture {
    // The order of the members matters: variables are cleared and the assets folder exists before
    // the harness starts, and the harness is destroyed before both.
    CleanEnvironment env;
    testsupport::TempDir assets;
    std::unique_ptr<Harness> h;
    explicit Fixture(const std::string& json = {}) {
        HarnessOptions o;
        // An empty text leaves the harness on its default assets. "{}" is not empty, so it gives a
        // configuration file without entries, which is a different case.
        if (!json.empty()) {
            std::filesystem::create_directories(assets.path() / "Resources");
            std::filesystem::create_directories(assets.path() / "StreamingAssets");
            std::ofstream(assets.path() / "Resources" / "Config.json") << json;
            o.assetsDir = assets.path();
        }
        h = std::make_unique<Harness>(o);
        h->scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
        h->loadScene("A");
        // Resolve() works with the single ProductConfig instance, so the component has to exist
        // before a test resolves anything.
        SceneObject::create("CONFIG_DEBUG").addComponent<ProductConfig>(json.empty() ? "ProductConfig.json" : "Config");
    }
    void writeSecrets(const std::string& json, std::filesystem::perms perms) {
        auto file = ServerConfig::SecretsFile();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        // Sets the mode explicitly, replacing what the process's default mask gave the new file,
        // so that the tests control exactly who may read it.
        std::filesystem::permissions(file, perms);
    }
    // No console line may show a secret, in either form.
    void expectNoSecretLogged() {
        for (auto& m : h->logs())
            for (const std::string& s : {Key, Iv, Secret, b64(Key), b64(Iv), b64(Secret)})
                EXPECT_EQ(m.text.find(s), std::string::npos) << m.text;
    }
};

using std::filesystem::perms;

} // namespace

TEST(ServerConfig, ByDefaultTheProbesComeFromTheProductConfigurationAndTheMakersAreUnset) {
    Fixture f;
    auto s = ServerConfig::Resolve();
    const auto& configured = ProductConfig::getInstance()->CONNECTIVITY_PROBES;
    ASSERT_EQ(configured.size(), ServerConfig::PROBE_COUNT);
    EXPECT_EQ(s.connectivityProbes, configured);
    EXPECT_EQ(s.connectivityProbes[0], ""); // the maker's: no website configured
    for (std::size_t i = 1; i < s.connectivityProbes.size(); ++i) EXPECT_FALSE(s.connectivityProbes[i].empty());
    EXPECT_EQ(s.siteUrl, "");
    EXPECT_EQ(s.apiBase, "");
    EXPECT_FALSE(s.onlineLogging);
    EXPECT_EQ(s.probeTimeout, std::chrono::milliseconds(10000));
    // Having no website, no API address and no secrets is a normal setup, so it must not produce
    // warnings.
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);
}

TEST(ServerConfig, TheEnvironmentOverridesAndTheMakersProbeIsOnTheWebsite) {
    Fixture f(R"({"SITE_URL": "https://file.example", "API_BASE": "https://api.file.example/",
                 "CONNECTIVITY_PROBES": ["", "http://b", "http://c", "http://d", "http://e", "http://f"]})");
    auto fromFile = ServerConfig::Resolve();
    // Trailing slashes are removed from both addresses, so that a path can be appended with
    // exactly one slash, as in the first probe below.
    EXPECT_EQ(fromFile.siteUrl, "https://file.example");
    EXPECT_EQ(fromFile.apiBase, "https://api.file.example");
    EXPECT_EQ(fromFile.connectivityProbes[0], "https://file.example/VERSIONS/CHECKER");
    EXPECT_EQ(fromFile.connectivityProbes[5], "http://f");

    f.env.set(ServerConfig::SITE_URL_ENV, "https://site.example/");
    f.env.set(ServerConfig::API_BASE_ENV, "https://api.example");
    f.env.set(ServerConfig::PROBES_ENV, " , http://2 ,http://3,http://4,http://5, http://6");
    auto s = ServerConfig::Resolve();
    EXPECT_EQ(s.siteUrl, "https://site.example");
    EXPECT_EQ(s.apiBase, "https://api.example");
    EXPECT_EQ(s.connectivityProbes, (std::vector<std::string>{"https://site.example/VERSIONS/CHECKER", "http://2",
                                                              "http://3", "http://4", "http://5", "http://6"}));
    // A maker's probe given in the list is kept as it is.
    f.env.set(ServerConfig::PROBES_ENV, "http://1,http://2,http://3,http://4,http://5,http://6");
    EXPECT_EQ(ServerConfig::Resolve().connectivityProbes[0], "http://1");
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);
}

TEST(ServerConfig, MalformedAddressesAreRefusedWithAWarning) {
    struct Case {
        const char* config;
        const char* env;        // KIV_SITE_URL, or null
        const char* probesEnv;  // or null
        const char* warning;
        std::size_t setProbes;  // probes that stay set
        bool siteSet;
    };
    // A wrong number of probes discards the whole list and not just the missing places. Two
    // addresses in the environment leave the six configured ones in use, while four in the
    // configuration leave none set.
    const Case cases[] = {
        {R"({"SITE_URL": "http://plain.example"})", nullptr, nullptr,
         "The product configuration's \"SITE_URL\" is not an https:// address; it is not used.", 0, false},
        {"{}", "ftp://site.example", nullptr,
         "The environment variable KIV_SITE_URL is not an https:// address; it is not used.", 0, false},
        {R"({"CONNECTIVITY_PROBES": ["http://a", "http://b", "http://c", "http://d", "http://e", "http://f"]})", nullptr,
         "http://1,http://2", "The environment variable KIV_CONNECTIVITY_PROBES holds 2 addresses instead of six; the "
                              "product configuration's probes are used.", 6, false},
        {R"({"CONNECTIVITY_PROBES": ["http://a", "http://b", "http://c", "http://d"]})", nullptr, nullptr,
         "The product configuration's \"CONNECTIVITY_PROBES\" holds 4 addresses instead of six; the probes are unset.",
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        Fixture f(c.config);
        // Set after the fixture is built, since its constructor unsets these variables.
        if (c.env) f.env.set(ServerConfig::SITE_URL_ENV, c.env);
        if (c.probesEnv) f.env.set(ServerConfig::PROBES_ENV, c.probesEnv);
        auto s = ServerConfig::Resolve();
        EXPECT_TRUE(f.h->hasLog(LogKind::Warning, c.warning));
        // Even when the probes are unset the list keeps its full length, filled with empty texts,
        // so code may index it without checking the size.
        ASSERT_EQ(s.connectivityProbes.size(), ServerConfig::PROBE_COUNT);
        std::size_t set = 0;
        for (auto& p : s.connectivityProbes) set += p.empty() ? 0 : 1;
        EXPECT_EQ(set, c.setProbes);
        EXPECT_EQ(!s.siteUrl.empty(), c.siteSet);
    }
}

TEST(ServerConfig, SecretsFromTheEnvironmentNeverLogged) {
    Fixture f;
    f.env.set(ServerConfig::AES_KEY_ENV, b64(Key));
    f.env.set(ServerConfig::AES_IV_ENV, b64(Iv));
    f.env.set(ServerConfig::HMAC_SECRET_ENV, b64(Secret));
    auto s = ServerConfig::Resolve();
    ASSERT_TRUE(s.onlineLogging);
    EXPECT_EQ(s.onlineLogging->aesKey, b64(Key));
    EXPECT_EQ(s.onlineLogging->aesIv, b64(Iv));
    EXPECT_EQ(s.onlineLogging->signatureSecret, b64(Secret));
    // 63 bytes are 21 groups of three, and each group becomes four characters: 21 * 4 = 84, with
    // no padding.
    EXPECT_EQ(b64(Secret).size(), 84u);

    struct Case {
        const char* name;
        std::string value;
    };
    // Each value breaks one rule. The key is one character too long. The bare IV has 16
    // characters, which as Base64 stand for only 12 bytes. The last has the right length of 62 + 1
    // = 63 but ends in a line break.
    const Case bad[] = {{ServerConfig::AES_KEY_ENV, b64(Key + "x")},          // 33 characters
                        {ServerConfig::AES_IV_ENV, Iv},                       // not Base64
                        {ServerConfig::HMAC_SECRET_ENV, b64(std::string(62, 's') + "\n")}}; // not printable
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        f.h->clearLogs();
        // The guard lives for one round only, so the other two variables still hold good values.
        // One bad value is therefore enough to turn online logging off altogether.
        ScopedEnv wrong(c.name, c.value);
        EXPECT_FALSE(ServerConfig::Resolve().onlineLogging);
        EXPECT_TRUE(f.h->hasLog(LogKind::Warning, std::string("The environment variable ") + c.name + " is not Base64 of"));
        // A refused value must not be quoted in the warning either, since it may be a real secret
        // with a small mistake in it.
        for (auto& m : f.h->logs()) EXPECT_EQ(m.text.find(c.value), std::string::npos);
    }
    f.expectNoSecretLogged();
}

TEST(ServerConfig, TheSecretsFileMustBeReadableByItsOwnerAlone) {
    Fixture f;
    const std::string json = R"({"KIV_LOG_AES_KEY": ")" + b64(Key) + R"(", "KIV_LOG_AES_IV": ")" + b64(Iv) +
                             R"(", "KIV_LOG_HMAC_SECRET": ")" + b64(Secret) + R"("})";
    EXPECT_EQ(ServerConfig::SecretsFile(), Paths::applicationDataFolder() / "KivWorkbook" / "online-logging.json");
    EXPECT_FALSE(ServerConfig::Resolve().onlineLogging); // no file: silently off
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);

    f.writeSecrets(json, perms::owner_read | perms::owner_write);
    auto s = ServerConfig::Resolve();
    ASSERT_TRUE(s.onlineLogging);
    EXPECT_EQ(s.onlineLogging->aesKey, b64(Key));

    // The environment wins, value by value.
    const std::string otherIv = "fedcba9876543210";
    {
        // Overrides the IV alone, while the key and the signature secret still come from the file.
        ScopedEnv iv(ServerConfig::AES_IV_ENV, b64(otherIv));
        auto mixed = ServerConfig::Resolve();
        ASSERT_TRUE(mixed.onlineLogging);
        EXPECT_EQ(mixed.onlineLogging->aesIv, b64(otherIv));
        EXPECT_EQ(mixed.onlineLogging->signatureSecret, b64(Secret));
    }

    // Each extra permission is tried alone on top of the owner's own, with valid content, so the
    // refusal can only come from the file's mode. Write access for the group is refused just as
    // read access is.
    for (auto open : {perms::group_read, perms::others_read, perms::group_write}) {
        f.h->clearLogs();
        f.writeSecrets(json, perms::owner_read | perms::owner_write | open);
        EXPECT_FALSE(ServerConfig::Resolve().onlineLogging);
        EXPECT_TRUE(f.h->hasLog(LogKind::Warning, "can be read or changed by other users; it is not used"));
    }
    f.h->clearLogs();
    // The mode is correct this time, so the warning comes from the content. It must not repeat
    // that content.
    f.writeSecrets("{ not json", perms::owner_read | perms::owner_write);
    EXPECT_FALSE(ServerConfig::Resolve().onlineLogging);
    EXPECT_TRUE(f.h->hasLog(LogKind::Warning, "is not a JSON object of texts; it is not used."));
    f.expectNoSecretLogged();
}

// Current() keeps its first result, so a variable changed later has no effect on it, whereas
// Resolve() reads the sources again at each call. Use() replaces the kept settings as a whole, and
// the given address then wins over the one in the environment.
TEST(ServerConfig, CurrentIsResolvedOnceAndCanBeReplaced) {
    Fixture f;
    EXPECT_EQ(ServerConfig::Current().siteUrl, "");
    f.env.set(ServerConfig::SITE_URL_ENV, "https://later.example");
    EXPECT_EQ(ServerConfig::Current().siteUrl, ""); // kept from the first use
    ServerSettings s;
    s.siteUrl = "https://given.example";
    ServerConfig::Use(s);
    EXPECT_EQ(ServerConfig::Current().siteUrl, "https://given.example");
}
