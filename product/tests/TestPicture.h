#pragma once
// A picture of the test content, named by its resource path ("Tests/2025/Pictures/apple").
// The loader checks that the file is there; the pixels are decoded on first use, so a scene
// decodes only the pictures of the questions it shows.

#include "gfx/Sprite.h"

#include <string>

class TestPicture {
public:
    TestPicture() = default;
    explicit TestPicture(std::string path) : _path(std::move(path)) {}
    // An already decoded sprite (tests, tools).
    TestPicture(std::string path, platform::SpritePtr sprite);

    const std::string& path() const { return _path; }
    // The sprite, decoded on the first call; null when the file cannot be decoded (logged once).
    const platform::SpritePtr& sprite() const;

    friend bool operator==(const TestPicture& a, const TestPicture& b) { return a._path == b._path; }

private:
    std::string _path;
    mutable platform::SpritePtr _sprite;
    mutable bool _tried = false;
};
