/*
 * Gives scene objects visible answers to the pointer and a small drag and drop. In
 * GVSampleFeedback the listener's handlers change only flags and a click count, and Show turns
 * that state into a colour and a label on each update. For a drag, StartDrag builds the visual and
 * sends its owner's name as payload, the drop target words its answer from that payload, and the
 * visual destroys its own object when told of the end.
 */
#include "framework/input/GVPointerSamples.h"

#include "framework/input/GVEventTriggerListener.h"
#include "runtime/content/Content.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <fmt/format.h>

namespace {
// The colour of the object's sprite or UI graphic.
void Tint(rt::SceneObject* o, rt::Color c) {
    if (!o) return;
    if (auto* s = o->GetComponent<rt::SpriteRenderer>()) s->SetColor(c);
    if (auto* g = o->GetComponent<rt::Graphic>()) g->SetColor(c);
}
// Linear blend, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so callers keep it
// within 0..1.
rt::Color Mix(rt::Color a, rt::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// ---------------------------------------------------------------- feedback

void GVSampleFeedback::OnCreate() {
    GVEventTriggerListener* l = GVEventTriggerListener::Get(Owner());
    l->OnEnter.Add({this, &GVSampleFeedback::Enter});
    l->OnExit.Add({this, &GVSampleFeedback::Exit});
    l->OnDown.Add({this, &GVSampleFeedback::Down});
    l->OnUp.Add({this, &GVSampleFeedback::Up});
    l->OnClick.Add({this, &GVSampleFeedback::Click});
    Show();
}

void GVSampleFeedback::Enter(rt::SceneObject*, rt::PointerEvent&) { m_hover = true; }
// Leaving ends the press too, so the press colour does not stay when the button is released
// elsewhere.
void GVSampleFeedback::Exit(rt::SceneObject*, rt::PointerEvent&) { m_hover = m_down = false; }
void GVSampleFeedback::Down(rt::SceneObject*, rt::PointerEvent&) { m_down = true; }
void GVSampleFeedback::Up(rt::SceneObject*, rt::PointerEvent&) { m_down = false; }
// A click both counts and toggles; SetOn and Flip change the on state but leave m_clicks alone.
void GVSampleFeedback::Click(rt::SceneObject*, rt::PointerEvent&) {
    ++m_clicks;
    m_on = !m_on;
}
// Restarts the fade even when one is running. Show divides by the same 0.4, so the two must change
// together for a pulse to start at the full press colour.
void GVSampleFeedback::Pulse() { m_pulse = 0.4f; }
void GVSampleFeedback::SetOn(bool on) { m_on = on; }
void GVSampleFeedback::Flip() { m_on = !m_on; }

void GVSampleFeedback::OnUpdate() {
    // Unscaled time lets a pulse run out while game time is stopped. The value may end just below
    // zero, which the > 0 tests take as over.
    if (m_pulse > 0) m_pulse -= rt::Time::UnscaledDeltaTime();
    Show();
}

// Later steps win: the on or normal colour is the base, hover moves it halfway, a press replaces
// it, and a pulse fades over the result. With m_pulse at 0.2 the blend is 0.2 / 0.4, half press
// colour.
void GVSampleFeedback::Show() {
    rt::Color c = m_on ? m_OnColor : m_Color;
    if (m_hover) c = Mix(c, m_HoverColor, 0.5f);
    if (m_down) c = m_PressColor;
    if (m_pulse > 0) c = Mix(c, m_PressColor, m_pulse / 0.4f);
    Tint(Owner(), c);
    if (rt::Text* t = m_Label.Get()) t->SetText(fmt::format(fmt::runtime(m_LabelFormat), Owner()->Name(), m_clicks));
}

void GVSampleFeedback::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVSampleFeedback>("GVSampleFeedback")
        .Field("m_Color", &GVSampleFeedback::m_Color)
        .Field("m_HoverColor", &GVSampleFeedback::m_HoverColor)
        .Field("m_PressColor", &GVSampleFeedback::m_PressColor)
        .Field("m_OnColor", &GVSampleFeedback::m_OnColor)
        .Field("m_Label", &GVSampleFeedback::m_Label)
        .Field("m_LabelFormat", &GVSampleFeedback::m_LabelFormat,
               [](const std::string& f, std::string& e) {
                   // Tries the format with a text and a number; "{2}" fails, for example, as there
                   // is no third argument. Show formats on each update without a catch, so a bad
                   // format has to be reported here.
                   try {
                       (void)fmt::format(fmt::runtime(f), "name", 0);
                       return true;
                   } catch (const fmt::format_error& ex) {
                       e = std::string("not a format of {0} (name) and {1} (taps): ") + ex.what();
                       return false;
                   }
               })
        .Method("Pulse", &GVSampleFeedback::Pulse)
        .Method("SetOn", &GVSampleFeedback::SetOn)
        .Method("Flip", &GVSampleFeedback::Flip);
}

// ---------------------------------------------------------------- drag source and visual

std::shared_ptr<DragDataInfo> GVSampleDragSource::StartDrag() {
    rt::Transform* layer = m_Layer.Get();
    if (!layer)
        if (auto* canvas = Owner()->GetComponentInParent<rt::Canvas>()) layer = canvas->GetTransform();
    if (!m_Visual || !layer) return nullptr;
    rt::SceneObject* o = rt::Content::Instantiate(m_Visual->Path(), layer);
    DragEntryComponent* visual = o ? o->GetComponent<DragEntryComponent>() : nullptr;
    // A template without a drag entry cannot serve as the visual; its copy is destroyed so that a
    // failed start leaves nothing in the scene.
    if (!visual) {
        if (o) rt::Destroy(o);
        return nullptr;
    }
    auto* mine = GetComponent<rt::Image>();
    auto* theirs = o->GetComponent<rt::Image>();
    if (mine && theirs) {
        theirs->SetSprite(mine->GetSprite());
        theirs->SetColor(mine->GetColor());
    }
    visual->BeginDrag(rt::Value(Owner()->Name()));
    auto info = std::make_shared<DragDataInfo>();
    info->DragEntry = visual;
    info->Data = rt::Value(Owner()->Name());
    return info;
}

void GVSampleDragSource::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVSampleDragSource>("GVSampleDragSource")
        .Field("m_Visual", &GVSampleDragSource::m_Visual)
        .Field("m_Layer", &GVSampleDragSource::m_Layer);
}

