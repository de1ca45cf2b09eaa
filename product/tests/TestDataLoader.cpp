/*
 * Turns the three JSON files of a data set into asset objects, collecting problems instead of
 * stopping at the first. readTestData runs one reader per file; each works through a FileReader,
 * which fetches members, checks their kind and notes problems in the shared TestDataLoad. Records
 * that cannot be used stay in their lists as null, so the others keep their position.
 * crossCheckTestData works on the finished assets and compares the files with each other;
 * loadTestDataSet does not run it and only logs what the readers found.
 */
#include "tests/TestDataLoader.h"

#include "core/Log.h"
#include "io/Json.h"
#include "io/Resources.h"
#include "tests/TestID.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

using platform::ContentProblem;
using platform::ContentProblems;
using platform::Json;
using platform::JsonKind;

namespace {

// One file being read: its problems carry the file and the JSON path.
class FileReader {
public:
    // Holds a reference to the load, so a reader must not outlive it.
    FileReader(std::string file, TestDataLoad& load) : _file(std::move(file)), _load(load) {}

    const std::string& file() const { return _file; }
    void problem(const std::string& where, std::string what) {
        _load.problems.push_back({_file, where, std::move(what)});
    }

    // The document, or none when the file is missing or not a JSON object (reported).
    std::optional<Json> open() {
        auto text = platform::Resources::loadText(_file);
        if (!text) {
            // The lookup only picks the message: a file that resolves but did not load cannot be
            // read, otherwise it does not exist. The empty path stands for the document as a
            // whole.
            problem("", platform::Resources::resolveResource(_file) ? "cannot be read: " + text.error()
                                                                   : std::string("no such file"));
            return std::nullopt;
        }
        auto doc = Json::parse(text.value());
        if (!doc) {
            problem("", "bad JSON: " + doc.error());
            return std::nullopt;
        }
        if (!doc.value().isObject()) {
            problem("", "expected an object");
            return std::nullopt;
        }
        // Counted only once the document has proved to be an object, so a malformed file or a
        // top-level array does not count.
        ++_load.files;
        return std::move(doc).value();
    }

    // Members other than these (and "//" comments) are reported: a misspelt name would
    // otherwise be a field silently left at its default.
    void onlyMembers(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        for (const auto& m : object.members()) {
            if (m.key.starts_with("//")) continue;
            if (std::find(known.begin(), known.end(), m.key) == known.end())
                problem(where + "/" + m.key, "unknown field '" + m.key + "'");
        }
    }

    // The member of that kind; none (reported when required or of another kind) otherwise.
    const Json* member(const Json& object, std::string_view key, JsonKind kind, const std::string& where,
                       bool required) {
        // An absent optional member gives null silently, but one of the wrong kind, an explicit
        // JSON null included, is reported even when it is optional.
        const Json* value = object.find(key);
        const std::string at = where + "/" + std::string(key);
        if (!value) {
            if (required) problem(at, "missing");
            return nullptr;
        }
        // A number written as 3.0 passes for an integer because it equals its whole-number value;
        // 3.5 equals no whole number and is refused.
        const bool fits = value->kind() == kind || (kind == JsonKind::Integer && value->isNumber() &&
                                                    value->asDouble() == double(value->asInt()));
        if (!fits) {
            problem(at, std::string("expected ") + expectedName(kind));
            return nullptr;
        }
        return value;
    }

    // A picture path: must name a picture of the resources (without leaving them).
    std::optional<TestPicture> picture(const Json& value, const std::string& where) {
        if (!value.isString()) {
            problem(where, "expected the resource path of a picture");
            return std::nullopt;
        }
        const std::string path = value.asString();
        // The path is noted before the file is looked for, so missing pictures are also in the
        // list and in the counts taken from it. The search keeps each path once, in the order of
        // first mention.
        if (std::find(_load.pictures.begin(), _load.pictures.end(), path) == _load.pictures.end())
            _load.pictures.push_back(path);
        if (path.empty() || !platform::Resources::resolveResource(path, {"png", "jpg", "jpeg"})) {
            problem(where, "missing picture '" + path + "'");
            return std::nullopt;
        }
        return TestPicture(path);
    }

private:
    static const char* expectedName(JsonKind kind) {
        switch (kind) {
        case JsonKind::String: return "a text";
        case JsonKind::Integer: return "a whole number";
        case JsonKind::Array: return "an array";
        case JsonKind::Object: return "an object";
        default: return platform::jsonKindName(kind);
        }
    }

