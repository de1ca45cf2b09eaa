/*
 * Exercises temporary files (naming, writing, cleaning, extraction from packaged assets) and a
 * small key-value store, and judges them by the real files they leave in the harness's data
 * folder. The fixture builds a harness for each test, lists the files whose names begin with the
 * temp prefix, and can occupy a name so that its deletion fails. The failure paths matter as much
 * as the good ones: the tests pin the exact exception texts, the logged errors and what is left on
 * disk afterwards. The space query is set through the class, not through a fixture member, so the
 * test that replaces it must put it back.
 */
#include "data/io/AndroidSecondaryStorage.h"
#include "data/io/IOUtility.h"
#include "core/Component.h"
#include "core/SceneObject.h"
#include "io/Base64.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace KivUtils::Data::IO;
using platform::LogKind;
namespace fs = std::filesystem;

namespace {

struct Host : platform::Component {};

class IOUtilityTest : public ::testing::Test {
protected:
    // Ends in a slash because the results are compared as plain strings, and GetTempFolder()
    // returns its path with one.
    std::string folder() { return h.dataDir().string() + "/"; }
    // The sort is needed because directory_iterator gives no fixed order. rfind(prefix, 0) == 0 is
    // a starts-with test, so a name with the prefix further in is not counted.
    std::vector<std::string> tempNames() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(h.dataDir()))
            if (e.path().filename().string().rfind("kiv_tmp", 0) == 0) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A folder with content cannot be deleted as a file: it stands in for a locked file.
    void lock(const std::string& name) { fs::create_directories(h.dataDir() / name / "inside"); }

    platform::Harness h;
};

} // namespace

TEST_F(IOUtilityTest, TempFileNames) {
    EXPECT_EQ(IOUtility::GetTempFolder(), folder());
    // With or without leading dots, the extension gives the same name with a single dot.
    for (const char* ext : {"mp4", ".mp4", "..mp4"}) EXPECT_EQ(IOUtility::GetTempFile(ext), folder() + "kiv_tmp.mp4");

    std::ofstream(h.dataDir() / "kiv_tmp.mp4") << "old";
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), folder() + "kiv_tmp.mp4");
    EXPECT_FALSE(fs::exists(h.dataDir() / "kiv_tmp.mp4")); // the old one went

    lock("kiv_tmp.mp4");
    // Logs are cleared here so that the count below covers only the one call that meets the
    // occupied name.
    h.clearLogs();
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), folder() + "kiv_tmp0+.mp4");
    EXPECT_EQ(h.countLogs(LogKind::Error), 1);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Could not delete old temp...."));

    // Occupies kiv_tmp0+ up to the last alternative. Together with the locked kiv_tmp.mp4 no name
    // is left, so GetTempFile returns nullopt, which WriteToTempFile reports as an IOError.
    for (int n = 0; n < IOUtility::MAX_ALTERNATIVES; ++n) lock("kiv_tmp" + std::to_string(n) + "+.mp4");
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), std::nullopt);
    std::vector<std::uint8_t> bytes{1, 2, 3};
    try {
        IOUtility::WriteToTempFile(bytes, "mp4");
        FAIL();
    } catch (const IOError& e) {
        EXPECT_STREQ(e.what(), "Could not delete old temp file or use new one withing reason!");
    }
}

TEST_F(IOUtilityTest, WritesCheckTheFreeSpace) {
    std::vector<std::uint8_t> bytes(100, 7);
    struct Case {
        std::int64_t space;
        bool written;
    } cases[] = {{99, false}, {100, true}, {IOUtility::UNKNOWN_SPACE, true}};
    // The payload is 100 bytes: 99 free bytes are refused, exactly 100 are enough, and an unknown
    // amount does not block the write.
    for (auto& c : cases) {
        IOUtility::setSpaceQuery([&](const std::string&) { return c.space; });
        if (c.written) {
            auto path = IOUtility::WriteToTempFile(bytes, ".bin");
            EXPECT_EQ(path, folder() + "kiv_tmp.bin");
            EXPECT_EQ(platform::readBinaryFile(path).value(), bytes);
        } else {
            try {
                IOUtility::WriteToTempFile(bytes, ".bin");
                FAIL();
            } catch (const IOError& e) {
                EXPECT_STREQ(e.what(), "Not enough space on device!");
            }
            // The refused case runs first, before a written case has left its file, so an empty
            // list shows that this call created nothing.
            EXPECT_TRUE(tempNames().empty()); // nothing half-written
        }
    }
    // Removes the lambda before the next checks ask for real values; it holds a reference to a
    // loop variable that no longer exists.
    IOUtility::setSpaceQuery(nullptr);
    EXPECT_GT(IOUtility::GetAvailableSpace(), 0);
    EXPECT_EQ(IOUtility::GetAvailableSpace(h.dataDir().string() + "/missing/folder"), IOUtility::UNKNOWN_SPACE);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "StatFs failed: "));
}