void GVSampleDragVisual::BeginDrag(const rt::Value& data) { rt::Log::Infof("Dragging {}", data.AsString()); }
// The first argument is ignored: dropped on a target or not, the visual goes.
void GVSampleDragVisual::OnDrop(bool, DragDataInfo&) { rt::Destroy(Owner()); }
void GVSampleDragVisual::ForceDestroy() { rt::Destroy(Owner()); }
void GVSampleDragVisual::RegisterType(rt::TypeRegistry& r) { r.Register<GVSampleDragVisual>("GVSampleDragVisual").Base<UIDragEntry>(); }

// ---------------------------------------------------------------- drop target

bool GVSampleDropTarget::DropJudge(DragDataInfo& info) {
    // Only a refusal is worded here; OnDrop announces what was taken.
    if (!m_Accept) Say(m_Name + " refused " + info.Data.AsString());
    return m_Accept;
}

void GVSampleDropTarget::OnDrop(DragDataInfo& info) {
    ++m_drops;
    Say(m_Name + " got " + info.Data.AsString());
    Tint(Owner(), m_GotColor);
}

void GVSampleDropTarget::Say(const std::string& text) {
    if (rt::Text* t = m_Label.Get()) t->SetText(text);
}

void GVSampleDropTarget::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVSampleDropTarget>("GVSampleDropTarget")
        .Base<DropComponent>()
        .Field("m_Accept", &GVSampleDropTarget::m_Accept)
        .Field("m_Label", &GVSampleDropTarget::m_Label)
        .Field("m_Name", &GVSampleDropTarget::m_Name)
        .Field("m_GotColor", &GVSampleDropTarget::m_GotColor);
}
