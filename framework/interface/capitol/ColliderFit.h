#pragma once
// Colliders that code adds to an authored clickable object get the size of what it draws:
// the union of the sprites of the object and its active children, in the object's own
// units. An object that draws nothing keeps the collider's default size.

namespace platform {
class BoxCollider2D;
class CircleCollider2D;
class SceneObject;
} // namespace platform

namespace KivUtils::Interface::CapitolInterface {

// The collider of that shape on the object, added and fitted when it has none (an authored
// one is kept as it is).
platform::BoxCollider2D& fittedBoxCollider(platform::SceneObject& object);
// A circle around the drawn box (its half diagonal would overlap neighbours: half its
// larger side).
platform::CircleCollider2D& fittedCircleCollider(platform::SceneObject& object);

} // namespace KivUtils::Interface::CapitolInterface
