// Object paths name one object: namesakes among siblings carry their place.

#include "CoreFixture.h"

#include "core/ObjectPath.h"
#include "core/Scene.h"
#include "core/SceneManager.h"

using namespace platform;

namespace {

class ObjectPath : public coretest::EngineTest {
protected:
    // Leaving out the parent makes a root object, which is where a path begins.
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::create(name, parent);
    }
};

TEST_F(ObjectPath, EveryObjectOfATreeIsFoundByItsPath) {
    SceneObject& canvas = make("Canvas");
    SceneObject& menu = make("Menu", &canvas);
    SceneObject& first = make("Button", &menu);
    SceneObject& second = make("Button", &menu);
    SceneObject& play = make("Play", &second);
    // From here on the first canvas needs an index too, so its path is now "Canvas[0]". A path
    // depends on the siblings present when it is asked for, which is why the table is checked
    // after the whole tree stands.
    SceneObject& otherCanvas = make("Canvas"); // a second root of that name
    SceneObject& lone = make("Button", &otherCanvas);
    SceneObject& persistent = make("Music");
    engine.scenes().dontDestroyOnLoad(persistent);
    // No sibling is called plain "Item", so the brackets must be taken as part of the name and not
    // as a position.
    SceneObject& literal = make("Item[1]", &menu); // a name that looks like an index

    const std::pair<SceneObject*, const char*> cases[] = {
        {&canvas, "Canvas[0]"},
        {&menu, "Canvas[0]/Menu"},
        {&first, "Canvas[0]/Menu/Button[0]"},
        {&second, "Canvas[0]/Menu/Button[1]"},
        {&play, "Canvas[0]/Menu/Button[1]/Play"},
        {&otherCanvas, "Canvas[1]"},
        {&lone, "Canvas[1]/Button"},
        {&persistent, "Music"},
        {&literal, "Canvas[0]/Menu/Item[1]"},
    };
    for (auto& [object, path] : cases) {
        EXPECT_EQ(objectPath(*object), path);
        // The way back must give the same object, so each row checks both directions.
        EXPECT_EQ(findByObjectPath(path), object) << path;
    }
    // Without an index, the first namesake under which the rest is found (as Scene::find).
    EXPECT_EQ(findByObjectPath("Canvas/Button"), &lone);
    // Both buttons fit this path, and the earlier sibling wins.
    EXPECT_EQ(findByObjectPath("Canvas/Menu/Button"), &first);
    EXPECT_EQ(engine.scenes().activeScene().find("Canvas/Menu/Button"), &first);
}

TEST_F(ObjectPath, PathsThatNameNothingFindNothing) {
    SceneObject& canvas = make("Canvas");
    SceneObject& menu = make("Menu", &canvas);
    make("Button", &menu);
    SceneObject& hidden = make("Hidden", &menu);
    // Inactive objects are not found by path, which is what the "Canvas/Menu/Hidden" row relies
    // on.
    hidden.setActive(false);
    // The menu has a single button, so index 0 is the highest and [1] finds nothing. Malformed
    // indices are not read as 0, "Menu" fails because a path starts at a root, and a doubled slash
    // is not skipped over.
    for (const char* path :
         {"", "Canvas/Menu/Button[1]", "Canvas/Menu/Button[-1]", "Canvas/Menu/Button[x]",
          "Canvas/Menu/Button[]", "Canvas/Nothing", "Menu", "Canvas/Menu/Hidden", "Canvas//Menu"})
        EXPECT_EQ(findByObjectPath(path), nullptr) << path;
}

} // namespace
