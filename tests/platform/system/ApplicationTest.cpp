/*
 * Exercises the static calls of Application: which addresses may be opened, and how quality level,
 * online services, screen size and crash metadata change. Several names serve as both setter and
 * getter: with arguments they write, without they read. Apart from the address table, the tests
 * create a Harness first, which collects the log they search and advances the frames that the
 * online services need to finish.
 */
#include "system/Application.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Application, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.org/page?x=1", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},        // a space would split the argument
        {"https://example.org/\n--help", false},   // control characters
        {"--help", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    for (auto& c : cases) EXPECT_EQ(Application::isOpenableURL(c.url), c.openable) << c.url;
}

TEST(Application, RefusedAddressIsLoggedAndNotLaunched) {
    Harness h;
    EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
    // The warning quotes the refused address, so the log shows which call was turned down.
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Refused to open the address 'file:///etc/passwd'"));
}

TEST(Application, QualityLevelIsClampedAndAnnounced) {
    Harness h;
    std::vector<int> seen;
    Application::qualityChanged().subscribe([&](int q) { seen.push_back(q); });
    int last = int(Application::qualityNames().size()) - 1;
    Application::qualityLevel(99);
    EXPECT_EQ(Application::qualityLevel(), last);
    Application::qualityLevel(-5);
    EXPECT_EQ(Application::qualityLevel(), 0);
    Application::qualityLevel(0); // unchanged: no announcement
    // Three calls give two entries, and the listener gets the clamped value: 99 arrives as the
    // last index, -5 as 0. The first entry also needs a starting level below the last one, since
    // an unchanged level is not announced.
    EXPECT_EQ(seen, (std::vector<int>{last, 0}));
}

TEST(Application, OnlineServicesCompleteOnALaterFrame) {
    Harness h;
    std::vector<OnlineServicesState> states;
    // Subscribed before initialization starts, because the change to Initializing is already
    // visible when that call returns.
    Application::onlineServicesChanged().subscribe([&](OnlineServicesState s) { states.push_back(s); });
    EXPECT_EQ(Application::onlineServicesState(), OnlineServicesState::Uninitialized);
    Application::initializeOnlineServices();
    EXPECT_EQ(Application::onlineServicesState(), OnlineServicesState::Initializing);
    Application::initializeOnlineServices(); // a second call changes nothing
    h.step(3);
    EXPECT_EQ(Application::onlineServicesState(), OnlineServicesState::Initialized);
    // A second call that restarted the work would leave extra entries in this list.
    EXPECT_EQ(states, (std::vector<OnlineServicesState>{OnlineServicesState::Initializing, OnlineServicesState::Initialized}));
}

TEST(Application, HeadlessScreenHasFixedValuesAndWholeSafeArea) {
    HarnessOptions o;
    o.width = 800;
    o.height = 600;
    Harness h(o);
    EXPECT_EQ(Application::screenWidth(), 800);
    EXPECT_EQ(Application::screenHeight(), 600);
    EXPECT_EQ(Application::safeArea(), (Rect{0, 0, 800, 600}));
    Application::setResolution(1024, 768, true);
    EXPECT_EQ(Application::screenWidth(), 1024);
    EXPECT_TRUE(Application::fullScreen());
    // A zero size throws, unlike an out-of-range quality level, which is clamped.
    EXPECT_THROW(Application::setResolution(0, 768, false), std::invalid_argument);
}

TEST(Application, CrashMetadataIsKeptAndLogged) {
    Harness h;
    Application::crashMetadata("scene", "Interface");
    Application::crashMetadata("scene", "VideoPlayer");
    // Writing a key again replaces its value.
    EXPECT_EQ(Application::crashMetadata().at("scene"), "VideoPlayer");
    EXPECT_TRUE(h.hasLog("Crash report metadata: scene = VideoPlayer"));
}
