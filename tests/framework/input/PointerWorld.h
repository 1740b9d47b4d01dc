#pragma once
// A small pointer world built in code: a 640x1136 screen, the main camera (100 pixels a world
// unit, the screen's centre at the origin) with the 2D raycaster, an overlay canvas with its
// graphic raycaster, the input module, and receivers that write what they hear into one log.

#include "framework/core/GVSchedule.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVInputModule.h"
#include "framework/input/GVInputTypes.h"
#include "framework/input/IGVRaycastFilter.h"
#include "runtime/core/Device.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/events/EventSystem.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/Harness.h"
#include "tests/support/Pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gvtest {

inline std::vector<std::string>* g_log = nullptr;
inline void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Hears the pointer notifications of its object.
class Recorder : public rt::Component,
                 public rt::PointerDownTarget,
                 public rt::PointerUpTarget,
                 public rt::PointerClickTarget,
                 public rt::PointerEnterTarget,
                 public rt::PointerExitTarget {
public:
    void HandlePointerDown(rt::PointerEvent&) override { Note("down " + Name()); }
    void HandlePointerUp(rt::PointerEvent&) override { Note("up " + Name()); }
    void HandlePointerClick(rt::PointerEvent& e) override { Note("click " + Name() + " " + std::to_string(e.clickCount)); }
    void HandlePointerEnter(rt::PointerEvent&) override { Note("enter " + Name()); }
    void HandlePointerExit(rt::PointerEvent&) override { Note("exit " + Name()); }
};

class DragRecorder : public rt::Component,
                     public rt::BeginDragTarget,
                     public rt::DragTarget,
                     public rt::EndDragTarget,
                     public rt::DropTarget {
public:
    void HandleBeginDrag(rt::PointerEvent&) override { Note("begin-drag " + Name()); }
    void HandleDrag(rt::PointerEvent&) override { ++drags; }
    void HandleEndDrag(rt::PointerEvent&) override { Note("end-drag " + Name()); }
    void HandleDrop(rt::PointerEvent&) override { Note("drop " + Name()); }
    int drags = 0;
};

class Filter : public rt::Component, public IGVRaycastFilter {
public:
    bool IsRaycastValid() override {
        ++asked;
        return valid;
    }
    bool valid = true;
    int asked = 0;
};

// Runs the scheduler after the updates, as the director does.
class SchedulerPass : public rt::Component {
protected:
    void OnAfterUpdate() override { GVSchedule::SP()->Update(rt::Time::DeltaTime()); }
};

class PointerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        rt::test::InstallPointerRuntime();
        GVRegisterInputTypes();
        rt::Device::SetScreenSize(640, 1136);
        rt::Device::SetPlatform("Android");
        log.clear();
        g_log = &log;
        auto* cam = rt::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<rt::Camera>();
        camera->SetOrthographicSize(5.68f);
        raycaster = cam->AddComponent<GV2DRaycaster>();
        auto* es = rt::SceneObject::Create("EventSystem");
        module = es->AddComponent<GVInputModule>();
        auto* c = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        canvas = c->AddComponent<rt::Canvas>();
        c->AddComponent<rt::GraphicRaycaster>();
        h.Step();
    }
    void TearDown() override {
        g_log = nullptr;
        delete GVSchedule::SP();
        GVSchedule::SetSP(nullptr);
    }
    // A scheduler with its every-frame pass, for what registers with it.
    void UseScheduler() {
        GVSchedule::SetSP(new GVSchedule());
        rt::SceneObject::Create("Scheduler")->AddComponent<SchedulerPass>();
    }

    // A scene object with a box collider of 1x1 world units (100 px) at a world point.
    rt::SceneObject* Box(const std::string& name, rt::Vec2 at, float z = 0, rt::Transform* parent = nullptr) {
        auto* o = rt::SceneObject::Create(name, parent);
        o->GetTransform()->SetPosition({at.x, at.y, z});
        o->AddComponent<rt::BoxCollider2D>();
        return o;
    }
    // A UI image of 100x100 px at a screen point of the overlay canvas.
    rt::SceneObject* Panel(const std::string& name, rt::Vec2 screen, rt::Transform* parent = nullptr) {
        auto* o = rt::SceneObject::CreateWith<rt::RectTransform>(name, parent ? parent : canvas->GetTransform());
        auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta({100, 100});
        r->SetAnchoredPosition(screen);
        o->AddComponent<rt::Image>();
        return o;
    }
    // The screen point of a world point.
    static rt::Vec2 Screen(rt::Vec2 world) { return {320 + world.x * 100, 568 + world.y * 100}; }

    rt::test::Harness h{rt::test::Harness::SourcePath("tests/framework/input/content")};
    std::vector<std::string> log;
    rt::Camera* camera = nullptr;
    GV2DRaycaster* raycaster = nullptr;
    GVInputModule* module = nullptr;
    rt::Canvas* canvas = nullptr;
};

}  // namespace gvtest
