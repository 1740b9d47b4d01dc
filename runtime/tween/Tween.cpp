/*
 * Moves an object's position, anchored position or scale towards a target over time. Start puts an
 * entry on the object's Tweener and drops the earlier one for the same property, so two tweens do
 * not compete for one value. OnUpdate adds the frame time to each entry, turns it into a pass
 * number and a fraction, and hands these to Apply, which eases and writes. The starting value is
 * captured once, when the delay is over, and serves every later pass. A TweenHandle finds its
 * entry by id, so it can outlive the tween.
 */
#include "runtime/tween/Tween.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/RectTransform.h"

#include <cstdint>
// tweeny needs <cstdint> first.
#include <tweeny/tweeny.h>

#include <algorithm>
#include <array>

namespace rt {

namespace {

struct EaseName {
    std::string_view name;
    Ease ease;
};
// A new easing needs a row here, a case in Eased and its name in EaseNames; the array size has to
// grow with it.
constexpr std::array<EaseName, 18> kEases{{
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},   {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InSine", Ease::InSine},     {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
}};

// tweeny's easings take (position, start, end); with start 0 and end 1 they give the fraction.
template <class E>
float Apply(const E& e, float t) {
    return e.run(t, 0.f, 1.f);
}

}  // namespace

// The match is exact, including case; an unknown name gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& e : kEases)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

std::string_view EaseNames() {
    return "Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InSine, "
           "OutSine, InOutSine, InBack, OutBack, InOutBack, OutBounce, OutElastic";
}

float Eased(Ease ease, float t) {
    // Only the input is clamped. The Back and Elastic curves leave 0..1 on the way, so a tweened
    // value can pass its target before settling.
    t = std::clamp(t, 0.f, 1.f);
    using namespace tweeny;
    switch (ease) {
        case Ease::Linear: return Apply(easing::linear, t);
        case Ease::InQuad: return Apply(easing::quadraticIn, t);
        case Ease::OutQuad: return Apply(easing::quadraticOut, t);
        case Ease::InOutQuad: return Apply(easing::quadraticInOut, t);
        case Ease::InCubic: return Apply(easing::cubicIn, t);
        case Ease::OutCubic: return Apply(easing::cubicOut, t);
        case Ease::InOutCubic: return Apply(easing::cubicInOut, t);
        case Ease::InQuart: return Apply(easing::quarticIn, t);
        case Ease::OutQuart: return Apply(easing::quarticOut, t);
        case Ease::InOutQuart: return Apply(easing::quarticInOut, t);
        case Ease::InSine: return Apply(easing::sinusoidalIn, t);
        case Ease::OutSine: return Apply(easing::sinusoidalOut, t);
        case Ease::InOutSine: return Apply(easing::sinusoidalInOut, t);
        case Ease::InBack: return Apply(easing::backIn, t);
        case Ease::OutBack: return Apply(easing::backOut, t);
        case Ease::InOutBack: return Apply(easing::backInOut, t);
        case Ease::OutBounce: return Apply(easing::bounceOut, t);
        case Ease::OutElastic: return Apply(easing::elasticOut, t);
    }
    // Reached only by a value outside the enumeration, which is then treated as linear.
    return t;
}

// Object and component are looked up on each call, so a handle whose object or Tweener is gone
// reports false.
bool TweenHandle::IsRunning() const {
    SceneObject* o = object.Get();
    Tweener* t = o ? o->GetComponent<Tweener>() : nullptr;
    return t && t->IsRunning(id);
}

void TweenHandle::Kill(bool complete) const {
    SceneObject* o = object.Get();
    if (Tweener* t = o ? o->GetComponent<Tweener>() : nullptr) t->Kill(id, complete);
}

TweenHandle Tweener::Start(SceneObject& object, const TweenSpec& tween) {
    Tweener* t = object.GetComponent<Tweener>();
    if (!t) t = object.AddComponent<Tweener>();
    // The replaced tween writes no end value, and its handle stops reporting it as running because
    // its id has left the list.
    std::erase_if(t->m_tweens, [&](const Running& r) { return r.tween.property == tween.property; });
    Running r{s_nextId++, tween};
    t->m_tweens.push_back(r);
    // A tween without delay takes its first step now, so a zero duration lands at once.
    if (tween.delay <= 0) {
        Running& added = t->m_tweens.back();
        // Without a given start value the current one is used, which is where a tween just
        // replaced had left the property.
        added.from = tween.from ? *tween.from : t->Read(tween.property);
        added.started = true;
        if (tween.duration <= 0) {
            t->Apply(added, 1.f, false);
            // With a single play there is nothing left to run, so the entry goes at once.
            // Repeating tweens stay for OnUpdate.
            if (tween.loops >= 0 && tween.loops <= 1) t->m_tweens.pop_back();
        } else {
            // Shows an explicit start value immediately instead of one update later.
            t->Apply(added, 0.f, false);
        }
    }
    // r is a local copy, so its id is still readable when the entry was popped above.
    return TweenHandle{&object, r.id};
}

void Tweener::KillAll(SceneObject& object) {
    if (Tweener* t = object.GetComponent<Tweener>()) t->m_tweens.clear();
}

bool Tweener::IsRunning(unsigned id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const Running& r) { return r.id == id; });
}

