/*
 * Holds the panel views as ordered children of one canvas and sets the camera that draws it. After
 * init subscribes to the bus, an added view is parented, listed in m_Views and sorted, and the
 * sibling indices are rewritten from that list. Removal only takes the view off the list; its
 * object is left to the sender of the tag.
 */
#include "framework/ui/GVUICanvas.h"

#include "framework/core/GVEventManager.h"
#include "framework/ui/GVUIEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"

#include <algorithm>

rt::Canvas* GVUICanvas::Canvas() {
    if (!m_Canvas.Get()) m_Canvas = GetComponent<rt::Canvas>();
    return m_Canvas.Get();
}

rt::Camera* GVUICanvas::Camera() {
    rt::Canvas* c = Canvas();
    return c ? c->GetCamera() : nullptr;
}

void GVUICanvas::SetCamera(rt::Camera* camera) {
    rt::Canvas* c = Canvas();
    if (!c) {
        rt::Log::Errorf("GVUICanvas on \"{}\": no canvas component", Name());
        return;
    }
    if (c->GetCamera() == camera) return;
    c->SetCamera(camera);
    if (rt::SortingLayers::Exists(SortingLayerName) && rt::SortingLayers::Value(SortingLayerName) != 0) {
        c->SetSortingLayer(std::string(SortingLayerName));
    } else {
        c->SetSortingLayer("Default");
        c->SetSortingOrder(TopSortingOrder);
    }
}

void GVUICanvas::SetCameraValue(const rt::Value& camera) {
    // None passes this check and goes on to SetCamera; only a value of another type is refused.
    if (!camera.IsNone() && !camera.Is<rt::Camera>()) {
        rt::Log::Errorf("GVUICanvas.SetCamera: the argument is not a camera");
        return;
    }
    SetCamera(camera.As<rt::Camera>());
}

void GVUICanvas::init() {
    if (rt::Canvas* c = Canvas()) c->SetRenderMode(rt::CanvasRenderMode::Camera);
    GVEventManager* bus = GVEventManager::SP();
    if (!bus) {
        rt::Log::Error("GVUICanvas.init: no event bus; views cannot reach the canvas");
        return;
    }
    // One owner key for both subscriptions lets OnDestroy remove them in a single call.
    const rt::OwnerKey self(this);
    bus->AddEvent(
        GVUIEvent::UIAddCanvas, [this](std::string_view, const rt::Args& a) { OnAddCanvas(a); }, self);
    bus->AddEvent(
        GVUIEvent::UIRemoveCanvas, [this](std::string_view, const rt::Args& a) { OnRemoveCanvas(a); }, self);
}

void GVUICanvas::OnAddCanvas(const rt::Args& args) {
    GVUIBaseView* view = args.empty() ? nullptr : args[0].As<GVUIBaseView>();
    if (!view || !view->Owner()) {
        rt::Log::Errorf("{}: the argument must be a view", GVUIEvent::UIAddCanvas);
        return;
    }
    rt::Transform* root = GetTransform();
    view->GetTransform()->SetParent(root, false);
    // Drops dead references, because the sort and the loop below dereference every entry, and any
    // earlier entry of this view, so that adding it again does not list it twice.
    std::erase_if(m_Views, [view](const rt::Ref<GVUIBaseView>& v) { return !v.Get() || v.Get() == view; });
    m_Views.emplace_back(view);
    // Orders 5, 1 and 3 become 1, 3 and 5 at sibling indices 0, 1 and 2. std::sort is not stable,
    // so views of equal order have no guaranteed sequence.
    std::sort(m_Views.begin(), m_Views.end(),
              [](const rt::Ref<GVUIBaseView>& a, const rt::Ref<GVUIBaseView>& b) { return a->Oder() < b->Oder(); });
    for (std::size_t i = 0; i < m_Views.size(); ++i) m_Views[i]->GetTransform()->SetSiblingIndex(int(i));
}

void GVUICanvas::OnRemoveCanvas(const rt::Args& args) {
    GVUIBaseView* view = args.empty() ? nullptr : args[0].As<GVUIBaseView>();
    if (!view) return;
    auto it = std::find_if(m_Views.begin(), m_Views.end(), [view](const rt::Ref<GVUIBaseView>& v) { return v.Get() == view; });
    if (it != m_Views.end()) m_Views.erase(it);
}

void GVUICanvas::OnDestroy() {
    // The handlers capture this, so they must leave the bus before the component is gone.
    if (auto* bus = GVEventManager::SP()) bus->RemoveAllEvent(rt::OwnerKey(this));
}
