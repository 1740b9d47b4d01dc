/*
 * Turns clip keys into poses and method calls for one animated object. Enabling or the first
 * advance picks a state for every layer; after that each frame moves the layers' times forward,
 * calls the clip events passed on the way, and finally writes the tracks to the object and its
 * children. Layer runs hold raw pointers to states inside the current controller, so they are
 * reset together with it. Event methods run in the middle of an advance and may change the layers
 * or destroy the animator, which is why the loop checks its state again after them. The end of the
 * code ties the component and its assets to JSON reading.
 */
#include "runtime/anim/Animator.h"

#include "runtime/content/Content.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Needs a type with +, - and multiplication by a float. Rotation uses it on plain degrees, so it
// takes no shortest way round: from 350 to 10, halfway is 180.
template <class T>
T Lerp(const T& a, const T& b, float k) {
    return a + (b - a) * k;
}
template <>
Color Lerp(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

// Interpolated value of the keys at time t (clamped to the first and last key).
template <class T>
T Sample(const std::vector<AnimKey<T>>& keys, float t) {
    // The keys must not be empty, so callers test for that first. With keys 0 at time 0 and 90 at
    // time 1, t = 0.25 finds the second key, gets k = 0.25 and returns 22.5.
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            return span <= 0 ? b.value : Lerp(a.value, b.value, (t - a.time) / span);
        }
    return keys.back().value;
}

// Stepped keys: the last key at or before t.
template <class T>
const T& Step(const std::vector<AnimKey<T>>& keys, float t) {
    // Starting from the first key means a time before it still gives that key's value. The result
    // refers into the key list, which must outlive it.
    const T* v = &keys.front().value;
    for (auto& k : keys)
        if (k.time <= t) v = &k.value;
    return *v;
}

// Writes only the properties that have keys, leaving the others as they are. A path that finds no
// child skips the track without an error, and the child is looked up again on every call, so it
// may appear later.
void ApplyTrack(SceneObject& root, const AnimTrack& track, float t) {
    SceneObject* o = &root;
    if (!track.path.empty()) {
        Transform* child = root.GetTransform()->Find(track.path);
        if (!child) return;
        o = child->Owner();
    }
    Transform* tr = o->GetTransform();
    if (!track.position.empty()) {
        Vec3 p = Sample(track.position, t);
        // Position keys move the object in x and y only; its own depth is kept.
        p.z = tr->LocalPosition().z;
        tr->SetLocalPosition(p);
    }
    if (!track.rotation.empty()) tr->SetLocalRotation(Sample(track.rotation, t));
    if (!track.scale.empty()) tr->SetLocalScale(Sample(track.scale, t));
    // Colour and alpha are merged into one write. Colour keys replace the whole colour including
    // its alpha, and alpha keys are applied after them, so they win. With alpha keys alone the
    // object's present colour stays. A SpriteRenderer is preferred to a Graphic.
    if (!track.color.empty() || !track.alpha.empty()) {
        auto* sr = o->GetComponent<SpriteRenderer>();
        auto* g = sr ? nullptr : o->GetComponent<Graphic>();
        if (sr || g) {
            Color c = sr ? sr->GetColor() : g->GetColor();
            if (!track.color.empty()) c = Sample(track.color, t);
            if (!track.alpha.empty()) c.a = Sample(track.alpha, t);
            if (sr)
                sr->SetColor(c);
            else
                g->SetColor(c);
        }
    }
    if (!track.sprite.empty()) {
        const auto& s = Step(track.sprite, t);
        if (auto* sr = o->GetComponent<SpriteRenderer>())
            sr->SetSprite(s);
        else if (auto* img = o->GetComponent<Image>())
            img->SetSprite(s);
    }
    if (!track.active.empty()) {
        const bool a = Step(track.active, t);
        // The flag is applied to children only, never to the animated object itself, and only when
        // it differs.
        if (o != &root && o->ActiveSelf() != a) o->SetActive(a);
    }
}

}  // namespace

// The old layer runs point into the old controller's states, so they are all replaced here.
// Clearing the started flag makes the next enable or advance choose the new defaults.
void Animator::SetController(std::shared_ptr<AnimController> c) {
    m_controller = std::move(c);
    m_layers.assign(m_controller ? m_controller->layers.size() : 0, LayerRun{});
    m_started = false;
}

