/*
 * Moves objects by steps, reads and sets their pictures and words error lines, all without state
 * of its own. The sprite helpers try the sprite renderer before the image, so reading and showing
 * act on the same component.
 */
#include "game/levels/MiniGameSupport.h"

#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace minigame {

rt::Vec3 MoveTowards(rt::Vec3 from, rt::Vec3 to, float maxStep) {
    const rt::Vec3 d = to - from;
    const float len = d.Length();
    // The zero test matters when maxStep is negative: the first test then fails for equal points,
    // and the division below would be by zero.
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

void MoveAlongOwnAxis(rt::Transform& t, rt::Vec2 axis, float distance) {
    // Degrees become radians here. At a rotation of 90, axis (1, 0) and distance 2 add 2 to y.
    const float r = t.Rotation() * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    rt::Vec3 p = t.Position();
    p.x += (axis.x * c - axis.y * s) * distance;
    p.y += (axis.x * s + axis.y * c) * distance;
    t.SetPosition(p);
}

const rt::Sprite* ShownSprite(const rt::SceneObject& o) {
    // A renderer without a sprite gives null; the image isn't tried then.
    if (const auto* r = o.GetComponent<rt::SpriteRenderer>()) return r->GetSprite().get();
    if (const auto* i = o.GetComponent<rt::Image>()) return i->ActiveSprite().get();
    return nullptr;
}

bool ShowSprite(rt::SceneObject& o, std::shared_ptr<rt::Sprite> sprite) {
    if (auto* r = o.GetComponent<rt::SpriteRenderer>()) {
        r->SetSprite(std::move(sprite));
        return true;
    }
    if (auto* i = o.GetComponent<rt::Image>()) {
        i->SetSprite(std::move(sprite));
        return true;
    }
    return false;
}

rt::Fsm* OwnMachine(const rt::Component& c) { return c.Owner()->GetComponent<rt::Fsm>(); }

void ReportMissing(const rt::Component& c, std::string_view script, std::string_view what, std::string_view consequence) {
    rt::Log::Error(std::string(script) + " on \"" + c.Name() + "\": " + std::string(what) + "; " + std::string(consequence));
}

}  // namespace minigame