void Tweener::Kill(unsigned id, bool complete) {
    for (auto it = m_tweens.begin(); it != m_tweens.end(); ++it)
        if (it->id == id) {
            if (complete) {
                // A tween killed during its delay has no start value yet, and Apply blends from
                // it.
                if (!it->started) it->from = it->tween.from ? *it->tween.from : Read(it->tween.property);
                // An even number of ping-pong plays finishes where it began: 2 goes out and back,
                // so reverse makes Apply write the start value, while 3 ends at the target. An
                // endless tween is completed at the target.
                const bool reverse = it->tween.loopMode == TweenLoop::PingPong && it->tween.loops > 0 && it->tween.loops % 2 == 0;
                Apply(*it, 1.f, reverse);
            }
            m_tweens.erase(it);
            return;
        }
}

Vec3 Tweener::Read(TweenProperty p) const {
    Transform* tr = GetTransform();
    switch (p) {
        case TweenProperty::LocalPosition: return tr->LocalPosition();
        case TweenProperty::Scale: return tr->LocalScale();
        // On an object with a plain Transform the anchored position falls back to the local
        // position. Write makes the same choice, so both work on the same value.
        case TweenProperty::AnchoredPosition:
            if (auto* rect = dynamic_cast<RectTransform*>(tr)) return Vec3(rect->AnchoredPosition());
            return tr->LocalPosition();
    }
    return {};
}

void Tweener::Write(TweenProperty p, Vec3 v) {
    Transform* tr = GetTransform();
    switch (p) {
        case TweenProperty::LocalPosition: tr->SetLocalPosition(v); return;
        case TweenProperty::Scale: tr->SetLocalScale(v); return;
        case TweenProperty::AnchoredPosition:
            if (auto* rect = dynamic_cast<RectTransform*>(tr))
                rect->SetAnchoredPosition(v.xy());
            else
                tr->SetLocalPosition(v);
            return;
    }
}

void Tweener::Apply(const Running& t, float fraction, bool reverse) {
    // Reversing mirrors the fraction before easing, so the way back retraces the way out. From 0
    // to 10 with InQuad, fraction 0.25 reversed is 0.75, eased to 0.5625, which writes 5.625.
    const float k = Eased(t.tween.ease, reverse ? 1.f - fraction : fraction);
    const Vec3 a = t.from, b = t.tween.to;
    Write(t.tween.property, a + (b - a) * k);
}

void Tweener::OnUpdate() {
    const float dt = Time::DeltaTime(), realDt = Time::UnscaledDeltaTime();
    // The index advances only for entries that stay, because erasing one moves the next into its
    // place.
    for (std::size_t i = 0; i < m_tweens.size();) {
        Running& t = m_tweens[i];
        t.time += t.tween.unscaledTime ? realDt : dt;
        if (!t.started) {
            if (t.time < t.tween.delay) {
                ++i;
                continue;
            }
            t.started = true;
            t.from = t.tween.from ? *t.tween.from : Read(t.tween.property);
        }
        const float local = t.time - t.tween.delay;
        // The small floor keeps a zero duration from dividing by zero.
        const float d = std::max(t.tween.duration, 1e-6f);
        // Time past the end of a pass carries into the next one. With delay 0.5, duration 2 and
        // time 5.5, local is 5, pass is 2 and the fraction below is (5 - 4) / 2 = 0.5.
        const int pass = int(local / d);
        bool done = false;
        if (t.tween.loops >= 0 && pass >= t.tween.loops) {
            const bool reverse = t.tween.loopMode == TweenLoop::PingPong && t.tween.loops % 2 == 0 && t.tween.loops > 0;
            // The last step uses fraction 1 however far the frame overshot, so the tween lands on
            // its end value.
            Apply(t, 1.f, reverse);
            done = true;
        } else {
            const float fraction = (local - float(pass) * d) / d;
            // Passes count from 0, so the odd ones are the way back.
            const bool reverse = t.tween.loopMode == TweenLoop::PingPong && pass % 2 == 1;
            Apply(t, fraction, reverse);
        }
        if (done)
            m_tweens.erase(m_tweens.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void Tweener::RegisterType() { TypeRegistry::Get().Register<Tweener>("Tweener"); }

}  // namespace rt
