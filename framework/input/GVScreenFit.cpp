/*
 * Fits UI to the screen once and ties placed views to their controllers. The two fitting
 * components run on their first frame and read the director, so it should be set up by then; the
 * link does its lookup at creation. Each one logs an error and changes nothing when a part it
 * cannot do without is missing.
 */
#include "framework/input/GVScreenFit.h"

#include "framework/core/GVDirector.h"
#include "framework/ui/GVUIMananger.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

void GVLayoutSafeArea::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVLayoutSafeArea>("GVLayoutSafeArea").Field("m_RectTransform", &GVLayoutSafeArea::m_RectTransform);
}

void GVLayoutSafeArea::OnFirstFrame() {
    rt::RectTransform* rect = m_RectTransform.Get();
    if (!rect) rect = dynamic_cast<rt::RectTransform*>(GetTransform());
    if (!rect) {
        rt::Log::Errorf("GVLayoutSafeArea on \"{}\": the object has no rect transform", Owner()->Name());
        return;
    }
    // Turns screen pixels into canvas units; without a director, pixels are used as they are.
    const float s = GVDirector::SP() ? GVDirector::SP()->UIScale() : 1.f;
    const float W = float(rt::Device::ScreenWidth()), H = float(rt::Device::ScreenHeight());
    const rt::Rect safe = rt::Device::SafeArea();
    const float depth = rect->LocalPosition().z;
    const rt::Vec2 offsetMin{safe.x * s, safe.y * s};
    // With s = 0.5, a 1000 x 2000 screen and a safe area at (0, 50) of 1000 x 1850, offsetMin is
    // (0, 25) and offsetMax (0, -50). The size delta is then (0, -75), negative because it is
    // relative to the stretched anchors, and a centred pivot lands at y = 25 - 37.5 = -12.5.
    const rt::Vec2 offsetMax{-(W - safe.x - safe.width) * s, -(H - safe.y - safe.height) * s};
    // offsetMin and offsetMax are the corners relative to the anchors: the size and the pivot's
    // place follow from them.
    const rt::Vec2 size{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    const rt::Vec2 pivot = rect->Pivot();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
    // Only the depth is kept: the position is what the fit moves.
    rt::Vec3 p = rect->LocalPosition();
    rect->SetLocalPosition({p.x, p.y, depth});
}

void GVCanvasMatch::RegisterType(rt::TypeRegistry& r) { r.Register<GVCanvasMatch>("GVCanvasMatch"); }

void GVCanvasMatch::OnFirstFrame() {
    auto* scaler = GetComponent<rt::CanvasScaler>();
    GVDirector* director = GVDirector::SP();
    if (!scaler || !director || !director->EngineConfig()) {
        rt::Log::Errorf("GVCanvasMatch on \"{}\": needs a canvas scaler and the director", Owner()->Name());
        return;
    }
    scaler->SetScaleMode(rt::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(director->EngineConfig()->m_ReferenceResolution);
    scaler->SetMatchWidthOrHeight(director->MatchWidthOrHeight());
}

void GVUILink::RegisterType(rt::TypeRegistry& r) { r.Register<GVUILink>("GVUILink").Field("UIID", &GVUILink::UIID); }

void GVUILink::OnCreate() {
    // Looked up once with no retry, so the controller must be registered before this object is
    // created.
    GVUIBaseCtrl* ctrl = GVUIMananger::SP()->GetUICtrl(UIID);
    if (!ctrl) {
        rt::Log::Errorf("GVUILink on \"{}\": no UI controller is registered under {}", Owner()->Name(), UIID);
        return;
    }
    ctrl->Link(Owner());
}
