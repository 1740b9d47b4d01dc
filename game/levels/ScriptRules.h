#pragma once
// The rules the level scripts share, in one place:
// - "own axes": the object's world rotation applied to the unit axes. A move along them is in
//   world units, and a scale (a negative one included, as a mirrored sprite has) never turns
//   or stretches it.
// - "frame time" is the scaled frame time (rt::Time::DeltaTime), "real time" unscaled.
// - "modulo" keeps the sign of the dividend: -1.3 modulo 0.9 is -0.4.
// - "linear interpolation by t" clamps t to 0..1, so a long frame never overshoots.
// - random values come from rt::Random, the run's one seeded source.

#include "runtime/core/Math.h"

#include <memory>
#include <optional>
#include <string_view>

namespace rt {
class Component;
class SceneObject;
class Sprite;
class Transform;
}  // namespace rt

namespace levels {

// Moves the transform by `units` along its own axes: (1, 0) is its own +x, (0, -1) its own -y.
void MoveOwn(rt::Transform& transform, rt::Vec2 units);
// The remainder of a / b with the sign of a (0 when b is 0).
float Modulo(float a, float b);
// a + (b - a) * t, t clamped to 0..1.
float Lerp(float a, float b, float t);
// A step of at most maxStep from `from` towards `to`; exactly `to` once within the step.
rt::Vec3 MoveTowards(rt::Vec3 from, rt::Vec3 to, float maxStep);

// The sprite shown by the object's sprite renderer, or else by its image; null when neither.
const rt::Sprite* ShownSprite(const rt::SceneObject& object);
// Shows the sprite on the object's sprite renderer, or else on its image; false with neither.
bool ShowSprite(rt::SceneObject& object, std::shared_ptr<rt::Sprite> sprite);

// Switches the first state machine on the object to the state (one warning when the machine
// has no such state). Without an object or a machine on it: one error naming the script that
// asked and the object, and false.
bool SwitchMachine(const rt::Component& script, std::string_view scriptName, rt::SceneObject* object, std::string_view state);
// True when the object is there and carries a state machine; otherwise one error naming the
// script, its object and the part (`what`: "its own object", "\"men\""), and false.
bool NeedMachine(const rt::Component& script, std::string_view scriptName, const rt::SceneObject* object, std::string_view what);
// One error line for a script whose scene left a part empty, or an object without a component
// it needs: `<script> on "<object>": <what>; it does nothing`.
void ReportMissing(const rt::Component& script, std::string_view scriptName, std::string_view what);

// The screen position, in pixels, of the input module's current pointer data: finger 0 on a
// touch device, the left mouse button otherwise. None without an input module or pointer data.
std::optional<rt::Vec2> CurrentPointerPosition();

}  // namespace levels
