/*
 * Runs file requests that fetch a source, named by relative path, absolute path, file URL or HTTP
 * URL, into a target file. Each request starts working when it is constructed; the test polls it
 * until it is done and then reads its outcome, error text and byte count. The fixture supplies the
 * folders and sample files, and local servers play the remote side. Much of the checking is about
 * what a failed request leaves at the target.
 */
#include "io/FileRequest.h"

#include "IoFixture.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using platform::FileRequest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The 20 seconds exceed the 10 that most requests here are given, so a slow one ends with its own
// time-out error first. False means that the request never finished, not that it failed.
bool waitUntilDone(const FileRequest& request) {
    auto until = std::chrono::steady_clock::now() + 20s;
    while (!request.done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class FileRequestTest : public iotest::IoFixture {
protected:
    FileRequestTest() {
        // 3145731 bytes in all. The different ending shows up a copy that loses its last, partly
        // filled block.
        movie = std::string(3 << 20, 'm') + "end"; // more than one copy block
        write(streaming() / "logo.mp4", movie);
        write(streaming() / "Movies/intro file.mp4", "intro");
        // This file really exists, so a refused request for it cannot be mistaken for a missing
        // file.
        write(tmp() / "outside.mp4", "outside");
    }
    // The folder is not made here: tests that expect a file must create it first, because a
    // request does not create missing folders.
    fs::path target() const { return tmp() / "data" / "kiv_tmp.mp4"; }

    std::string movie;
};

TEST_F(FileRequestTest, CopiesStreamingAssetsByNamePathOrFileUrl) {
    fs::create_directories(target().parent_path());
    std::string sources[] = {
        "logo.mp4",
        (streaming() / "logo.mp4").string(),
        "file://" + (streaming() / "logo.mp4").string(),
        "file://localhost" + (streaming() / "logo.mp4").string(),
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source);
        FileRequest request(source, target(), 10s);
        ASSERT_TRUE(waitUntilDone(request));
        ASSERT_TRUE(request.succeeded()) << request.error();
        EXPECT_TRUE(request.error().empty());
        EXPECT_EQ(request.bytesWritten(), movie.size());
        EXPECT_EQ(read(target()), movie);
    }
    // %20 has to be decoded to find the name with the space. The target still holds the 3 MB
    // movie, so reading back exactly "intro" also shows that nothing of the longer file remains.
    FileRequest encoded("file://" + (streaming() / "Movies").string() + "/intro%20file.mp4", target(), 10s);
    ASSERT_TRUE(waitUntilDone(encoded));
    ASSERT_TRUE(encoded.succeeded()) << encoded.error();
    EXPECT_EQ(read(target()), "intro");
}

TEST_F(FileRequestTest, RefusesSourcesOutsideTheStreamingAssets) {
    fs::create_directories(target().parent_path());
    // Content that is already there shows whether the target is opened before the source has been
    // checked.
    write(target(), "older content stays");
    // The escape is tried as a relative path, an absolute path, a file URL and with encoded dots:
    // %2e%2e turns into ".." on decoding, so a check on the raw text would miss it. The last row
    // names a foreign host.
    std::string sources[] = {
        "../outside.mp4",
        (tmp() / "outside.mp4").string(),
        "file://" + (tmp() / "outside.mp4").string(),
        "file://" + (streaming()).string() + "/%2e%2e/outside.mp4",
        "file://otherhost/x.mp4",
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source);
        FileRequest request(source, target(), 10s);
        ASSERT_TRUE(waitUntilDone(request));
        EXPECT_FALSE(request.succeeded());
        EXPECT_FALSE(request.error().empty());
        EXPECT_EQ(read(target()), "older content stays"); // never touched
    }
}

// The target does not exist beforehand, so an empty file left by opening it too early would be
// noticed.
TEST_F(FileRequestTest, MissingSourceFailsAndLeavesNoFile) {
    fs::create_directories(target().parent_path());
    FileRequest request("missing.mp4", target(), 10s);
    ASSERT_TRUE(waitUntilDone(request));
    EXPECT_FALSE(request.succeeded());
    EXPECT_NE(request.error().find("No such file or directory"), std::string::npos) << request.error();
    EXPECT_FALSE(fs::exists(target()));
}

TEST_F(FileRequestTest, UnwritableDestinationFails) {
    FileRequest request("logo.mp4", tmp() / "no-folder" / "x.mp4", 10s);
    ASSERT_TRUE(waitUntilDone(request));
    EXPECT_FALSE(request.succeeded());
    EXPECT_NE(request.error().find("Could not create"), std::string::npos) << request.error();
}

TEST_F(FileRequestTest, DownloadsOverHttpAndRefusesErrorStatuses) {
    iotest::LoopbackServer server;
    // The handler reads movie through this, which works because the server is local to the test
    // and goes before the fixture does.
    server.server().Get("/logo.mp4", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(movie, "video/mp4");
    });
    server.server().Get("/gone.mp4", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.start();
    fs::create_directories(target().parent_path());

    FileRequest ok(server.url("/logo.mp4"), target(), 10s);
    ASSERT_TRUE(waitUntilDone(ok));
    ASSERT_TRUE(ok.succeeded()) << ok.error();
    EXPECT_EQ(ok.bytesWritten(), movie.size());
    EXPECT_EQ(read(target()), movie);

    // The target still holds the movie from the download above. Its absence afterwards shows that
    // a failed download removes an earlier file, unlike a refused source, which leaves it alone.
    FileRequest gone(server.url("/gone.mp4"), target(), 10s);
    ASSERT_TRUE(waitUntilDone(gone));
    EXPECT_FALSE(gone.succeeded());
    EXPECT_TRUE(gone.error().starts_with("HTTP/1.1 404")) << gone.error();
    EXPECT_EQ(gone.bytesWritten(), 0u);
    EXPECT_FALSE(fs::exists(target())); // the error page never lands in the file
}

TEST_F(FileRequestTest, StalledDownloadTimesOutAndCanBeAbandoned) {
    iotest::StalledListener stalled;
    fs::create_directories(target().parent_path());
    // The listener never answers, so the 300 ms limit is what ends this request.
    FileRequest timed(stalled.url("/logo.mp4"), target(), 300ms);
    ASSERT_TRUE(waitUntilDone(timed));
    EXPECT_FALSE(timed.succeeded());
    EXPECT_NE(timed.error().find("timed out"), std::string::npos) << timed.error();

    // As in the HTTP tests, 0ms sets no time-out, so the error must come from the cancel.
    FileRequest cancelled(stalled.url("/logo.mp4"), target(), 0ms);
    cancelled.cancel();
    ASSERT_TRUE(waitUntilDone(cancelled));
    EXPECT_EQ(cancelled.error(), "Request aborted");
    EXPECT_FALSE(fs::exists(target()));
    { FileRequest abandoned(stalled.url("/logo.mp4"), target(), 0ms); } // destroying it cancels and returns
}

} // namespace
