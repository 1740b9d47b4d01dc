#pragma once
// Small pieces the mini-game scripts share: moving along an object's own axes, showing and
// reading sprites on scene objects, and the one error line of a script that lacks something.

#include "runtime/core/Math.h"

#include <memory>
#include <string_view>

namespace rt {
class Component;
class Fsm;
class SceneObject;
class Sprite;
class Transform;
}  // namespace rt

namespace minigame {

// Helpers of frame-time motion: a step towards a point (exactly the point within
// the step), and a clamped linear blend.
rt::Vec3 MoveTowards(rt::Vec3 from, rt::Vec3 to, float maxStep);
float Lerp(float a, float b, float t);

// Moves by `distance` world units along `axis` turned by the object's world rotation. Scale
// plays no part, so a mirrored object (negative scale) still moves the way its axis points.
void MoveAlongOwnAxis(rt::Transform& t, rt::Vec2 axis, float distance);

// The sprite shown by the object's sprite renderer, or else by its image; null when neither.
const rt::Sprite* ShownSprite(const rt::SceneObject& o);
// Shows the sprite on the object's sprite renderer, or else its image; false when it has neither.
bool ShowSprite(rt::SceneObject& o, std::shared_ptr<rt::Sprite> sprite);

// The first state machine on the component's own object (null when none).
rt::Fsm* OwnMachine(const rt::Component& c);

// "<script> on "<object>": <what>; <consequence>" as one error line.
void ReportMissing(const rt::Component& c, std::string_view script, std::string_view what,
                   std::string_view consequence = "it does nothing");

}  // namespace minigame
