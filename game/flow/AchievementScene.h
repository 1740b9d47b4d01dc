#pragma once
// The achievement gallery: every achievement on pages of m_Num slots, earned ones with their
// badge, the rest greyed under a lock. Back (the button or Escape) returns to the level select.

#include "framework/input/GVButtonScale.h"
#include "framework/input/GVPageView.h"
#include "game/flow/AchievementItem.h"
#include "runtime/content/Content.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <memory>
#include <vector>

class AchievementScene : public rt::Component {
public:
    static constexpr std::string_view SceneName = "AchievementScene";
    static constexpr std::string_view BackScene = "StageScene";
    static constexpr int DefaultNum = 12;

    // The page the gallery opens on.
    static inline int m_Page = 0;

    std::shared_ptr<rt::Template> m_PageTemplate;
    std::shared_ptr<rt::Template> m_ItemTemplate;
    rt::Ref<GVPageView> m_PageView;
    rt::Ref<GVButtonScale> m_PreBtn;
    rt::Ref<GVButtonScale> m_NextBtn;
    std::vector<rt::Ref<AchievementItem>> m_Items;
    int m_Num = DefaultNum;

    void ClickBack();
    void PrevPage();
    void NextPage();
    int PageCount() const { return m_pages; }

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void UpdateButtons();

    int m_pages = 0;
};
