/*
 * Draws factor pairs without replacement from the whole table, turns each into a question by
 * adding the right product to the two values from mistakes(), and shuffles the three.
 */
#include "games/MeadowQuestions.h"

#include "common/ArrayUtils.h"

#include <algorithm>
#include <utility>

using KivUtils::Common::ArrayUtils;

std::string MeadowQuestion::text() const {
    return std::to_string(a) + " × " + std::to_string(b) + " = ?";
}

std::vector<int> MeadowQuestions::mistakes(int a, int b) {
    const int right = a * b;
    // In the order a child most often makes them.
    const int candidates[] = {a + b, a * (b + 1), a * (b - 1), (a + 1) * b, right + 1, right - 1, right + 10};
    std::vector<int> out;
    for (int c : candidates) {
        // For 3 × 4 the first two candidates pass, giving 7 and 15; for 2 × 2 the sum equals the
        // product and is dropped, leaving 6 and 2.
        if (c <= 0 || c > 100 || c == right || std::find(out.begin(), out.end(), c) != out.end()) continue;
        out.push_back(c);
        if (out.size() == 2) break;
    }
    return out;
}

std::vector<MeadowQuestion> MeadowQuestions::make(int count) {
    std::vector<std::pair<int, int>> pool;
    for (int a = MIN_FACTOR; a <= MAX_FACTOR; ++a)
        for (int b = 2; b <= MAX_TIMES; ++b)
            pool.emplace_back(a, b);
    std::vector<MeadowQuestion> out;
    std::vector<int> asked;
    while (int(out.size()) < count && !pool.empty()) {
        const int pick = ArrayUtils::randomIndex(int(pool.size()));
        auto [a, b] = pool[std::size_t(pick)];
        pool.erase(pool.begin() + pick);
        // A repeated product is skipped only while enough pairs remain to fill `count`. The pool
        // holds 4 × 9 = 36 pairs, so a larger count yields 36 questions.
        if (std::find(asked.begin(), asked.end(), a * b) != asked.end() &&
            pool.size() >= std::size_t(count - out.size()))
            continue; // 2 × 6 after 3 × 4: the same flower again
        // Half the time the bigger factor comes first, as the lessons write both.
        if (ArrayUtils::randomIndex(2) == 1) std::swap(a, b);
        MeadowQuestion q{a, b, mistakes(a, b)};
        q.answers.push_back(q.right());
        ArrayUtils::randomize(q.answers);
        asked.push_back(q.right());
        out.push_back(std::move(q));
    }
    return out;
}
