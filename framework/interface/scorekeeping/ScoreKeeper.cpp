/*
 * Keeps one shared score keeper and passes its scores to and from the profile's save file.
 * createInstance has to run before getInstance, and open gives the keeper the save file that the
 * score methods use without checking for it. Single scores are read and written by scene name,
 * while the list methods walk all stored members and let the scene name handler tell which game
 * each belongs to.
 */
#include "interface/scorekeeping/ScoreKeeper.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "interface/ProductConfig.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::Interface::Scorekeeping {

namespace {
struct KeeperSlot {
    std::unique_ptr<ScoreKeeper> keeper;
};
std::unique_ptr<ScoreKeeper>& current() { return Common::staticSlot<KeeperSlot>().keeper; }

std::string folderName() {
    const ProductConfig* config = ProductConfig::getInstance();
    return config ? config->SAVEFILE_FOLDER_NAME : std::string();
}
} // namespace

ScoreKeeper& ScoreKeeper::createInstance(const std::string& profileName, bool saveHighScoreOnly,
                                         std::shared_ptr<ISceneNameHandler> handler) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ScoreKeeper> keeper(new ScoreKeeper());
    keeper->profileName = profileName;
    keeper->highScoreOnly = saveHighScoreOnly;
    keeper->sceneNameHandler = handler ? std::move(handler) : std::make_shared<DefaultSceneNameHandler>();
    keeper->open(false);
    // The keeper is put in place only once its file is open, so an exception from open leaves the
    // earlier one current. After the swap, references to the earlier keeper are invalid.
    current() = std::move(keeper);
    return *current();
}

ScoreKeeper& ScoreKeeper::getInstance() {
    if (!current()) throw std::logic_error(NOT_INITIALIZED);
    return *current();
}

ScoreKeeper* ScoreKeeper::instance() { return current().get(); }

void ScoreKeeper::CleanUp() { current().reset(); }

void ScoreKeeper::open(bool forceNew) {
    saveFile = std::make_unique<KivUtils::Data::SaveFile>(folderName(), profileName + FILE_SUFFIX, true, forceNew);
    (*saveFile)[PROFILE_KEY] = profileName;
    saveFile->Flush();
}

void ScoreKeeper::setScore(const std::string& game, float score) {
    // The check for a stored score comes first, so a game's first score is kept even if it is 0 or
    // negative. With 50 stored, another 50 changes nothing and 51 replaces it.
    if (highScoreOnly && saveFile->HasFlag(game) && (*saveFile)[game].AsFloat() >= score) return;
    (*saveFile)[game] = score;
    saveFile->Flush();
}

float ScoreKeeper::getScore(const std::string& game) {
    // A missing member reads 0 without being added to the file.
    if (!saveFile->HasFlag(game)) return 0.0f;
    return (*saveFile)[game].AsFloat();
}

std::vector<float> ScoreKeeper::getScoresForCap(int cap, int expected) {
    return getScoresStartingWith("cap" + std::to_string(cap), expected);
}

std::vector<float> ScoreKeeper::getScoresStartingWith(const std::string& startWith, int expectedCount) {
    // Places without a stored score stay 0. With 3 expected and only games 1 and 3 stored as 10
    // and 30, the result is 10, 0, 30; a stored game 5 would stretch it to five places. A negative
    // count is taken as 0.
    std::vector<float> scores(static_cast<std::size_t>(std::max(expectedCount, 0)), 0.0f);
    for (const std::string& key : saveFile->Flags().value_or(std::vector<std::string>{})) {
        if (key.rfind(startWith, 0) != 0) continue;
        int game = 0;
        try {
            game = sceneNameHandler->parse(key).second;
        } catch (const std::exception&) {
            // A member that names no game (an edited file) holds no score.
            platform::Console::logWarning("Score member " + key + " names no game; it is ignored.");
            continue;
        }
        // Games count from 1, so a 0 or a negative number has no place in the list.
        if (game < 1) continue;
        if (scores.size() < static_cast<std::size_t>(game)) scores.resize(static_cast<std::size_t>(game), 0.0f);
        scores[static_cast<std::size_t>(game - 1)] = (*saveFile)[key].AsFloat();
    }
    // The list can only grow, so this reports a game number beyond the expected count, not a game
    // that has no score yet.
    if (scores.size() != static_cast<std::size_t>(std::max(expectedCount, 0)))
        platform::Console::logWarning(COUNT_MISMATCH);
    return scores;
}

void ScoreKeeper::ClearSavedData() { open(true); }

} // namespace KivUtils::Interface::Scorekeeping