void Animator::StartDefaults() {
    m_started = true;
    if (!m_controller) return;
    m_layers.resize(m_controller->layers.size());
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const AnimLayer& layer = m_controller->layers[i];
        if (m_layers[i].state) continue;  // played before the first enable
        // Without a named default the layer's first state is used. A layer with no states, or
        // whose default name is not found, keeps a null state and is passed over later.
        const AnimState* s = layer.defaultState.empty() ? (layer.states.empty() ? nullptr : &layer.states.front())
                                                        : layer.Find(layer.defaultState);
        m_layers[i] = LayerRun{s, 0, true};
    }
    ApplyPose();
}

void Animator::OnEnable() {
    if (!m_started) StartDefaults();
}

void Animator::OnUpdate() { Advance(Time::DeltaTime()); }

bool Animator::HasState(std::string_view state) const {
    if (!m_controller) return false;
    for (auto& l : m_controller->layers)
        if (l.Find(state)) return true;
    return false;
}

// Only sets the layer's state and time; the pose and any events due at the start time follow with
// the next advance.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!m_controller) {
        Log::Errorf("{}: Animator: no controller to play \"{}\"", Owner() ? Owner()->Name() : "?", state);
        return false;
    }
    m_layers.resize(m_controller->layers.size());
    int index = -1;
    const AnimState* s = nullptr;
    if (layer < 0) {
        for (std::size_t i = 0; i < m_controller->layers.size() && !s; ++i)
            if ((s = m_controller->layers[i].Find(state))) index = int(i);
    } else if (layer < int(m_controller->layers.size())) {
        s = m_controller->layers[std::size_t(layer)].Find(state);
        index = layer;
    }
    if (!s) {
        Log::Errorf("{}: Animator: no state \"{}\"{}", Owner() ? Owner()->Name() : "?", state,
                    layer < 0 ? std::string() : " on layer " + std::to_string(layer));
        return false;
    }
    LayerRun& run = m_layers[std::size_t(index)];
    // kNoTime is minus infinity, so it has to be replaced before the clamp below. Any other value
    // restarts the state even when it is already playing.
    if (normalizedTime == kNoTime) {
        if (run.state == s) return true;
        normalizedTime = 0;
    }
    const float length = s->clip ? s->clip->length : 0;
    run.state = s;
    // Turns the normalized time into clip seconds: 0.5 in a clip of length 2 gives 1.
    run.time = std::clamp(normalizedTime, 0.f, 1.f) * length;
    run.fresh = true;
    return true;
}

void Animator::Advance(float seconds) {
    if (!m_started) StartDefaults();
    // An event method may destroy this animator; the weak reference tells, before members are
    // touched again.
    const Ref<Animator> self(this);
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        LayerRun& run = m_layers[i];
        // A step of zero leaves the fresh flag set, so events at the start time stay due until
        // time really moves.
        if (!run.state || !run.state->clip || seconds <= 0) continue;
        const AnimClip& clip = *run.state->clip;
        const AnimState* state = run.state;
        float from = run.time;
        float to = from + seconds * m_speed * state->speed;
        // Events are due after the old time up to and including the new one, so one lying exactly
        // on a frame's end is not called again by the next frame. A fresh run also includes its
        // start.
        bool includeFrom = run.fresh;
        run.fresh = false;
        // With length 1, time 0.9 and a step of 0.3, the target is 1.2: events after 0.9 up to 1
        // are called, then the target becomes 0.2 and events from 0 to 0.2 are called.
        if (clip.loop && clip.length > 0) {
            // Each pass through the end calls that pass's events; the next pass starts at 0.
            while (to >= clip.length) {
                run.time = clip.length;
                FireEvents(clip, from, clip.length, includeFrom);
                // If a method switched the layer to another state, the remaining time belongs to a
                // state that is no longer current, so the advance ends here.
                if (!self || m_layers.size() <= i || m_layers[i].state != state) return;
                to -= clip.length;
                from = 0;
                includeFrom = true;
                if (clip.length <= 0) break;
            }
            m_layers[i].time = to;
            FireEvents(clip, from, to, includeFrom);
        } else {
            // A clip that does not loop stops at its end and holds its last pose. From then on the
            // old and new times are equal, so its end events are not called again.
            to = std::min(to, clip.length);
            run.time = to;
            if (to > from || includeFrom) FireEvents(clip, from, to, includeFrom);
        }
        if (!self) return;
    }
    ApplyPose();
}

void Animator::FireEvents(const AnimClip& clip, float from, float to, bool includeFrom) {
    for (const AnimEvent& e : clip.events) {
        // Relies on the events being sorted by time.
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        CallMethod(e);
    }
}

