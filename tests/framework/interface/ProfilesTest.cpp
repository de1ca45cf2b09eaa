// Who is playing: the default profile until a name is chosen, names that can and cannot be
// profiles, the same child found again whatever the letter case or diacritics, the list and
// the current profile kept across runs in the preferences store, and the panel.

#include "interface/profiles/Profiles.h"
#include "HomeFixture.h"
#include "interface/ui/ProfilesCanvas.h"
#include "io/Preferences.h"
#include "ui/EventSystem.h"
#include "ui/InputField.h"
#include "ui/LayoutGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace home_test;
using KivUtils::Interface::Profile;
using KivUtils::Interface::Profiles;
using KivUtils::Interface::UI::ProfilesCanvas;
using ::testing::ElementsAre;

namespace {

// Drops the ids, so that a test can compare names, their order and their count in one match.
std::vector<std::string> names(const std::vector<Profile>& profiles) {
    std::vector<std::string> out;
    for (const auto& p : profiles)
        out.push_back(p.name);
    return out;
}

} // namespace

TEST(Profiles, TheDefaultProfilePlaysUntilANameIsChosen) {
    Harness h;
    // The id is the name in lower case without diacritics: "Jucător" becomes "jucator".
    EXPECT_EQ(Profiles::current(), (Profile{"Jucător", "jucator"}));
    // The default profile is not part of the list, and asking for the current one writes nothing
    // to the store.
    EXPECT_TRUE(Profiles::all().empty());
    EXPECT_FALSE(Preferences::instance().hasKey(Profiles::CURRENT_KEY));
}

TEST(Profiles, ChoosingMakesTheProfileCurrentAndAFileSafeIdFromTheName) {
    Harness h;
    std::vector<Profile> changes;
    Profiles::changed().subscribe([&](const Profile& p) { changes.push_back(p); });
    // Outer spaces are trimmed and the three inner ones become one. The id then turns the space
    // into an underscore and Ș into s, and keeps the hyphen.
    auto chosen = Profiles::choose("  Ana   Maria-Ștefania ");
    ASSERT_TRUE(chosen) << chosen.error();
    EXPECT_EQ(*chosen, (Profile{"Ana Maria-Ștefania", "ana_maria-stefania"}));
    EXPECT_EQ(Profiles::current(), *chosen);
    // One choice raises exactly one event, and it carries the cleaned name and id, not the text as
    // typed.
    EXPECT_THAT(changes, ElementsAre(*chosen));
    // The child's name stays out of the log.
    for (const auto& line : h.logs())
        EXPECT_EQ(line.text.find("Ana"), std::string::npos) << line.text;
}

TEST(Profiles, TheSameNameWhateverItsCaseOrDiacriticsIsTheSameChild) {
    Harness h;
    ASSERT_TRUE(Profiles::choose("Ștefan"));
    ASSERT_TRUE(Profiles::choose("Ioana"));
    auto again = Profiles::choose("stefan");
    ASSERT_TRUE(again);
    // The spelling first given is kept; typing "stefan" later finds the profile but does not
    // rename it. Choosing it again does not move it in the list either.
    EXPECT_EQ(again->name, "Ștefan");
    EXPECT_THAT(names(Profiles::all()), ElementsAre("Ștefan", "Ioana"));
    // Typing the default profile's name goes back to it without listing it.
    ASSERT_TRUE(Profiles::choose("jucator"));
    EXPECT_EQ(Profiles::current(), Profiles::defaultProfile());
    EXPECT_EQ(Profiles::all().size(), 2u);
}

