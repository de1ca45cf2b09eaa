/*
 * Takes one StandaloneSaveFileIO through a successful write, a write that must fail and a read of
 * unusable content. Results of writes arrive from a worker thread, so the test waits on Reports
 * before it looks at the outcome. The reports are cumulative, which ties their indexes to the
 * order of the writes.
 */
#include "data/Crypto.h"
#include "data/io/StandaloneSaveFileIO.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>

using namespace KivUtils::Data;
namespace fs = std::filesystem;

namespace {
// Waits (bounded) for the layer's report from its worker thread.
struct Reports {
    std::mutex m;
    std::condition_variable cv;
    std::vector<bool> got;
    // The condition is checked before sleeping, so a report that came early is not missed. Returns
    // false after 20 seconds.
    bool waitFor(std::size_t n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return got.size() >= n; });
    }
};
} // namespace

TEST(StandaloneSaveFileIO, WritesInTheDocumentsFolderOnAWorker) {
    setenv("KIV_SAVEFILE_KEY", "TestKey1", 1);
    platform::Harness h;
    auto config = platform::Paths::config();
    // Keeps the test out of the user's real documents folder.
    config.documentsFolder = h.dataDir() / "documents";
    platform::Paths::configure(config);

    // Declared outside the block so that it outlives the layer, whose callback refers to it.
    Reports reports;
    {
        IO::StandaloneSaveFileIO layer;
        layer.subscribeFileWriteCompelte([&](bool ok) {
            std::lock_guard lock(reports.m);
            reports.got.push_back(ok);
            reports.cv.notify_all();
        });
        EXPECT_FALSE(layer.SaveFileExists("Kiv", "doc"));
        layer.WriteFile("Kiv", "doc", "{\"v\":\"1\"}", true);
        ASSERT_TRUE(reports.waitFor(1));
        EXPECT_TRUE(reports.got[0]);
        EXPECT_TRUE(layer.SaveFileExists("Kiv", "doc"));
        EXPECT_EQ(layer.ReadFile("Kiv", "doc", true), "{\"v\":\"1\"}");
        EXPECT_TRUE(h.hasLog(platform::LogKind::Info, "Writing to " + (h.dataDir() / "documents/Kiv/doc.sav").string()));

        // A plain file takes the folder's name, so the folder cannot be created and the write
        // reports false.
        std::ofstream(h.dataDir() / "documents" / "blocked") << "a file where the folder should be";
        layer.WriteFile("blocked", "doc", "{}", true);
        ASSERT_TRUE(reports.waitFor(2));
        EXPECT_FALSE(reports.got[1]);

        // Encrypted twice, so one decryption succeeds but yields ciphertext instead of JSON, and
        // the parsing step fails.
        std::ofstream(h.dataDir() / "documents/Kiv/doc.sav", std::ios::trunc) << Crypto("TestKey1").Encrypt(Crypto("TestKey1").Encrypt("nope"));
        try {
            layer.ReadFile("Kiv", "doc", true);
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Cpuld not parse data");
        }
    }
    unsetenv("KIV_SAVEFILE_KEY");
}
