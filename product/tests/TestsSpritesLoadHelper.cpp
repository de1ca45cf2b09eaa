/*
 * Finds the pictures of a question in two steps, first the test by its identifier, then the
 * exercise by its number.
 */
#include "tests/TestsSpritesLoadHelper.h"

const SpritesDefinition* TestsSpritesLoadHelper::GetSpriteDefinition(const std::string& definitionID,
                                                                     std::int32_t exerciceID) const {
    // The first entry with the identifier decides: if it lacks the exercise, a later entry of the
    // same identifier is not tried.
    for (const auto& definition : spritesArrayDefintion)
        if (definition && definition->DefinitionID == definitionID) return GetExercice(definition.get(), exerciceID);
    return nullptr;
}

const SpritesDefinition* TestsSpritesLoadHelper::GetExercice(const SpriteArrayDefinition* arrDef,
                                                             std::int32_t exerciceID) {
    if (!arrDef) return nullptr;
    for (const auto& exercise : arrDef->ExerciceDefinitions)
        if (exercise && exercise->exerciseID == exerciceID) return exercise.get();
    return nullptr;
}
