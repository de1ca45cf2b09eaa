#pragma once
// The reading texts of the Romanian tests of one book edition: the data asset
// Tests/<edition>/<TYPE>/Texts.json. Entry N - 1 is the page of chapter N, drawn as one picture.

#include "core/Object.h"
#include "tests/TestPicture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Texts {
    std::optional<TestPicture> textSprite; // the page to read
};

class TextsLoadHelper : public platform::Object {
public:
    explicit TextsLoadHelper(std::string name = "TextsLoadHelper") : _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    // Null entries are missing pages.
    std::vector<std::shared_ptr<const Texts>> allTexts;

    // The reading text of set `setIndex` (from 1): entry setIndex - 1, or none outside the list.
    const Texts* TextOfSet(std::int32_t setIndex) const;

private:
    std::string _name;
};