    std::string _file;
    TestDataLoad& _load;
};

// Gives null when the question cannot be shown at all: no text, no answer list, or a correct
// answer that is not a text. The caller stores that null, because picture definitions refer to
// questions by position.
std::shared_ptr<const VisualTestDefinition> readQuestion(FileReader& r, const Json& node, const std::string& where) {
    if (!node.isObject()) {
        r.problem(where, "expected an object: a question");
        return nullptr;
    }
    r.onlyMembers(node, where, {"testID", "question", "answers"});
    auto question = std::make_shared<VisualTestDefinition>();
    if (const Json* id = r.member(node, "testID", JsonKind::Integer, where, false))
        question->testID = static_cast<std::int32_t>(id->asInt());
    const Json* text = r.member(node, "question", JsonKind::String, where, true);
    // Both members are fetched before either is tested, so a question lacking both gets both
    // problems in one run.
    const Json* answers = r.member(node, "answers", JsonKind::Array, where, true);
    if (!text || !answers) return nullptr;
    question->question = text->asString();
    for (std::size_t i = 0; i < answers->size(); ++i) {
        const Json& answer = (*answers)[i];
        if (answer.isString()) {
            question->answers.push_back(answer.asString());
            continue;
        }
        // A later element that is not a text is left out and the rest move up: "A", 5, "C" becomes
        // "A", "C".
        r.problem(where + "/answers/" + std::to_string(i), "expected a text");
        // Element 0 is the correct answer: another one never takes its place.
        if (i == 0) return nullptr;
    }
    // These two limits are only reported; the question is still returned. They count the answers
    // that were kept, so "A", 5 is reported twice: for the 5 and for having one answer.
    if (question->answers.size() < 2) r.problem(where + "/answers", "a question needs at least two answers");
    if (question->answers.size() > MAX_TEST_ANSWERS)
        r.problem(where + "/answers", "at most " + std::to_string(MAX_TEST_ANSWERS) + " answers fit on the screen");
    return question;
}

// Null means the file did not open. A document without a usable "tests" array still gives an empty
// asset, which TestDataSet::IsValid accepts as present.
std::shared_ptr<TestsScriptableObject> readTests(const std::string& file, TestDataLoad& load) {
    FileReader r(file, load);
    auto doc = r.open();
    if (!doc) return nullptr;
    auto asset = std::make_shared<TestsScriptableObject>(file);
    r.onlyMembers(*doc, "", {"tests"});
    const Json* tests = r.member(*doc, "tests", JsonKind::Array, "", true);
    if (!tests) return asset;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < tests->size(); ++i) {
        const std::string where = "/tests/" + std::to_string(i);
        const Json& node = (*tests)[i];
        if (!node.isObject()) {
            r.problem(where, "expected an object: a test");
            asset->tests.push_back(nullptr);
            continue;
        }
        r.onlyMembers(node, where, {"ID", "testsDefinitions"});
        auto test = std::make_shared<VisualTest>();
        const Json* id = r.member(node, "ID", JsonKind::String, where, true);
        if (!id) {
            asset->tests.push_back(nullptr);
            continue;
        }
        test->ID = id->asString();
        // A duplicate is reported but stays in the list; crossCheckTestData looks up only the
        // first test of that name.
        if (!ids.insert(test->ID).second)
            r.problem(where + "/ID", "'" + test->ID + "' is already the identifier of an earlier test");
        if (const Json* questions = r.member(node, "testsDefinitions", JsonKind::Array, where, true)) {
            // The list is created only when the member is there, so a test without one keeps an
            // unset list, distinct from an empty one, and is not counted in load.tests.
            auto& list = test->testsDefinitions.emplace();
            for (std::size_t q = 0; q < questions->size(); ++q)
                list.push_back(readQuestion(r, (*questions)[q], where + "/testsDefinitions/" + std::to_string(q)));
            ++load.tests;
            // Questions that came back as null are included, so this is the number of entries in
            // the file, not of usable questions.
            load.questions += list.size();
        }
        asset->tests.push_back(std::move(test));
    }
    return asset;
}

std::shared_ptr<const SpritesDefinition> readExercise(FileReader& r, const Json& node, const std::string& where) {
    if (!node.isObject()) {
        r.problem(where, "expected an object: the pictures of a question");
        return nullptr;
    }
    r.onlyMembers(node, where, {"exercise", "exerciseID", "answerSprites", "questionSprite"});
    auto exercise = std::make_shared<SpritesDefinition>();
    if (const Json* label = r.member(node, "exercise", JsonKind::String, where, false))
        exercise->exercise = label->asString();
    const Json* id = r.member(node, "exerciseID", JsonKind::Integer, where, true);
    // Without its number the exercise cannot be matched to a question, so nothing of it is kept
    // and its pictures are not looked at.
    if (!id) return nullptr;
    exercise->exerciseID = static_cast<std::int32_t>(id->asInt());
    // A number below 1 is reported but the exercise is still returned; crossCheckTestData has to
    // guard against it again before using it as an index.
    if (exercise->exerciseID < 1) r.problem(where + "/exerciseID", "questions are counted from 1");
    if (const Json* answers = r.member(node, "answerSprites", JsonKind::Array, where, false)) {
        bool whole = true;
        for (std::size_t i = 0; i < answers->size(); ++i) {
            // The loop goes on after a missing picture so that each one is reported. With the
            // second of three missing, two are collected and then cleared below.
            auto picture = r.picture((*answers)[i], where + "/answerSprites/" + std::to_string(i));
            if (picture) exercise->answerSprites.push_back(std::move(*picture));
            else whole = false;
        }
        // Element 0 is the correct picture: with one missing the question falls back to its
        // text answers rather than offer pictures out of order.
        if (!whole) exercise->answerSprites.clear();
    }
    // Uses find rather than member so that an explicit null is accepted, like an absent field, as
    // "no picture". A path that fails the check leaves the field unset too.
    if (const Json* question = node.find("questionSprite"); question && !question->isNull())
        exercise->questionSprite = r.picture(*question, where + "/questionSprite");
    return exercise;
}

