/*
 * Keeps the players' names and the current name in the preferences store and derives each id from
 * its name whenever it is needed. Nothing is held in memory between calls: all(), current() and
 * choose() read the stored list afresh. Names from input or storage go through nameProblem(), so
 * choose() refuses a bad one and reading skips it. choose() writes the list only for a new
 * profile, then stores the current name, and raises the shared changed event last.
 */
#include "interface/profiles/Profiles.h"

#include "common/StaticSlot.h"
#include "common/StringUtils.h"
#include "core/Log.h"
#include "io/Json.h"
#include "io/Preferences.h"
#include "system/TextNormalize.h"

#include <algorithm>
#include <cctype>

namespace KivUtils::Interface {

using namespace platform;

namespace {

struct ProfilesStatics {
    Event<const Profile&> changed;
};
ProfilesStatics& statics() {
    return Common::staticSlot<ProfilesStatics>();
}

// Blanks trimmed and runs of them made one space.
std::string tidy(std::string_view name) {
    std::string out;
    bool blank = false;
    for (char c : Common::StringUtils::trim(name)) {
        const bool isBlank = c == ' ' || c == '\t';
        if (isBlank && blank) continue;
        out.push_back(isBlank ? ' ' : c);
        blank = isBlank;
    }
    return out;
}

// Counts code points by leaving out UTF-8 continuation bytes (10xxxxxx): "Jucător" has 8 bytes but
// gives 7.
std::size_t letters(std::string_view utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<Profile> readList() {
    std::vector<Profile> list;
    const std::string text = Preferences::instance().getString(Profiles::LIST_KEY);
    if (text.empty()) return list;
    auto doc = Json::parse(text);
    if (!doc || !doc->isArray()) {
        Console::logWarning(std::string("The stored list of profiles (") + Profiles::LIST_KEY +
                            ") cannot be read; it starts again empty.");
        return list;
    }
    for (const Json& item : doc->items()) {
        if (!item.isString() || !Profiles::nameProblem(item.asString()).empty()) continue;
        Profile p{tidy(item.asString()), Profiles::idFor(item.asString())};
        // Entries are unique by id and the first one wins: of "Ana" and "ANA", both "ana", the
        // earlier spelling stays.
        if (std::none_of(list.begin(), list.end(), [&](const Profile& q) { return q.id == p.id; }))
            list.push_back(p);
    }
    return list;
}

void writeList(const std::vector<Profile>& list) {
    Json names = Json::array();
    for (const auto& p : list)
        names.push(p.name);
    Preferences::instance().setString(Profiles::LIST_KEY, names.dump());
}

} // namespace

Profile Profiles::defaultProfile() {
    return {DEFAULT_NAME, idFor(DEFAULT_NAME)};
}

std::string Profiles::nameProblem(std::string_view raw) {
    const std::string name = tidy(raw);
    if (name.empty()) return "Scrie numele tău.";
    if (letters(name) > MAX_NAME_LETTERS)
        return "Numele poate avea cel mult " + std::to_string(MAX_NAME_LETTERS) + " de litere.";
    // Accents go first, so letters such as "ă" are judged as plain ASCII; whatever is still
    // outside ASCII afterwards is refused.
    const std::string plain = TextNormalize::removeAccents(name);
    const bool allowed = std::all_of(plain.begin(), plain.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == ' ' || c == '-');
    });
    if (!allowed) return "Numele poate avea doar litere, cifre, spații și cratimă.";
    return {};
}

std::string Profiles::idFor(std::string_view name) {
    // Tidying comes first so that a run of blanks gives a single '_': "Ana  Maria" and "ana maria"
    // share one id.
    std::string id = TextNormalize::removeAccents(tidy(name));
    for (char& c : id)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

std::vector<Profile> Profiles::all() {
    return readList();
}

Profile Profiles::current() {
    const std::string stored = Preferences::instance().getString(CURRENT_KEY);
    if (stored.empty() || !nameProblem(stored).empty()) return defaultProfile();
    const std::string id = idFor(stored);
    for (const auto& p : readList())
        if (p.id == id) return p;
    // A valid name that is not in the list still plays. This is the normal case for the default
    // name, which choose() makes current without listing it.
    return {tidy(stored), id};
}

Result<Profile> Profiles::choose(std::string_view name) {
    if (std::string problem = nameProblem(name); !problem.empty()) return Failure{problem};
    const std::string id = idFor(name);
    auto list = readList();
    auto found = std::find_if(list.begin(), list.end(), [&](const Profile& p) { return p.id == id; });
    Profile chosen;
    if (found != list.end()) {
        // The stored spelling is kept: choosing "ana" when "Ana" is listed gives "Ana".
        chosen = *found;
    } else if (id == defaultProfile().id) {
        // The default profile takes no place in the list, so it can be chosen even when the list
        // is full.
        chosen = defaultProfile();
    } else {
        if (list.size() >= MAX_PROFILES)
            return Failure{"Sunt deja " + std::to_string(MAX_PROFILES) +
                           " jucători. Alege un nume din listă."};
        chosen = {tidy(name), id};
        list.push_back(chosen);
        writeList(list);
    }
    auto& prefs = Preferences::instance();
    // The name is stored, not the id; current() derives the id again from it.
    prefs.setString(CURRENT_KEY, chosen.name);
    prefs.save();
    // A child's name stays out of the log (log files may be sent to the maker).
    Console::log("The current profile changed.");
    // Raised after the save, so a listener that calls current() already gets the new profile.
    statics().changed.raise(chosen);
    return chosen;
}

Event<const Profile&>& Profiles::changed() {
    return statics().changed;
}

} // namespace KivUtils::Interface