void Animator::CallMethod(const AnimEvent& e) {
    SceneObject* o = Owner();
    if (!o) return;
    // Called methods may add or remove components, so the loop runs over a list of references
    // taken beforehand and checks each one before use.
    std::vector<Ref<Component>> targets;
    for (auto& c : o->Components()) targets.emplace_back(c.get());
    bool called = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying()) continue;
        // Looks up the component's actual class, not the Component base, so that its registered
        // methods are found.
        const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(*c)));
        const MethodInfo* m = t ? t->FindMethod(e.method) : nullptr;
        if (!m || !t->cast) continue;
        m->call(t->cast(c), e.arg);
        called = true;
    }
    if (!called) Log::Warningf("{}: animation event \"{}\": no component has that method", o->Name(), e.method);
}

void Animator::ApplyPose() {
    SceneObject* o = Owner();
    if (!o || !m_controller) return;
    // Layers are applied in order, so a later one overwrites what an earlier one set.
    for (auto& run : m_layers) {
        if (!run.state || !run.state->clip) continue;
        for (const AnimTrack& t : run.state->clip->tracks) ApplyTrack(*o, t, run.time);
    }
}

const std::string& Animator::CurrentStateName(int layer) const {
    // Gives the returned reference something lasting to refer to when there is no state.
    static const std::string none;
    if (layer < 0 || layer >= int(m_layers.size()) || !m_layers[std::size_t(layer)].state) return none;
    return m_layers[std::size_t(layer)].state->name;
}

bool Animator::CurrentStateLoops(int layer) const {
    if (layer < 0 || layer >= int(m_layers.size()) || !m_layers[std::size_t(layer)].state) return false;
    const auto& clip = m_layers[std::size_t(layer)].state->clip;
    return clip && clip->loop;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= int(m_layers.size()) || !m_layers[std::size_t(layer)].state) return 0;
    const auto& clip = m_layers[std::size_t(layer)].state->clip;
    // A clip without length gives 0, which avoids a division by zero. Time 0.5 in a clip of length
    // 2 gives 0.25.
    return clip && clip->length > 0 ? m_layers[std::size_t(layer)].time / clip->length : 0;
}

}  // namespace rt

namespace rt {

// Stands before RegisterType because a specialization must be declared before its first use.
// Reading goes through SetController, so a new value also resets the layers. A failed read returns
// before that and leaves the animator's controller in place.
template <>
struct FieldTraits<Animator::ControllerField> {
    static bool Read(const nlohmann::json& j, Animator::ControllerField& out, FieldContext& ctx, std::string& e) {
        if (j.is_null()) {
            out.animator->SetController(nullptr);
            return true;
        }
        if (j.is_string()) {
            auto c = std::static_pointer_cast<AnimController>(ctx.LoadResource(typeid(AnimController), j.get<std::string>(), e));
            if (!c) return false;
            // Mentions the event strings of the loaded controller to this field's context too.
            for (auto& l : c->layers)
                for (auto& s : l.states)
                    for (auto& ev : s.clip->events)
                        if (ev.arg.IsString()) ctx.Mention(ev.arg.AsString());
            out.animator->SetController(std::move(c));
            return true;
        }
        auto c = std::make_shared<AnimController>();
        if (!AnimController::Read(j, *c, ctx, e)) return false;
        out.animator->SetController(std::move(c));
        return true;
    }
};

void Animator::RegisterType(TypeRegistry& r) {
    // Play is registered through PlayNamed, which takes just the state name, so an animation event
    // can pass it as its single argument.
    r.Register<Animator>("Animator")
        .Field("controller", &Animator::m_controllerField)
        .Field("speed", &Animator::m_speed)
        .Method("Play", &Animator::PlayNamed)
        .Method("SetSpeed", &Animator::SetSpeed);
}

void RegisterAnimTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    Animator::RegisterType(r);
    r.Register<AnimClip>("AnimClip");
    r.Register<AnimController>("AnimController");
    Content::RegisterJsonAsset<AnimClip>(
        [](const nlohmann::json& f, AnimClip& out, FieldContext& ctx, std::string& e) { return AnimClip::Read(f, out, ctx, e); });
    Content::RegisterJsonAsset<AnimController>([](const nlohmann::json& f, AnimController& out, FieldContext& ctx, std::string& e) {
        return AnimController::Read(f, out, ctx, e);
    });
}

}  // namespace rt