std::shared_ptr<TestsSpritesLoadHelper> readSprites(const std::string& file, TestDataLoad& load) {
    FileReader r(file, load);
    auto doc = r.open();
    if (!doc) return nullptr;
    auto asset = std::make_shared<TestsSpritesLoadHelper>(file);
    r.onlyMembers(*doc, "", {"SET", "spritesArrayDefintion"});
    if (const Json* label = r.member(*doc, "SET", JsonKind::String, "", false)) asset->SET = label->asString();
    const Json* list = r.member(*doc, "spritesArrayDefintion", JsonKind::Array, "", true);
    if (!list) return asset;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "/spritesArrayDefintion/" + std::to_string(i);
        const Json& node = (*list)[i];
        if (!node.isObject()) {
            r.problem(where, "expected an object: the pictures of a test");
            asset->spritesArrayDefintion.push_back(nullptr);
            continue;
        }
        r.onlyMembers(node, where, {"DefinitionID", "ExerciceDefinitions"});
        const Json* id = r.member(node, "DefinitionID", JsonKind::String, where, true);
        // Fetched before the identifier is tested, so problems with both members are reported
        // together. The exercises themselves are read only when there is an identifier.
        const Json* exercises = r.member(node, "ExerciceDefinitions", JsonKind::Array, where, true);
        if (!id) {
            asset->spritesArrayDefintion.push_back(nullptr);
            continue;
        }
        auto definition = std::make_shared<SpriteArrayDefinition>();
        definition->DefinitionID = id->asString();
        // With no usable list the definition is kept with no exercises.
        if (exercises)
            for (std::size_t e = 0; e < exercises->size(); ++e)
                definition->ExerciceDefinitions.push_back(
                    readExercise(r, (*exercises)[e], where + "/ExerciceDefinitions/" + std::to_string(e)));
        asset->spritesArrayDefintion.push_back(std::move(definition));
    }
    return asset;
}

// Works like the other two readers: null when the file does not open, an empty asset when the list
// is absent, and a null entry for a record that is not an object.
std::shared_ptr<TextsLoadHelper> readTexts(const std::string& file, TestDataLoad& load) {
    FileReader r(file, load);
    auto doc = r.open();
    if (!doc) return nullptr;
    auto asset = std::make_shared<TextsLoadHelper>(file);
    r.onlyMembers(*doc, "", {"allTexts"});
    const Json* list = r.member(*doc, "allTexts", JsonKind::Array, "", true);
    if (!list) return asset;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "/allTexts/" + std::to_string(i);
        const Json& node = (*list)[i];
        if (!node.isObject()) {
            r.problem(where, "expected an object: a reading page");
            asset->allTexts.push_back(nullptr);
            continue;
        }
        r.onlyMembers(node, where, {"textSprite"});
        auto texts = std::make_shared<Texts>();
        // Unlike questionSprite, the page picture is required, so both an absent field and a null
        // are reported. The entry is added even without its picture, which keeps the later pages
        // at their positions.
        if (const Json* page = node.find("textSprite"); page && !page->isNull())
            texts->textSprite = r.picture(*page, where + "/textSprite");
        else
            r.problem(where + "/textSprite", "missing");
        asset->allTexts.push_back(std::move(texts));
    }
    return asset;
}

} // namespace

std::string testDataFolder(std::string_view edition, TestType type) {
    return "Tests/" + std::string(edition) + "/" + testTypeName(type);
}

// The three files are read independently: when one fails, its pointer stays null and the others
// still load. Problems appear in the order tests, sprites, texts, and all three readers add to the
// same picture list.
TestDataLoad readTestData(std::string_view edition, TestType type) {
    TestDataLoad load;
    const std::string folder = testDataFolder(edition, type) + "/";
    load.data.testsData = readTests(folder + TESTS_FILE, load);
    load.data.spritesData = readSprites(folder + SPRITES_FILE, load);
    load.data.textsData = readTexts(folder + TEXTS_FILE, load);
    return load;
}

