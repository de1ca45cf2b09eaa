#pragma once
// The difficulty chosen on the difficulty selector, kept for the game that follows it.

namespace KivUtils::Interface {

class DificultyLevel {
public:
    static constexpr int MEDIUM = 0;
    static constexpr int HIGH = 1;

    // 0 medium (also before any choice), 1 high.
    static int SelectedDifficulty();
    static void SelectedDifficulty(int value);
};

} // namespace KivUtils::Interface
