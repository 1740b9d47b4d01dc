#include "game/data/UIConfig.h"

#include <cassert>

std::map<int, GVUIVo> UIConfig::m_UIMaps;

void UIConfig::Init() {
    // Entries are overwritten in place, never dropped: a second Init must not pull an entry out
    // from under a caller that still holds the pointer GetGVUIVo gave it.
    auto add = [](int id, const char* url, int order, bool isLink) {
        m_UIMaps.insert_or_assign(id, GVUIVo::Create(id, url, order, isLink));
    };
    add(BVUIConfig::GameUI, "GameUI", 0, false);
    add(BVUIConfig::GameWinPanel, "GameWinPanel", 10, false);
    add(BVUIConfig::GameLosePanel, "GameLosePanel", 10, false);
    add(BVUIConfig::BagItemPanel, "BagItemPanel", 0, false);
    add(BVUIConfig::SetUpPanel, "SetUpPanel", 0, false);
    add(BVUIConfig::AnswerPanel, "AnswerPanel", 0, false);
    add(BVUIConfig::TipPanel, "TipPanel", 0, false);
    add(BVUIConfig::BagPanel, "BagPanel", 0, true);
    add(BVUIConfig::GuidePanel, "GuidePanel", 20, false);
}

const GVUIVo* UIConfig::GetGVUIVo(int uiid) {
    auto it = m_UIMaps.find(uiid);
    assert(it != m_UIMaps.end() && "UI id without an entry in UIConfig");
    return it == m_UIMaps.end() ? nullptr : &it->second;
}
