#pragma once
// The animation controller component: plays named states of its controller on layers.
//
// Every layer has a current state and a time in it. Enabling the animator the first time
// starts every layer's default state and applies its first pose. While enabled it advances by
// the scaled frame time times its speed; a disabled animator holds its pose. Advancing applies
// the pose of every layer (later layers win) and calls the events of the clip times passed, by
// method name on every component of the object that has that method.

#include "runtime/anim/AnimClip.h"
#include "runtime/core/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TypeRegistry;

class Animator : public Component {
public:
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    // Plays a state. layer -1: the first layer that has the state. normalizedTime kNoTime: from
    // the start, unless the layer is already playing that state, which then goes on (so a
    // play repeated every frame never restarts it); otherwise 0 is the start, 1 the end.
    // False, with an error line, when no layer has the state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);
    // Advances by seconds (times the speed); 0 only applies the pose.
    void Advance(float seconds);

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    const std::shared_ptr<AnimController>& Controller() const { return m_controller; }
    void SetController(std::shared_ptr<AnimController> c);
    int LayerCount() const { return int(m_layers.size()); }
    // The layer's current state ("" when none), whether its clip loops, its normalized time.
    const std::string& CurrentStateName(int layer = 0) const;
    bool CurrentStateLoops(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool HasState(std::string_view state) const;

    static void RegisterType(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct LayerRun {
        const AnimState* state = nullptr;
        float time = 0;
        bool fresh = true;  // events at the start time are still due
    };
    void StartDefaults();
    void ApplyPose();
    void FireEvents(const AnimClip& clip, float from, float to, bool includeFrom);
    void CallMethod(const AnimEvent& e);
    void PlayNamed(const std::string& state) { Play(state); }

    std::shared_ptr<AnimController> m_controller;
    float m_speed = 1;
    std::vector<LayerRun> m_layers;
    bool m_started = false;

public:
    // The "controller" field: a resource path or the controller written inline.
    struct ControllerField {
        Animator* animator;
    };

private:
    ControllerField m_controllerField{this};
};

// Registers Animator and the AnimClip / AnimController assets.
void RegisterAnimTypes();

}  // namespace rt
