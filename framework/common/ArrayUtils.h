/*
 * Shuffles sequences in place and can replay the last shuffle on another sequence of the same
 * length. The randomize functions go through shuffle, which draws a swap target for each position
 * and records the list; the SameOrder functions go through repeat, which reads that list back. The
 * record is shared by all element types, so a later shuffle of any sequence replaces it, and the
 * replay has to come before that. The remaining helpers keep no state and work by comparing,
 * joining or printing vectors.
 */
#pragma once
// Array and list helpers, with a shuffle that can be repeated on a second sequence so that
// two sequences stay aligned position by position.

#include "core/Log.h"

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KivUtils::Common {

class ArrayUtils {
public:
    // The swap targets of the last shuffle, one per position; none before the first.
    static const std::optional<std::vector<int>>& lastOrder();
    // A uniform random integer in [0, length).
    static int randomIndex(int length);
    // Makes the shuffles repeatable (tests).
    static void seed(unsigned value);

    template <class T> static void randomize(std::span<T> array) { shuffle(array); }
    template <class T> static void randomize(std::vector<T>& array) { shuffle(std::span<T>(array)); }
    template <class T> static void randomizeList(std::vector<T>& list) { shuffle(std::span<T>(list)); }

    template <class T> static void randomizeSameOrder(std::span<T> array) {
        repeat(array, "You need to use randomize first to use randomizeSameOrder!",
               "The given array needs to be same length as previously randomized array!");
    }
    template <class T> static void randomizeSameOrder(std::vector<T>& array) { randomizeSameOrder(std::span<T>(array)); }
    template <class T> static void randomizeListSameOrder(std::vector<T>& list) {
        repeat(std::span<T>(list), "You need to use randomize first to use randomizeListSameOrder!",
               "The given list needs to be same length as previously randomized list!");
    }

    // The separator goes before each element except the first, so {1, 2, 3} gives "1,2,3" and an
    // empty vector gives an empty string. T needs a stream output operator.
    template <class T> static std::string ArrayToString(const std::vector<T>& array, std::string_view separator = ",") {
        std::ostringstream out;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (i) out << separator;
            out << array[i];
        }
        return out.str();
    }
    template <class T> static void printArray(const std::vector<T>& array) { platform::Console::log(ArrayToString(array)); }
    template <class T> static void printList(const std::vector<T>& list) { platform::Console::log(ArrayToString(list)); }

    // Same length and every element of a occurs in b (order and multiplicity ignored).
    template <class T> static bool compareArrays(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        // Only a is walked, so the argument order matters: {1, 1, 2} against {1, 2, 3} is true,
        // the other way round false.
        return std::all_of(a.begin(), a.end(), [&](const T& x) { return std::find(b.begin(), b.end(), x) != b.end(); });
    }
    template <class T> static bool compareOrderedArrays(const std::vector<T>& a, const std::vector<T>& b) { return a == b; }
    // Keeps the order and the repeats of a: {1, 1, 2} with {1, 3} gives {1, 1}.
    template <class T> static std::vector<T> getCommonElements(const std::vector<T>& a, const std::vector<T>& b) {
        std::vector<T> out;
        for (const T& x : a)
            if (std::find(b.begin(), b.end(), x) != b.end()) out.push_back(x);
        return out;
    }
    // Compares each pair once, so T needs only equality, and the time grows with the square of the
    // length.
    template <class T> static bool hasDuplicates(const std::vector<T>& array) {
        for (std::size_t i = 0; i < array.size(); ++i)
            for (std::size_t j = i + 1; j < array.size(); ++j)
                if (array[i] == array[j]) return true;
        return false;
    }
    template <class T> static std::vector<T> Concat(const std::vector<T>& a, const std::vector<T>& b) {
        std::vector<T> out(a);
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }

private:
    static void record(std::vector<int> order);

    template <class T> static void shuffle(std::span<T> seq) {
        const int n = static_cast<int>(seq.size());
        std::vector<int> order(seq.size());
        // Every position swaps with any position, not only later ones.
        for (int i = 0; i < n; ++i) {
            int r = randomIndex(n);
            order[i] = r;
            std::swap(seq[i], seq[r]);
        }
        // Recorded even for an empty sequence, after which only another empty one can be replayed.
        record(std::move(order));
    }
    // Both checks come before the first swap, so a throw leaves the sequence untouched. Equal
    // length also keeps each recorded target within range.
    template <class T> static void repeat(std::span<T> seq, const char* noShuffle, const char* wrongLength) {
        const auto& order = lastOrder();
        if (!order) throw std::logic_error(noShuffle);
        if (order->size() != seq.size()) throw std::invalid_argument(wrongLength);
        // The swaps must run in the recorded order. With targets {2, 0, 1}, {a, b, c} becomes {c,
        // b, a}, {b, c, a}, then {b, a, c}; {1, 2, 3} likewise ends as {2, 1, 3}, so the pairs
        // stay together.
        for (std::size_t i = 0; i < seq.size(); ++i) std::swap(seq[i], seq[(*order)[i]]);
    }
};

} // namespace KivUtils::Common