TEST_F(IOUtilityTest, StreamsAreCopiedFromTheirStart) {
    // Two full buffers plus 5 bytes force a last, partly filled read. The stream is then moved to
    // position 10, so the copy equals the whole text only if the writer rewinds first.
    std::string big(IOUtility::COPY_BUFFER_SIZE * 2 + 5, 'x');
    big[0] = 'a';
    std::istringstream stream(big);
    stream.seekg(10);
    auto path = IOUtility::WriteToTempFile(&stream, 0, "dat");
    EXPECT_EQ(platform::readTextFile(path).value(), big);
    EXPECT_THROW(IOUtility::WriteToTempFile(nullptr, 0, "dat"), std::invalid_argument);
}

TEST_F(IOUtilityTest, CleanTempFiles) {
    EXPECT_TRUE(IOUtility::CleanTempFiles(true)); // nothing there
    std::ofstream(h.dataDir() / "kiv_tmp.mp4") << "";
    std::ofstream(h.dataDir() / "kiv_tmp3+.mp4") << "";
    std::ofstream(h.dataDir() / "keep.mp4") << "";
    // With false the call reports success but both temp files stay, as the count of 2 shows.
    EXPECT_TRUE(IOUtility::CleanTempFiles(false));
    EXPECT_EQ(tempNames().size(), 2u);
    lock("kiv_tmp7+.mp4");
    // One file that cannot be deleted makes the result false but does not stop the cleaning: the
    // other two temp files go, and keep.mp4 stays because it lacks the prefix.
    EXPECT_FALSE(IOUtility::CleanTempFiles(true));
    EXPECT_EQ(tempNames(), std::vector<std::string>{"kiv_tmp7+.mp4"});
    EXPECT_TRUE(fs::exists(h.dataDir() / "keep.mp4"));
}

TEST_F(IOUtilityTest, ExtractionOfPackagedFiles) {
    auto& host = platform::SceneObject::create("host").addComponent<Host>();
    std::ofstream(h.dataDir() / "kiv_tmp.txt") << "from an earlier extraction";

    auto failed = std::make_shared<StreamingAssetsLoadResult>();
    host.startRoutine(IOUtility::GetRawFileFromStreamingAsset("no/such/asset.mp4", failed));
    // The old kiv_tmp.txt makes the list non-empty at the start, so the loop steps frames until
    // the temp files are gone, or gives up after 600.
    for (int i = 0; i < 600 && !failed->FileName && tempNames().size() > 0; ++i) h.step();
    EXPECT_FALSE(failed->Success);
    EXPECT_FALSE(failed->FileName);
    EXPECT_TRUE(tempNames().empty()); // every temporary file went, the earlier one too

    std::string asset;
    // Takes whichever regular file the iterator finds first, as a path relative to the assets
    // folder, so the test depends on no particular asset but needs at least one.
    for (auto& e : fs::recursive_directory_iterator(platform::Paths::streamingAssetsFolder()))
        if (e.is_regular_file()) {
            asset = fs::relative(e.path(), platform::Paths::streamingAssetsFolder()).string();
            break;
        }
    ASSERT_FALSE(asset.empty());
    auto ok = std::make_shared<StreamingAssetsLoadResult>();
    host.startRoutine(IOUtility::GetRawFileFromStreamingAsset(asset, ok));
    for (int i = 0; i < 6000 && !ok->Success; ++i) h.step();
    // Must be an ASSERT: FileName is dereferenced below, which is valid only once the extraction
    // has succeeded.
    ASSERT_TRUE(ok->Success);
    EXPECT_EQ(platform::readBinaryFile(*ok->FileName).value(),
              platform::readBinaryFile(platform::Paths::streamingAssetsFolder() / asset).value());
    EXPECT_TRUE(h.hasLog(LogKind::Info, "Extracted " + asset + " to " + *ok->FileName));
}

TEST_F(IOUtilityTest, SecondaryStorage) {
    // The space becomes an underscore in the file name, so "my key" and "my_key" reach the same
    // entry. The file holds the Base64 of the value's bytes, which keeps non-ASCII text intact.
    AndroidSecondaryStorage::SetKey("my key", "valoare ăî");
    EXPECT_EQ(platform::readTextFile(h.dataDir() / "my_key").value(), platform::base64Encode(platform::asBytes("valoare ăî")));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("my key", "none"), "valoare ăî");
    EXPECT_TRUE(AndroidSecondaryStorage::Exists("my_key"));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("other", "none"), "none");

    std::ofstream(h.dataDir() / "broken") << "***";
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("broken", "none"), "none");
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Failed to decode Base64 content from "));

    // Underscore and hyphen count as alphanumeric here, while the empty text and non-ASCII letters
    // do not. A space fails this check although SetKey accepts it inside a key, since it is
    // replaced there.
    struct Case {
        const char* input;
        bool alphanumeric;
    } cases[] = {{"abc_09-Z", true}, {"a b", false}, {"", false}, {"ă", false}, {"../x", false}};
    for (auto& c : cases) EXPECT_EQ(AndroidSecondaryStorage::IsAlphanumeric(c.input), c.alphanumeric) << c.input;
    try {
        // The message quotes '../x' without the outer spaces, so the key is trimmed before it is
        // checked.
        AndroidSecondaryStorage::SetKey(" ../x ", "v");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The key name '../x' contains non-alphanumeric characters. It must only contain A-Z, "
                               "a-z, 0-9.");
    }
    EXPECT_THROW(AndroidSecondaryStorage::Exists("a/b"), std::invalid_argument);
}
