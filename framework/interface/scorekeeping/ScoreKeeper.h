#pragma once
// The games' scores of one player profile, kept in the profile's score file: an encrypted
// save file named profile + "_points.sav" in the product's save folder, holding "profile" and
// one float member per game, named by the game's scene name (cap3game2). One keeper at a
// time; every change is written at once.

#include "data/SaveFile.h"
#include "interface/scorekeeping/ISceneNameHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace KivUtils::Interface::Scorekeeping {

class ScoreKeeper {
public:
    static constexpr const char* NOT_INITIALIZED = "ScoreKeeper not initalized!";
    static constexpr const char* COUNT_MISMATCH = "Saved scores count and expectedCount do not match!";
    static constexpr const char* PROFILE_KEY = "profile";
    static constexpr const char* FILE_SUFFIX = "_points.sav";

    // Opens (or creates) the profile's score file, records the profile in it and writes it;
    // the new keeper replaces any earlier one. Without a handler the default one is used.
    static ScoreKeeper& createInstance(const std::string& profileName, bool saveHighScoreOnly,
                                       std::shared_ptr<ISceneNameHandler> handler = nullptr);
    // Throws std::logic_error(NOT_INITIALIZED) without a keeper.
    static ScoreKeeper& getInstance();
    // The keeper or none.
    static ScoreKeeper* instance();
    static void CleanUp();

    std::string profileName;
    bool highScoreOnly = false;
    std::shared_ptr<ISceneNameHandler> sceneNameHandler;
    std::unique_ptr<KivUtils::Data::SaveFile> saveFile;

    // With highScoreOnly a score not above the stored one changes nothing.
    void setScore(const std::string& game, float score);
    void setScore(const std::string& game, int score) { setScore(game, static_cast<float>(score)); }
    // 0 when the game has no score.
    float getScore(const std::string& game);
    // The scores of games 1, 2, ... of a chapter ("cap" + cap as prefix).
    std::vector<float> getScoresForCap(int cap, int expected);
    // At least expectedCount values; a stored game M fills place M - 1 (the list grows to
    // hold it, with a warning when the length then differs from expectedCount).
    std::vector<float> getScoresStartingWith(const std::string& startWith, int expectedCount);
    // Forgets every score of the profile (the file is started anew and written).
    void ClearSavedData();

private:
    ScoreKeeper() = default;
    void open(bool forceNew);
};

} // namespace KivUtils::Interface::Scorekeeping
