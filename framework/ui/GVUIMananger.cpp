#include "framework/ui/GVUIMananger.h"

#include "framework/core/GVEventManager.h"
#include "framework/ui/GVUIEvent.h"
#include "runtime/core/Log.h"

#include <cassert>
#include <vector>

GVUIMananger::GVUIMananger() {
    GVEventManager* bus = GVEventManager::SP();
    if (!bus) {
        rt::Log::Error("GVUIMananger: built before the event bus; UI tags will not reach it");
        return;
    }
    const rt::OwnerKey self(this);
    bus->AddEvent(
        GVUIEvent::UICreate,
        [this](std::string_view tag, const rt::Args& a) {
            if (auto* c = Target(tag, a)) c->CreateUI();
        },
        self);
    bus->AddEvent(
        GVUIEvent::UIShow,
        [this](std::string_view tag, const rt::Args& a) {
            if (auto* c = Target(tag, a); c && !c->Show()) c->CreateUI();
        },
        self);
    bus->AddEvent(
        GVUIEvent::UIHide,
        [this](std::string_view tag, const rt::Args& a) {
            if (auto* c = Target(tag, a); c && c->IsShow()) c->Hide();
        },
        self);
    bus->AddEvent(
        GVUIEvent::UIDestory,
        [this](std::string_view tag, const rt::Args& a) {
            if (auto* c = Target(tag, a)) c->DestoryUI();
        },
        self);
    bus->AddEvent(
        GVUIEvent::UIDestoryAll,
        [this](std::string_view, const rt::Args&) {
            // A controller's DestoryUI may raise tags that reach this map; walk a copy of the ids.
            std::vector<int> ids;
            for (auto& [id, ctrl] : m_UIDics) ids.push_back(id);
            for (int id : ids)
                if (auto* c = GetUICtrl(id)) c->DestoryUI();
        },
        self);
    bus->AddEvent(
        GVUIEvent::UIUserData,
        [this](std::string_view tag, const rt::Args& a) {
            auto* c = Target(tag, a);
            if (!c) return;
            if (a.size() < 2) {
                rt::Log::Errorf("{}: expected [UI id, data]", tag);
                return;
            }
            c->SetUserData(a[1]);
        },
        self);
}

GVUIMananger::~GVUIMananger() {
    if (auto* bus = GVEventManager::SP()) bus->RemoveAllEvent(rt::OwnerKey(this));
}

bool GVUIMananger::RegisterUICtrl(int uiName, std::unique_ptr<GVUIBaseCtrl> ctrl) {
    assert(ctrl && "RegisterUICtrl needs a controller");
    if (!ctrl) return false;
    if (m_UIDics.count(uiName)) {
        rt::Log::Errorf("GVUIMananger: UI id {} is already registered", uiName);
        return false;
    }
    m_UIDics.emplace(uiName, std::move(ctrl));
    return true;
}

void GVUIMananger::RemoveUICtrl(int uiName) {
    auto it = m_UIDics.find(uiName);
    if (it == m_UIDics.end()) return;
    GVUIBaseCtrl* ctrl = it->second.get();
    ctrl->DestoryUI();
    // DestoryUI may have raised tags that changed the map (a nested removal, even a new
    // registration under the id); look the id up again and take only this controller.
    it = m_UIDics.find(uiName);
    if (it == m_UIDics.end() || it->second.get() != ctrl) return;
    // The controller may be the caller (a hook unregistering its own id) and still be running
    // when this returns, so it is kept, unreachable, rather than freed here.
    m_removed.push_back(std::move(it->second));
    m_UIDics.erase(it);
}

GVUIBaseCtrl* GVUIMananger::GetUICtrl(int uiName) const {
    auto it = m_UIDics.find(uiName);
    return it == m_UIDics.end() ? nullptr : it->second.get();
}

GVUIBaseCtrl* GVUIMananger::Target(std::string_view tag, const rt::Args& args) const {
    if (args.empty() || !args[0].IsInt()) {
        rt::Log::Errorf("{}: the first argument must be the UI id (int)", tag);
        return nullptr;
    }
    return GetUICtrl(args[0].AsInt());
}