TEST(Profiles, ANameThatCannotBeAProfileIsExplainedAndChangesNothing) {
    Harness h;
    // A profile is chosen first, so that the checks at the end can show that the refused names
    // replaced and added nothing.
    ASSERT_TRUE(Profiles::choose("Mihai"));
    // Blank text gets its own message. Slashes, dots and Cyrillic letters are refused, not
    // stripped. The last row has 21 characters, one over the limit. Length is counted in
    // characters and not bytes: the name accepted at the end takes 26 bytes in UTF-8.
    const std::vector<std::pair<std::string, std::string>> table{
        {"", "Scrie numele tău."},
        {"   ", "Scrie numele tău."},
        {"Ana/../../etc", "Numele poate avea doar litere, cifre, spații și cratimă."},
        {"Ana.Maria", "Numele poate avea doar litere, cifre, spații și cratimă."},
        {"Зоя", "Numele poate avea doar litere, cifre, spații și cratimă."},
        {"Alexandra Maria Ioana", "Numele poate avea cel mult 20 de litere."},
    };
    for (const auto& [name, reason] : table) {
        auto result = Profiles::choose(name);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.error(), reason) << name;
    }
    EXPECT_EQ(Profiles::current().name, "Mihai");
    EXPECT_THAT(names(Profiles::all()), ElementsAre("Mihai"));
    // Twenty letters with diacritics are still twenty letters.
    EXPECT_TRUE(Profiles::choose("Ștefănescu Țărănuță"));
}

TEST(Profiles, AtMostTwelveProfilesAndTheOnesMadeCanStillBeChosen) {
    Harness h;
    // Makes "Copil 0" to "Copil 11". The default profile does not take one of the twelve places.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Profiles::choose("Copil " + std::to_string(i)));
    auto thirteenth = Profiles::choose("Copil nou");
    EXPECT_FALSE(thirteenth);
    EXPECT_EQ(thirteenth.error(), "Sunt deja 12 jucători. Alege un nume din listă.");
    // An existing profile is looked for before the limit applies, so a full list still lets its
    // own names be chosen, in any letter case.
    EXPECT_TRUE(Profiles::choose("copil 3"));
    EXPECT_EQ(Profiles::current().name, "Copil 3");
}

TEST(Profiles, AreRememberedByThePreferencesStoreAcrossRuns) {
    std::filesystem::path data;
    {
        // This harness only lends a place for the data folder. Each block below it is one run, and
        // its harness ends with the block.
        Harness first;
        data = first.dataDir() / "kept";
        std::filesystem::create_directories(data);
    }
    {
        HarnessOptions o;
        o.dataDir = data;
        Harness run(o);
        ASSERT_TRUE(Profiles::choose("Radu"));
        ASSERT_TRUE(Profiles::choose("Elena"));
        // Saved while this harness is still alive, so that the next run finds both names in the
        // folder.
        Preferences::instance().save();
    }
    {
        HarnessOptions o;
        o.dataDir = data;
        Harness run(o);
        // Nothing is chosen in this run: the current profile and the order of the list come from
        // the stored data alone.
        EXPECT_EQ(Profiles::current().name, "Elena");
        EXPECT_THAT(names(Profiles::all()), ElementsAre("Radu", "Elena"));
    }
    // The test made this folder itself, so it removes it too.
    std::filesystem::remove_all(data);
}

TEST(Profiles, AnEditedStoreIsReadForWhatItHoldsThatIsValid) {
    Harness h;
    auto& prefs = Preferences::instance();
    // Entries are judged one by one: "../x" is not a valid name, 3 is not text, and "ANA" has the
    // same id as "Ana", so only the first of the two stays.
    prefs.setString(Profiles::LIST_KEY, R"(["Ana", "../x", 3, "ANA", "Dan"])");
    prefs.setString(Profiles::CURRENT_KEY, "a/b");
    EXPECT_THAT(names(Profiles::all()), ElementsAre("Ana", "Dan"));
    // A stored current name that is not valid falls back to the default profile instead of
    // failing.
    EXPECT_EQ(Profiles::current(), Profiles::defaultProfile());
    // Text that cannot be parsed gives an empty list and a warning. The new value shows at once,
    // so the list is read from the store and not from an earlier result.
    prefs.setString(Profiles::LIST_KEY, "not json");
    EXPECT_TRUE(Profiles::all().empty());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "The stored list of profiles"));
}

