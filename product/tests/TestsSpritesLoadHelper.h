#pragma once
// The pictures of many tests (one subject of one book edition): the data asset
// Tests/<edition>/<TYPE>/Sprites.json. A question without a picture definition has text
// answers and no picture, which is normal and not reported.

#include "core/Object.h"
#include "tests/TestPicture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The pictures of one question.
struct SpritesDefinition {
    std::string exercise;          // free label; not read
    std::int32_t exerciseID = 0;   // the question number counted from 1
    // Picture answers, element 0 correct; empty: the question has text answers.
    std::vector<TestPicture> answerSprites;
    std::optional<TestPicture> questionSprite; // shown with the question
};

// The pictures of one test, per question in any order (null entries are missing ones).
struct SpriteArrayDefinition {
    std::string DefinitionID; // the test identifier
    std::vector<std::shared_ptr<const SpritesDefinition>> ExerciceDefinitions;
};

class TestsSpritesLoadHelper : public platform::Object {
public:
    explicit TestsSpritesLoadHelper(std::string name = "TestsSpritesLoadHelper") : _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    std::string SET; // free label; not read
    std::vector<std::shared_ptr<const SpriteArrayDefinition>> spritesArrayDefintion;

    // The pictures of question `exerciceID` (counted from 1) of the test, or none.
    const SpritesDefinition* GetSpriteDefinition(const std::string& definitionID, std::int32_t exerciceID) const;
    // The first definition of `exerciceID` within one test's pictures, or none.
    static const SpritesDefinition* GetExercice(const SpriteArrayDefinition* arrDef, std::int32_t exerciceID);

private:
    std::string _name;
};
