/*
 * Stateless helpers for level scripts: movement and interpolation math, sprite access through
 * either a renderer or a UI image, guarded state machine switches, and the pointer position. The
 * component helpers look the part up on each call and report its absence by their result, so
 * callers can run them on objects of either kind. Failures of the machine helpers go to the error
 * log with the script's name.
 */
#include "game/levels/ScriptRules.h"

#include "framework/core/GVDirector.h"
#include "framework/input/GVInputModule.h"
#include "game/flow/BVHelpUtils.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/events/EventSystem.h"
#include "runtime/events/PointerEvent.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/input/Input.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace levels {

// Rotates `units` by the object's angle before adding it, leaving z alone. At 90 degrees, (1, 0)
// becomes (0, 1), so the object moves up by one.
void MoveOwn(rt::Transform& transform, rt::Vec2 units) {
    const float r = transform.Rotation() * rt::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    const rt::Vec3 p = transform.Position();
    transform.SetPosition({p.x + units.x * c - units.y * s, p.y + units.x * s + units.y * c, p.z});
}

// The zero test comes first because fmod by zero gives NaN, which would spread into positions.
float Modulo(float a, float b) { return b == 0 ? 0.f : std::fmod(a, b); }

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// From (0, 0, 0) to (3, 4, 0) with a step of 2, the length is 5 and the factor 0.4, giving (1.2,
// 1.6, 0). The zero length test guards the division when maxStep is negative.
rt::Vec3 MoveTowards(rt::Vec3 from, rt::Vec3 to, float maxStep) {
    const rt::Vec3 d = to - from;
    const float len = d.Length();
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

// A renderer without a sprite gives null; the image is not consulted then. The pointer does not
// own the sprite.
const rt::Sprite* ShownSprite(const rt::SceneObject& object) {
    if (const auto* r = object.GetComponent<rt::SpriteRenderer>()) return r->GetSprite().get();
    if (const auto* i = object.GetComponent<rt::Image>()) return i->ActiveSprite().get();
    return nullptr;
}

bool ShowSprite(rt::SceneObject& object, std::shared_ptr<rt::Sprite> sprite) {
    if (auto* r = object.GetComponent<rt::SpriteRenderer>()) {
        r->SetSprite(std::move(sprite));
        return true;
    }
    if (auto* i = object.GetComponent<rt::Image>()) {
        i->SetSprite(std::move(sprite));
        return true;
    }
    return false;
}

// True means a machine was found and asked, not that it entered the state.
bool SwitchMachine(const rt::Component& script, std::string_view scriptName, rt::SceneObject* object, std::string_view state) {
    rt::Fsm* machine = object ? object->GetComponent<rt::Fsm>() : nullptr;
    if (!machine) {
        rt::Log::Errorf("{} on \"{}\": {} to switch to \"{}\"", scriptName, script.Name(),
                        object ? "no state machine on \"" + object->Name() + "\"" : std::string("no object"), state);
        return false;
    }
    BVHelpUtils::ChangeFSMState(machine, std::string(state));
    return true;
}

bool NeedMachine(const rt::Component& script, std::string_view scriptName, const rt::SceneObject* object, std::string_view what) {
    if (!object) {
        ReportMissing(script, scriptName, std::string("no object ") + std::string(what));
        return false;
    }
    if (!object->GetComponent<rt::Fsm>()) {
        ReportMissing(script, scriptName, std::string("no state machine on ") + std::string(what) + " (\"" + object->Name() + "\") to switch");
        return false;
    }
    return true;
}

void ReportMissing(const rt::Component& script, std::string_view scriptName, std::string_view what) {
    rt::Log::Errorf("{} on \"{}\": {}; it does nothing", scriptName, script.Name(), what);
}

std::optional<rt::Vec2> CurrentPointerPosition() {
    rt::EventSystem* events = rt::EventSystem::Current();
    auto* module = events ? dynamic_cast<GVInputModule*>(events->CurrentInputModule()) : nullptr;
    // The director's module is the fallback when the event system has none or one of another type.
    if (GVDirector* director = GVDirector::SP(); !module && director) module = dynamic_cast<GVInputModule*>(director->GVInputModule());
    if (!module) return std::nullopt;
    const rt::PointerEvent* data = module->GetCurPointerData(rt::Input::TouchSupported() ? 0 : -1);
    if (!data) return std::nullopt;
    return data->position;
}

}  // namespace levels