namespace {

struct PanelFixture : HomeFixture {
    ProfilesCanvas* panel = nullptr;
    // How often the panel has reported its closing.
    int closed = 0;
    PanelFixture() {
        open();
        panel = &makeProfiles();
        // The handler writes to this fixture through its pointer, so the fixture must stay in
        // place while the panel can close.
        panel->ElementClosed.subscribe([this](auto&) { ++closed; });
    }
    // Reads the children anew on each call, in list order. Activating the panel remakes the list,
    // so buttons fetched earlier should not be used after that.
    std::vector<Button*> picks() {
        std::vector<Button*> out;
        auto& list = panel->ProfileList->sceneObject();
        for (std::size_t i = 0; i < list.childCount(); ++i)
            out.push_back(list.child(i).getComponent<Button>());
        return out;
    }
};

} // namespace

TEST(ProfilesCanvas, ATypedNameAndReturnChooseItAndClose) {
    PanelFixture f;
    f.panel->Activate();
    f.h.step();
    EXPECT_EQ(f.panel->CurrentLabel->text(), "Acum se joacă: Jucător");
    EXPECT_FALSE(f.panel->ListHint->activeInHierarchy());
    // The field takes the typing at once.
    EXPECT_TRUE(f.panel->NameField->isFocused());
    // The test does not click the field first: the text gets there only because activation gave
    // the field the focus.
    f.h.typeText("Ilinca");
    f.h.step();
    // Return does the work of the OK button: it chooses the name and closes the panel, which is
    // reported once.
    f.h.pressKey(KeyCode::Return);
    EXPECT_EQ(Profiles::current().name, "Ilinca");
    EXPECT_FALSE(f.shown(*f.panel));
    EXPECT_EQ(f.closed, 1);
}

TEST(ProfilesCanvas, ABadNameIsExplainedOnThePanelWhichStaysOpen) {
    PanelFixture f;
    f.panel->Activate();
    f.h.step();
    f.h.typeText("Ana#1");
    f.h.step();
    // Goes through the button, where the test above uses Return. The refused name leaves the
    // default profile current.
    f.click(*f.panel->OkButton);
    EXPECT_TRUE(f.shown(*f.panel));
    EXPECT_TRUE(f.shown(*f.panel->ErrorLabel));
    EXPECT_EQ(f.panel->ErrorLabel->text(), "Numele poate avea doar litere, cifre, spații și cratimă.");
    EXPECT_EQ(Profiles::current(), Profiles::defaultProfile());
    // Opened again, the panel starts clean.
    f.panel->closeMe();
    f.panel->Activate();
    // Both the message and the rejected text are gone, so the next child does not see what was
    // typed before.
    EXPECT_FALSE(f.shown(*f.panel->ErrorLabel));
    EXPECT_EQ(f.panel->NameField->text(), "");
}

TEST(ProfilesCanvas, ListsTheNamesMadeBeforeAndAPickChoosesOne) {
    PanelFixture f;
    // Chosen before the panel is activated, since the list is filled on activation. "Maria" is
    // current afterwards, so picking "Vlad" makes a change that can be seen.
    ASSERT_TRUE(Profiles::choose("Vlad"));
    ASSERT_TRUE(Profiles::choose("Maria"));
    f.panel->Activate();
    f.h.step();
    auto picks = f.picks();
    // Asserted because the buttons are indexed below.
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(ui::buttonLabel(*picks[0])->text(), "Vlad");
    EXPECT_EQ(picks[0]->sceneObject().name(), "Pick");
    EXPECT_TRUE(f.panel->ListHint->activeInHierarchy());
    f.click(*picks[0]);
    EXPECT_EQ(Profiles::current().name, "Vlad");
    EXPECT_FALSE(f.shown(*f.panel));
    // Activated again, the list is made afresh, not added to.
    f.panel->Activate();
    // Two again and not four: the old buttons are gone when the list is remade.
    EXPECT_EQ(f.picks().size(), 2u);
}
