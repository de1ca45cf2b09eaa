#include "games/RandomSource.h"

#include <cmath>
#include <random>

namespace KivUtils::GameUtil {

namespace {
std::mt19937& engine() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}
} // namespace

int RandomSource::range(int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(engine());
}

float RandomSource::value() {
    // Closed at both ends, as the games' "a float in [0, 1]" expects.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(engine());
}

void RandomSource::seed(unsigned value) {
    engine().seed(value);
}

} // namespace KivUtils::GameUtil
