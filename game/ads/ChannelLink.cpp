/*
 * Holds the components through which channel data reaches the scene. A ChannelLink passes its id
 * and target to ChannelManager as soon as it is created; the manager may then add a
 * RateOpenUrlScript, which takes its address from the record and opens it on a click. MoreGameBox
 * keeps no address and opens the one it is called with.
 */
#include "game/ads/ChannelLink.h"

#include "game/ads/ChannelManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/platform/Url.h"
#include "runtime/ui/Widgets.h"

void ChannelLink::OnCreate() {
    // A placeholder inside a channel template: the manager refuses the template and says so.
    if (IsDestroying() || ChannelManager::SP()->Applying()) return;
    rt::SceneObject* target = Go.Get();
    // The target chosen here is also what a template replaces: with Go set, Go is destroyed, not
    // necessarily the object carrying this link.
    ChannelManager::SP()->ApplyLink(ID, target ? target : Owner());
}

void ChannelLink::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<ChannelLink>("ChannelLink").Field("ID", &ChannelLink::ID).Field("Go", &ChannelLink::Go);
}

// ChannelManager::AddComponent calls this right after creating the component, with the record's
// Others as the map.
void RateOpenUrlScript::ChannelLink(const BVTabLangMap& obj) {
    const auto it = obj.find("Key1");
    if (it == obj.end()) {
        rt::Log::Warningf("RateOpenUrlScript on \"{}\": the channel record gives no \"Key1\"; the button opens nothing",
                          Owner()->Name());
        // Drops an address the component may already carry as a registered field; OnClick takes
        // the empty string as nothing to open.
        m_URL.clear();
        return;
    }
    m_URL = it->second;
}

void RateOpenUrlScript::OnFirstFrame() {
    // The lookup overwrites whatever button the registered field held, so only a button on this
    // same object counts.
    m_Btn = GetComponent<rt::Button>();
    rt::Button* button = m_Btn.Get();
    if (!button) {
        rt::Log::Errorf("RateOpenUrlScript on \"{}\": there is no button on this object", Owner()->Name());
        return;
    }
    // The listener reads m_URL at click time, so the address may be set before or after this line.
    button->OnClick().AddListener(rt::UIEventSink<>::Listener(this, &RateOpenUrlScript::OnClick));
}

void RateOpenUrlScript::OnClick() {
    if (m_URL.empty()) return;
    rt::platform::OpenURL(m_URL);
}

void RateOpenUrlScript::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<RateOpenUrlScript>("RateOpenUrlScript")
        .Field("m_Btn", &RateOpenUrlScript::m_Btn)
        .Field("m_URL", &RateOpenUrlScript::m_URL)
        .Method("OnClick", &RateOpenUrlScript::OnClick);
}

void MoreGameBox::ClickRate(const std::string& url) { rt::platform::OpenURL(url); }

void MoreGameBox::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<MoreGameBox>("MoreGameBox").Method("ClickRate", &MoreGameBox::ClickRate);
}

void BVRegisterChannelTypes(rt::TypeRegistry& registry) {
    ChannelLink::RegisterType(registry);
    RateOpenUrlScript::RegisterType(registry);
    MoreGameBox::RegisterType(registry);
}
