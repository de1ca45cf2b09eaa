/*
 * Checks a calculator that takes a reference distance and time, and converts other distances into
 * times at that speed.
 */
#include "visual/TimeCalculator.h"

#include <gtest/gtest.h>

#include <stdexcept>

using KivUtils::Visual::TimeCalculator;

TEST(TimeCalculator, TurnsDistancesIntoTimesAtTheReferenceSpeed) {
    TimeCalculator byNumbers(10, 5);
    // 10 units in 5 s is 2 units a second, so 4 units take 2 s.
    EXPECT_FLOAT_EQ(byNumbers.calcTime(4), 2);
    TimeCalculator byPoints({0, 0, 0}, {3, 4, 0}, 0.5f); // 5 units in half a second
    EXPECT_FLOAT_EQ(byPoints.Distance, 5);
    // The points are 2.5 units apart, at 10 units a second.
    EXPECT_FLOAT_EQ(byPoints.calcTime({1, 1, 0}, {1, 3.5f, 0}), 0.25f);
    // The unary plus turns the lambdas into plain function pointers, giving the list one element
    // type.
    for (auto make : {+[] { TimeCalculator(0, 1); }, +[] { TimeCalculator(1, 0); },
                      +[] { TimeCalculator({1, 1, 1}, {1, 1, 1}, 2); }}) {
        try {
            make();
            FAIL();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Distance and/or time cannot be 0");
        }
    }
}
