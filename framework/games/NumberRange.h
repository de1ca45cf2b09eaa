#pragma once
// An integer range with a name, as the games' settings give their term and result ranges.
//
//   NumberRange terms(0, 20, "terms");             // "[0-20]"
//   terms.verify(20, NumberRange::ComparisonMethod::EQ);  // true: both bounds inclusive
//   terms.getArray();                              // 0, 1, ..., 20
//
// The constructors refuse equal bounds; a range read from a scene's settings is made with
// fromSettings, which takes them as they are (equal bounds included).

#include <string>
#include <vector>

namespace KivUtils::GameUtil {

class NumberRange {
public:
    enum class ComparisonMethod {
        EQ_MIN_ONLY = 0, // min <= n < max
        EQ_MAX_ONLY = 1, // min < n <= max
        EQ_NONE = 2,     // min < n < max
        EQ = 3,          // min <= n <= max
    };

    NumberRange() = default;
    // Equal bounds: std::invalid_argument "Minimum and maximum cannot be equal!".
    NumberRange(int _min, int _max);
    NumberRange(int _min, int _max, std::string name);
    // Bounds as authored, without the constructor's check.
    static NumberRange fromSettings(int min, int max, std::string name = "unnamed");

    int nrMin = 0;
    int nrMax = 1;
    std::string _name = "unnamed";

    int min() const { return nrMin; }
    void min(int value) { nrMin = value; }
    int max() const { return nrMax; }
    void max(int value) { nrMax = value; }
    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }

    // Any other method value: std::invalid_argument "Bad comparison method!".
    bool verify(int nr, ComparisonMethod m) const;
    // Every integer from the smaller to the larger bound, both included, ascending.
    std::vector<int> getArray() const;
    // "[min-max]", e.g. "[0-20]".
    std::string ToString() const;

    bool operator==(const NumberRange&) const = default;
};

} // namespace KivUtils::GameUtil
