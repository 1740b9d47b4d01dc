#pragma once
// The level select's numbered button: the level's number in one of three colours (open or won,
// selected, locked) and a highlight ring while selected. A tap on an open or won level reports
// the button to the level select; a tap on a locked one does nothing.

#include "game/flow/StageItem.h"
#include "runtime/core/Math.h"
#include "runtime/core/Registry.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

class NumStageItem : public StageItem, public rt::PointerClickTarget {
public:
    void InitData(const std::string& levelID, int levelNum, int lockType) override;
    int LockType() const override { return m_lockType; }
    void SetLockType(int lockType) override;
    int SelectType() const override { return m_selectType; }
    void SetSelectType(int selectType) override;
    const std::string& LevelID() const override { return m_levelID; }

    void HandlePointerClick(rt::PointerEvent& e) override;
    // The tap itself, for callers without a pointer event.
    void Click();

    rt::Ref<rt::Text> m_NumTxt;
    rt::Ref<rt::Image> m_SelectedImg;
    rt::Color m_NormaledColor = rt::Color::White();
    rt::Color m_SelectedColor = rt::Color::White();
    rt::Color m_DisableColor = rt::Color(0.5f, 0.5f, 0.5f, 1);

    static void RegisterType(rt::TypeRegistry& registry);

private:
    void ApplySelectLook();
    void ApplyLockLook();
    void SetNumberColor(rt::Color c);
    void ShowHighlight(bool shown);
};
