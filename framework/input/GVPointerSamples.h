#pragma once
// Sample components that let content show the pointer layer without code: a scene built from
// them answers taps, presses and drags visibly. tests/framework/input/content holds such a
// scene ("PointerPlayground"); content authors may use them for quick mock-ups.
//
//   GVSampleFeedback    tints its object on pointer enter, press and click (through the
//                       object's GVEventTriggerListener), counts clicks into a text, and can
//                       be pulsed ("Pulse"), set ("SetOn") or flipped ("Flip") from a bound event
//   GVSampleDragSource  an IDrag: makes a visual from a template under a UI parent, dressed
//                       with its image's sprite and colour, payload = its object's name
//   GVSampleDragVisual  the visual: follows the pointer, removes itself when the drag ends
//   GVSampleDropTarget  a drop target that accepts (or refuses) and says what it got

#include "framework/input/DragDataInfo.h"
#include "framework/input/DragEntryComponent.h"
#include "framework/input/DropComponent.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerEvent.h"

#include <memory>
#include <string>

namespace rt {
class Template;
class Text;
class Transform;
class TypeRegistry;
}  // namespace rt

class GVSampleFeedback : public rt::Component {
public:
    void Pulse();
    void SetOn(bool on);
    void Flip();
    int Clicks() const { return m_clicks; }
    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Enter(rt::SceneObject*, rt::PointerEvent&);
    void Exit(rt::SceneObject*, rt::PointerEvent&);
    void Down(rt::SceneObject*, rt::PointerEvent&);
    void Up(rt::SceneObject*, rt::PointerEvent&);
    void Click(rt::SceneObject*, rt::PointerEvent&);
    void Show();

    rt::Color m_Color{1, 1, 1, 1};
    rt::Color m_HoverColor{1, 0.95f, 0.7f, 1};
    rt::Color m_PressColor{1, 0.7f, 0.4f, 1};
    rt::Color m_OnColor{0.5f, 0.9f, 0.6f, 1};
    rt::Ref<rt::Text> m_Label;
    std::string m_LabelFormat = "{0}: {1} taps";

    int m_clicks = 0;
    bool m_hover = false, m_down = false, m_on = false;
    float m_pulse = 0;  // seconds of pulse left
};

class GVSampleDragSource : public rt::Component, public IDrag {
public:
    std::shared_ptr<DragDataInfo> StartDrag() override;
    static void RegisterType(rt::TypeRegistry& r);

private:
    std::shared_ptr<rt::Template> m_Visual;
    rt::Ref<rt::Transform> m_Layer;  // where the visual moves; the canvas above when unset
};

class GVSampleDragVisual : public UIDragEntry {
public:
    void BeginDrag(const rt::Value& data) override;
    void OnDrop(bool isDrop, DragDataInfo& info) override;
    void ForceDestroy() override;
    static void RegisterType(rt::TypeRegistry& r);
};

class GVSampleDropTarget : public DropComponent {
public:
    bool DropJudge(DragDataInfo& info) override;
    void OnDrop(DragDataInfo& info) override;
    int Drops() const { return m_drops; }
    static void RegisterType(rt::TypeRegistry& r);

private:
    void Say(const std::string& text);

    bool m_Accept = true;
    rt::Ref<rt::Text> m_Label;
    std::string m_Name = "Target";
    rt::Color m_GotColor{0.5f, 0.9f, 0.6f, 1};
    int m_drops = 0;
};
