#pragma once
// The sizes an element reports, combined over its layout components: the highest
// priority with an opinion wins; among equals the largest value.

namespace platform {

class RectTransform;
class SceneObject;

namespace layout {
float minSize(SceneObject& object, int axis);
float preferredSize(SceneObject& object, int axis); // never below the minimum
float flexibleSize(SceneObject& object, int axis);
bool ignoresLayout(SceneObject& object);

// Runs the layout of a tree: inputs children first, then controllers parents first,
// horizontally, then vertically.
void rebuild(SceneObject& root);
} // namespace layout

} // namespace platform
