/*
 * Sends the games' star scores to the ScoreKeeper of the current profile; record() and
 * forChapter() both fetch it through keeper().
 */
#include "games/GameScores.h"

#include "interface/profiles/Profiles.h"

using KivUtils::Interface::Profiles;
using KivUtils::Interface::Scorekeeping::ScoreKeeper;

ScoreKeeper& GameScores::keeper() {
    const std::string profile = Profiles::current().id;
    ScoreKeeper* keeper = ScoreKeeper::instance();
    // Compared at each use, so a keeper opened for another profile is replaced before it is read
    // or written.
    if (!keeper || keeper->profileName != profile) keeper = &ScoreKeeper::createInstance(profile, true);
    return *keeper;
}

void GameScores::record(const std::string& gameScene, float starScore) { keeper().setScore(gameScene, starScore); }

std::vector<float> GameScores::forChapter(int chapter, int count) { return keeper().getScoresForCap(chapter, count); }
