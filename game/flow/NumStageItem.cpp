/*
 * Keeps a level button's colour and highlight ring in step with two stored numbers, the lock type
 * and the selection type. Each setter stores a changed value and redraws its own look, but both
 * looks write the same text colour and the same ring, so the one applied last is the one seen. A
 * click passes the button itself to the handler in OnSelectedHanld.
 */
#include "game/flow/NumStageItem.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/ClickFeedback.h"

#include <string>

// Writes m_lockType directly and then applies both looks. SetLockType would return early for a new
// button given Locked, which is its default, and leave it undrawn.
void NumStageItem::InitData(const std::string& levelID, int levelNum, int lockType) {
    m_levelID = levelID;
    if (rt::Text* text = m_NumTxt.Get()) text->SetText(std::to_string(levelNum));
    m_lockType = lockType;
    // The lock look comes last, so it wins over the selection look.
    ApplySelectLook();
    ApplyLockLook();
}

void NumStageItem::SetLockType(int lockType) {
    if (lockType == m_lockType) return;
    m_lockType = lockType;
    ApplyLockLook();
}

void NumStageItem::SetSelectType(int selectType) {
    if (selectType == m_selectType) return;
    m_selectType = selectType;
    ApplySelectLook();
}

void NumStageItem::ApplySelectLook() {
    if (m_selectType == 1) {
        SetNumberColor(m_SelectedColor);
        ShowHighlight(true);
    } else if (m_selectType == 0) {
        SetNumberColor(m_NormaledColor);
        ShowHighlight(false);
    }
}

void NumStageItem::ApplyLockLook() {
    // Open (1) and Won (2) share the normal colour; Locked (0) takes the disabled one.
    SetNumberColor(m_lockType != Locked ? m_NormaledColor : m_DisableColor);
    ShowHighlight(false);
}

void NumStageItem::SetNumberColor(rt::Color c) {
    if (rt::Text* text = m_NumTxt.Get()) text->SetColor(c);
}

void NumStageItem::ShowHighlight(bool shown) {
    if (rt::Image* img = m_SelectedImg.Get()) img->Owner()->SetActive(shown);
}

void NumStageItem::HandlePointerClick(rt::PointerEvent&) { Click(); }

void NumStageItem::Click() {
    if (m_lockType == Locked || !OnSelectedHanld.IsAlive()) return;
    // A copy: the handler may replace the handle or destroy this button.
    const StageItemSelectedHandle handler = OnSelectedHanld;
    handler(this);
    // A static call that uses nothing of this button, so it can still run after the handler has
    // destroyed it.
    rt::ClickFeedback::Clicked();
}

void StageItem::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<StageItem>("StageItem")
        .Property("LockType", &StageItem::LockType, &StageItem::SetLockType)
        .Property("SelectType", &StageItem::SelectType, &StageItem::SetSelectType)
        .Method("SetLockType", static_cast<void (StageItem::*)(int)>(&StageItem::SetLockType))
        .Method("SetSelectType", static_cast<void (StageItem::*)(int)>(&StageItem::SetSelectType));
}

void NumStageItem::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<NumStageItem>("NumStageItem")
        .Base<StageItem>()
        .Field("m_NumTxt", &NumStageItem::m_NumTxt)
        .Field("m_SelectedImg", &NumStageItem::m_SelectedImg)
        .Field("m_NormaledColor", &NumStageItem::m_NormaledColor)
        .Field("m_SelectedColor", &NumStageItem::m_SelectedColor)
        .Field("m_DisableColor", &NumStageItem::m_DisableColor)
        .Method("Click", &NumStageItem::Click);
}
