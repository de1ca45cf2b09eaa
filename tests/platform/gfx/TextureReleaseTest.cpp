// A released picture leaves the cache at once while its holders keep their pixels; the next load
// decodes it anew, and releasing what was never loaded does nothing.

#include "gfx/Texture.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextureRelease, DropsThePictureFromTheCacheButNotFromItsHolders) {
    Harness h;
    const char* path = "revista/ui/button_home";
    TexturePtr held = Texture::load(path);
    ASSERT_TRUE(held);
    ASSERT_TRUE(Texture::isCached(path));
    Texture::release(path);
    EXPECT_FALSE(Texture::isCached(path));
    EXPECT_GT(held->width(), 0);
    TexturePtr again = Texture::load(path);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), held.get());
    EXPECT_NE(again->version(), held->version());
    Texture::release("never/loaded");
    EXPECT_TRUE(Texture::isCached(path));
}
