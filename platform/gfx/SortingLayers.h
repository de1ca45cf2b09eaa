#pragma once
// Sorting layers: an ordered list of names; a layer's rank is its place in the list, and
// renderers on later layers draw on top. "Default" is always present.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SortingLayers {
public:
    // Replaces the list (the product configuration hands its list over when it is read;
    // until then the list is just "Default"). "Default" is put first, with a warning, when
    // the list lacks it; repeated names keep their first place.
    static void set(std::vector<std::string> names);
    // Appends a layer at the top when it is not there yet. A layer added while a scene is
    // loaded goes again when that scene goes (unless `set` has configured it meanwhile).
    static void add(const std::string& name);
    static const std::vector<std::string>& names();
    static bool exists(std::string_view name);
    // Place in the list; an unknown name ranks as "Default", with one warning per name.
    static int rank(std::string_view name);
    // The last (topmost) layer.
    static const std::string& topmost();
};

} // namespace platform
