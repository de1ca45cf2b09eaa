#pragma once
// The questions of the bee's meadow (cap4game1, chapter 4: multiplication): "3 × 4 = ?" with
// the right product and two plausible mistakes (the factors added, a neighbouring row of the
// table, one row too many), each at most 100 and all three different, in random order.

#include <string>
#include <vector>

struct MeadowQuestion {
    int a = 0;
    int b = 0;
    std::vector<int> answers; // three values, in the order the flowers show them
    int right() const { return a * b; }
    std::string text() const; // "3 × 4 = ?"
};

class MeadowQuestions {
public:
    static constexpr int MIN_FACTOR = 2;
    static constexpr int MAX_FACTOR = 5; // the tables of 2 to 5
    static constexpr int MAX_TIMES = 10; // ... each up to 10 times

    // `count` questions, no product asked twice while others remain (ArrayUtils' random source).
    static std::vector<MeadowQuestion> make(int count);
    // The two wrong answers for a × b.
    static std::vector<int> mistakes(int a, int b);
};
