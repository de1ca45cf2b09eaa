/*
 * Puts off decoding a picture until its sprite is asked for; a failed load is not repeated.
 */
#include "tests/TestPicture.h"

TestPicture::TestPicture(std::string path, platform::SpritePtr sprite)
    : _path(std::move(path)), _sprite(std::move(sprite)), _tried(true) {}

const platform::SpritePtr& TestPicture::sprite() const {
    if (!_tried) {
        _tried = true;
        _sprite = platform::Sprite::load(_path);
    }
    return _sprite;
}
