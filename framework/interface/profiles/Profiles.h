#pragma once
// Who is playing: the children's profiles of this computer and the current one, kept in the
// preferences store. Until a child chooses a name the default profile ("Jucător") plays, so
// nothing waits for a choice. Score files and test progress are kept per profile: they use
// the profile's id, which is made from the name and is safe as part of a file name.
//
//   Profiles::current().id        // "ana_maria" for the name "Ana Maria"
//   Profiles::choose("Ana Maria") // makes it (or takes the one made before) and makes it current

#include "core/Event.h"
#include "io/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Interface {

struct Profile {
    std::string name; // as the child wrote it (blanks tidied)
    std::string id;   // lower-case ASCII letters, digits, '-' and '_': for file names and keys
    bool operator==(const Profile&) const = default;
};

class Profiles {
public:
    static constexpr const char* CURRENT_KEY = "CURRENT_PROFILE";
    static constexpr const char* LIST_KEY = "PROFILES";
    static constexpr const char* DEFAULT_NAME = "Jucător";
    static constexpr std::size_t MAX_NAME_LETTERS = 20;
    static constexpr std::size_t MAX_PROFILES = 12;

    // The profile playing now: the default one until a name is chosen.
    static Profile current();
    static Profile defaultProfile();
    // The profiles made before, in the order they were made.
    static std::vector<Profile> all();

    // Takes the profile of that name (letter case and diacritics aside) or makes a new one,
    // makes it current and stores both. A name that cannot be a profile gives the reason,
    // in words for the child, and changes nothing.
    static platform::Result<Profile> choose(std::string_view name);
    // The reason a name cannot be a profile, or empty.
    static std::string nameProblem(std::string_view name);
    // The id of a valid name.
    static std::string idFor(std::string_view name);

    // Raised with the new current profile.
    static platform::Event<const Profile&>& changed();
};

} // namespace KivUtils::Interface
