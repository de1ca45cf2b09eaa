/*
 * Runs the loader over both editions and three subjects, adds the cross-checks and a trial
 * decoding of the pictures, and gathers the problems and counts in one result. The counts build up
 * in three levels: subject, edition and total.
 */
#include "tests/TestDataCheck.h"

#include "gfx/Texture.h"
#include "io/Resources.h"
#include "tests/TestDataLoader.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

std::string counts(std::size_t tests, std::size_t questions, std::size_t pictures) {
    return "tests: " + std::to_string(tests) + ", questions: " + std::to_string(questions) +
           ", pictures: " + std::to_string(pictures);
}

} // namespace

platform::ContentCheck checkTestData() {
    platform::ContentCheck result;
    std::size_t allTests = 0, allQuestions = 0, allPictures = 0;
    // Shared by both editions, so a path named several times is decoded, and reported, once.
    std::set<std::string> decoded;
    for (const char* edition : {LEGACY_BOOK_NAME, NEW_BOOK_NAME}) {
        std::size_t tests = 0, questions = 0;
        // One set per edition: a picture shared by two subjects counts once here, but one named by
        // both editions adds 2 to the total.
        std::set<std::string> pictures;
        for (TestType type : {TestType::ROMANA, TestType::MATE, TestType::SCRIS}) {
            TestDataLoad load = readTestData(edition, type);
            result.files += load.files;
            for (auto& p : load.problems) result.problems.push_back(std::move(p));
            for (auto& p : crossCheckTestData(load, edition, type)) result.problems.push_back(std::move(p));
            // A picture that is there but cannot be decoded would show as an empty frame.
            for (const std::string& path : load.pictures) {
                if (!decoded.insert(path).second) continue;
                // A path that resolves to no file was already reported by the loader, so it is
                // passed over here.
                auto file = platform::Resources::resolveResource(path, {"png", "jpg", "jpeg"});
                if (file && platform::Texture::decodeFile(file->string()).empty())
                    result.problems.push_back({path, "", "the picture cannot be decoded"});
            }
            pictures.insert(load.pictures.begin(), load.pictures.end());
            tests += load.tests;
            questions += load.questions;
            std::set<std::string> own(load.pictures.begin(), load.pictures.end());
            result.details.push_back(std::string(edition) + " " + testTypeName(type) + ": " +
                                     counts(load.tests, load.questions, own.size()));
        }
        result.details.push_back(std::string(edition) + ": " + counts(tests, questions, pictures.size()));
        allTests += tests;
        allQuestions += questions;
        allPictures += pictures.size();
    }
    result.details.push_back(counts(allTests, allQuestions, allPictures));
    return result;
}
