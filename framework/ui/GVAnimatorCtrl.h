#pragma once
// Play, stop, pause and resume for the animator on the same object, freezing on a state's first
// or last frame, and completion and event callbacks that clips drive through animation events:
// a clip calls "onGVAnimateComplete" at its end and "onGVEvent" (with a name) anywhere.

#include "runtime/core/Component.h"

#include <functional>
#include <string>

namespace rt {
class Animator;
class TypeRegistry;
}  // namespace rt

class GVAnimatorCtrl : public rt::Component {
public:
    bool m_IsAutoPlay = false;
    // A non-looping state reached its completion event (the clip name).
    std::function<void(const std::string&)> onComplete;
    // A looping state reached its completion event.
    std::function<void(const std::string&)> onLoopComplete;
    // A clip raised a named event (clip name, event name).
    std::function<void(const std::string&, const std::string&)> onEvent;

    void Play(const std::string& name) { Play(name, 0, 0); }
    void Play(const std::string& name, int layer, float normalizedTime);
    void Stop();
    void Pasue();
    void Resume();
    void StopBegain(const std::string& name);
    void StopEnd(const std::string& name);
    void onGVAnimateComplete();
    void onGVEvent(const std::string& eventName);

    const std::string& ClipName() const { return m_clipName; }
    rt::Animator* GetAnimator() const;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnFirstFrame() override;

private:
    void PlayName(const std::string& name) { Play(name); }
    void Freeze(const std::string& name, float normalizedTime);

    rt::Ref<rt::Animator> m_animator;
    std::string m_clipName;
};
