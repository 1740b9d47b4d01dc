#pragma once
// The game's UI ids and the table that describes each UI (view template, order, link flag).

#include "framework/ui/GVUIVo.h"

#include <map>

class BVUIConfig {
public:
    static constexpr int GameUI = 1;
    static constexpr int BagPanel = 2;
    static constexpr int GameWinPanel = 3;
    static constexpr int GameLosePanel = 4;
    static constexpr int BagItemPanel = 5;
    static constexpr int AnswerPanel = 6;
    static constexpr int SetUpPanel = 7;
    static constexpr int TipPanel = 8;
    static constexpr int GuidePanel = 9;
};

class UIConfig {
public:
    // Fills the table; once at start-up, before any UI controller is registered. Calling it
    // again rebuilds the same table.
    static void Init();
    // The entry of a UI id. An id without an entry is the caller's error: null.
    static const GVUIVo* GetGVUIVo(int uiid);
    static const std::map<int, GVUIVo>& UIMaps() { return m_UIMaps; }

private:
    static std::map<int, GVUIVo> m_UIMaps;
};
