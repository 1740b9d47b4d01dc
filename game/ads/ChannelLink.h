#pragma once
// Channel components: the placeholder (ChannelLink), the rating button's opener
// (RateOpenUrlScript) and the more-games box (MoreGameBox).

#include "game/ads/IChannelLink.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <string>

namespace rt {
class Button;
class SceneObject;
class TypeRegistry;
}  // namespace rt

// Asks ChannelManager, when created, what to make of its id; acts on Go when set, otherwise
// on its own object.
class ChannelLink : public rt::Component {
public:
    int ID = 0;
    rt::Ref<rt::SceneObject> Go;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnCreate() override;
};

// Opens its store page when the button on its own object is clicked.
class RateOpenUrlScript : public rt::Component, public IChannelLink {
public:
    rt::Ref<rt::Button> m_Btn;
    std::string m_URL;

    // m_URL = the value under "Key1"; without one it stays empty (one warning).
    void ChannelLink(const BVTabLangMap& obj) override;
    void OnClick();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
};

// The more-games box; its buttons call ClickRate with their address.
class MoreGameBox : public rt::Component {
public:
    void ClickRate(const std::string& url);

    static void RegisterType(rt::TypeRegistry& registry);
};

// Registers the three channel component types.
void BVRegisterChannelTypes(rt::TypeRegistry& registry);
