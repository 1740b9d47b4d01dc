#pragma once
// Tweens of an object's local position, anchored position (UI) and scale.
//
// A tween belongs to the object it moves: the object's Tweener component runs it every frame
// with the scaled frame time (the real one if it asks for it) and it ends with the object (or
// when the Tweener is disabled: deactivated objects do not move). Easing comes from tweeny.
//
//   rt::TweenSpec tween;
//   tween.property = rt::TweenProperty::LocalPosition;
//   tween.to = {1, 2, 0};
//   tween.duration = 0.5f;
//   tween.ease = rt::Ease::OutBack;
//   rt::TweenHandle h = rt::Tweener::Start(*object, tween);

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <optional>
#include <string_view>
#include <vector>

namespace rt {

class SceneObject;

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic
};
// "Linear", "OutQuart", "OutBack", ... (the enumerator's name).
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseNames();  // for messages
// The eased fraction for a linear fraction t in 0..1.
float Eased(Ease ease, float t);

enum class TweenProperty { LocalPosition, AnchoredPosition, Scale };
enum class TweenLoop { Restart, PingPong };

struct TweenSpec {
    TweenProperty property = TweenProperty::LocalPosition;
    std::optional<Vec3> from;  // the value when the tween starts (after its delay) if absent
    Vec3 to{};
    float duration = 0;  // seconds; 0 jumps to the end
    float delay = 0;     // seconds before it starts
    Ease ease = Ease::Linear;
    int loops = 1;  // plays; -1 for ever
    TweenLoop loopMode = TweenLoop::Restart;
    bool unscaledTime = false;  // runs on real time, so it moves while the clock is paused
};

struct TweenHandle {
    Ref<SceneObject> object;
    unsigned id = 0;
    // True until the tween completes or is killed (or its object is gone).
    bool IsRunning() const;
    // Stops it where it is, or at its end value when complete is true.
    void Kill(bool complete = false) const;
};

class Tweener : public Component {
public:
    // Starts a tween on the object (adding its Tweener when needed). A second tween of the same
    // property replaces the first, which stops where it is.
    static TweenHandle Start(SceneObject& object, const TweenSpec& tween);
    static void KillAll(SceneObject& object);

    bool IsRunning(unsigned id) const;
    void Kill(unsigned id, bool complete);
    std::size_t Count() const { return m_tweens.size(); }

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    struct Running {
        unsigned id;
        TweenSpec tween;
        Vec3 from{};
        bool started = false;
        float time = 0;  // since the start, delay included
        int played = 0;
    };
    void Apply(const Running& t, float fraction, bool reverse);
    Vec3 Read(TweenProperty p) const;
    void Write(TweenProperty p, Vec3 v);

    std::vector<Running> m_tweens;
    static inline unsigned s_nextId = 1;
};

}  // namespace rt
