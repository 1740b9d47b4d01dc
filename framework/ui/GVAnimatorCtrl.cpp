/*
 * Plays, halts and freezes the object's Animator, using its enabled flag to stop and resume. Play
 * and Freeze record the clip name, which the callbacks later receive. Animation events enter
 * through onGVAnimateComplete and onGVEvent and leave through the matching std::function, if one
 * is set.
 */
#include "framework/ui/GVAnimatorCtrl.h"

#include "runtime/anim/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

rt::Animator* GVAnimatorCtrl::GetAnimator() const {
    // The reference is empty until OnFirstFrame fills it, so earlier calls look the component up
    // directly.
    if (rt::Animator* a = m_animator.Get()) return a;
    return GetComponent<rt::Animator>();
}

void GVAnimatorCtrl::OnFirstFrame() {
    m_animator = GetComponent<rt::Animator>();
    rt::Animator* a = m_animator.Get();
    if (!a) {
        rt::Log::Errorf("{}: GVAnimatorCtrl: no Animator on the object", Owner()->Name());
        return;
    }
    a->SetEnabled(m_IsAutoPlay);
    if (m_IsAutoPlay) m_clipName = a->CurrentStateName(0);
}

void GVAnimatorCtrl::Play(const std::string& name, int layer, float normalizedTime) {
    rt::Animator* a = GetAnimator();
    if (!a) return;
    m_clipName = name;
    a->Play(name, layer, normalizedTime);
    a->SetEnabled(true);
}

void GVAnimatorCtrl::Stop() {
    if (rt::Animator* a = GetAnimator()) a->SetEnabled(false);
}
void GVAnimatorCtrl::Pasue() { Stop(); }
void GVAnimatorCtrl::Resume() {
    if (rt::Animator* a = GetAnimator()) a->SetEnabled(true);
}

void GVAnimatorCtrl::Freeze(const std::string& name, float normalizedTime) {
    rt::Animator* a = GetAnimator();
    if (!a) return;
    m_clipName = name;
    a->Play(name, 0, normalizedTime);
    // A zero-length step applies the requested pose while the animator is still enabled; once
    // disabled it no longer updates.
    a->Advance(0);
    a->SetEnabled(false);
}
void GVAnimatorCtrl::StopBegain(const std::string& name) { Freeze(name, 0); }
void GVAnimatorCtrl::StopEnd(const std::string& name) { Freeze(name, 1); }

void GVAnimatorCtrl::onGVAnimateComplete() {
    rt::Animator* a = GetAnimator();
    if (!a) return;
    if (a->CurrentStateLoops(0)) {
        if (onLoopComplete) onLoopComplete(m_clipName);
        return;
    }
    // Disabled before the callback, so an onComplete that calls Play leaves the animator running;
    // the other order would stop the new clip.
    a->SetEnabled(false);
    if (onComplete) onComplete(m_clipName);
}

void GVAnimatorCtrl::onGVEvent(const std::string& eventName) {
    if (onEvent) onEvent(m_clipName, eventName);
}

void GVAnimatorCtrl::RegisterType(rt::TypeRegistry& r) {
    // Play is overloaded, so the registry gets the one-string form through PlayName.
    r.Register<GVAnimatorCtrl>("GVAnimatorCtrl")
        .Field("m_IsAutoPlay", &GVAnimatorCtrl::m_IsAutoPlay)
        .Method("Play", &GVAnimatorCtrl::PlayName)
        .Method("Stop", &GVAnimatorCtrl::Stop)
        .Method("Pasue", &GVAnimatorCtrl::Pasue)
        .Method("Resume", &GVAnimatorCtrl::Resume)
        .Method("StopBegain", &GVAnimatorCtrl::StopBegain)
        .Method("StopEnd", &GVAnimatorCtrl::StopEnd)
        .Method("onGVAnimateComplete", &GVAnimatorCtrl::onGVAnimateComplete)
        .Method("onGVEvent", &GVAnimatorCtrl::onGVEvent);
}
