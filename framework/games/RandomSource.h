#pragma once
// The games' random source: uniform integers and floats from one generator, so that a test
// can make a run repeatable with seed().
//
//   int die = RandomSource::range(1, 6);   // 1..6, both inclusive
//   if (RandomSource::value() <= 0.5f) ... // a float in [0, 1]

namespace KivUtils::GameUtil {

class RandomSource {
public:
    // A uniform integer in [min, max] (both inclusive); min must not exceed max.
    static int range(int min, int max);
    // A uniform float in [0, 1].
    static float value();
    static void seed(unsigned value);
};

} // namespace KivUtils::GameUtil