TestDataSet loadTestDataSet(std::string_view edition, TestType type) {
    TestDataLoad load = readTestData(edition, type);
    for (const ContentProblem& p : load.problems) platform::Console::logError(p.text());
    // A member of a local variable is not moved implicitly on return, so without std::move the
    // data set would be copied.
    return std::move(load.data);
}

// Expects a load made for the same edition and subject, since both are used to build the file
// names in the problems. It leaves the load unchanged and returns only its own findings, so the
// caller has to join them with load.problems.
ContentProblems crossCheckTestData(const TestDataLoad& load, std::string_view edition, TestType type) {
    ContentProblems problems;
    const std::string folder = testDataFolder(edition, type) + "/";
    // The pointers are borrowed from the assets in load and are valid only during this call.
    std::map<std::string, const VisualTest*> tests;
    if (const auto& asset = load.data.testsData) {
        for (std::size_t i = 0; i < asset->tests.size(); ++i) {
            const auto& test = asset->tests[i];
            if (!test) continue;
            // emplace does not overwrite, so of two tests with the same identifier the first one
            // is kept for the picture checks.
            tests.emplace(test->ID, test.get());
            const auto parts = parseTestID(test->ID);
            // The checks form a chain, so a test gets at most one problem here: the chapter is
            // looked up only when the identifier parses and belongs to this subject.
            if (!parts)
                problems.push_back({folder + TESTS_FILE, "/tests/" + std::to_string(i) + "/ID",
                                    "'" + test->ID + "' is not an identifier Cap<chapter>Test<1-3>"});
            else if (parts->type != type)
                problems.push_back({folder + TESTS_FILE, "/tests/" + std::to_string(i) + "/ID",
                                    "'" + test->ID + "' is a test of " + testTypeName(parts->type) + ", not of " +
                                        testTypeName(type)});
            else if (type == TestType::ROMANA && load.data.textsData) {
                // Skipped when the texts file did not load, as that is already one problem and
                // would otherwise repeat for each test.
                const Texts* page = load.data.textsData->TextOfSet(parts->chapter);
                if (!page || !page->textSprite)
                    problems.push_back({folder + TEXTS_FILE, "/allTexts",
                                        "no reading page for chapter " + std::to_string(parts->chapter) + " (" +
                                            test->ID + ")"});
            }
        }
    }
    // Without the tests asset every definition would be reported as belonging to no test, so the
    // comparison needs both files.
    if (const auto& sprites = load.data.spritesData; sprites && load.data.testsData) {
        for (std::size_t i = 0; i < sprites->spritesArrayDefintion.size(); ++i) {
            const auto& definition = sprites->spritesArrayDefintion[i];
            if (!definition) continue;
            const std::string where = "/spritesArrayDefintion/" + std::to_string(i);
            auto found = tests.find(definition->DefinitionID);
            if (found == tests.end()) {
                problems.push_back({folder + SPRITES_FILE, where + "/DefinitionID",
                                    "no test '" + definition->DefinitionID + "' in " + TESTS_FILE});
                continue;
            }
            const auto& questions = found->second->testsDefinitions;
            // An unset question list counts as 0, so any exercise number is refused below and the
            // unset list is never dereferenced.
            const std::size_t count = questions ? questions->size() : 0;
            for (std::size_t e = 0; e < definition->ExerciceDefinitions.size(); ++e) {
                const auto& exercise = definition->ExerciceDefinitions[e];
                if (!exercise) continue;
                const std::string at = where + "/ExerciceDefinitions/" + std::to_string(e);
                // Keeps the index below in range: a 0 would wrap around in the unsigned
                // subtraction, and with 3 questions a 4 would read past the end.
                if (exercise->exerciseID < 1 || std::size_t(exercise->exerciseID) > count) {
                    problems.push_back({folder + SPRITES_FILE, at + "/exerciseID",
                                        "test '" + definition->DefinitionID + "' has no question " +
                                            std::to_string(exercise->exerciseID)});
                    continue;
                }
                // Numbers start at 1 and the list at 0, so exerciseID 3 is questions[2]. The entry
                // may be null if the question was unusable.
                const auto& question = (*questions)[std::size_t(exercise->exerciseID) - 1];
                // An empty picture list is accepted, as the question then uses its text answers.
                // Otherwise the counts must match: 4 pictures for 3 texts is a problem, also when
                // a fourth answer was dropped while reading.
                if (question && !exercise->answerSprites.empty() &&
                    exercise->answerSprites.size() != question->answers.size())
                    problems.push_back({folder + SPRITES_FILE, at + "/answerSprites",
                                        std::to_string(exercise->answerSprites.size()) + " pictures for " +
                                            std::to_string(question->answers.size()) + " text answers"});
            }
        }
    }
    return problems;
}
