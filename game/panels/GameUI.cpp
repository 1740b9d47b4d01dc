/*
 * Drives the in-level HUD: stage arrows, tip and menu buttons, and the level number. Other code
 * reaches it through bus events whose handlers check their arguments and then call the matching
 * method, while clicks go out as bus events. The arrow box is governed by a bit mask of reasons to
 * hide it, separate from showing or enabling the single arrows. The wiring made in created,
 * including the shared drag layer, is undone in destoryed.
 */
#include "game/panels/GameUI.h"

#include "framework/core/GVEventManager.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/flow/BVBus.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/LevelManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <string>

namespace {

// Switches the button's whole object, so it disappears; SetEnabled below switches only the
// component and leaves the object active.
void SetShown(const rt::Ref<GVButtonScale>& button, bool shown) {
    if (GVButtonScale* b = button.Get()) b->Owner()->SetActive(shown);
}

void SetEnabled(const rt::Ref<GVButtonScale>& button, bool enabled) {
    if (GVButtonScale* b = button.Get()) b->SetEnabled(enabled);
}

}  // namespace

// An unset button is skipped, so a view lacking one still works with its others.
void BVOnClick(const rt::Ref<GVButtonScale>& button, std::function<void()> f) {
    if (GVButtonScale* b = button.Get()) b->onClick().AddListener(std::move(f));
}

void BVAdoptView(GVUIBaseView* parent, std::string_view tag, const rt::Args& args) {
    GVUIBaseView* view = args.empty() ? nullptr : args[0].As<GVUIBaseView>();
    if (!view) {
        rt::Log::Errorf("\"{}\" needs a UI view as its argument; nothing is adopted", tag);
        return;
    }
    // Both the HUD and the lose panel listen on the adopt event, so a view can reach its own
    // controller's handler; it must not become its own parent.
    if (!parent || view == parent) return;
    view->Owner()->GetTransform()->SetParent(parent->Owner()->GetTransform(), false);
    view->Owner()->SetActive(true);
}

void GameUICtrl::created() {
    // Zero means no reason to hide the arrow box.
    m_VisbleTag = 0;
    GameUI* view = View();
    if (GVEventManager* bus = GVEventManager::SP()) {
        bus->AddEvent(
            BVEvent::BVUI_GameUI_UpdateStageBtn,
            [this](std::string_view tag, const rt::Args& a) {
                // Argument count and type are tested before AsInt, so a malformed event is logged
                // and changes nothing.
                if (a.empty() || !a[0].IsInt()) {
                    rt::Log::Errorf("\"{}\" needs an int code; the arrows stay as they are", tag);
                    return;
                }
                onUpdateStageBtn(a[0].AsInt());
            },
            this);
        bus->AddEvent(
            BVEvent::BVUI_GameUI_UpdateTipBtn, [this](std::string_view, const rt::Args&) { onUpdateTipBtn(); }, this);
        bus->AddEvent(
            BVEvent::BVUI_GameUI_VisbleStageBtnBox,
            [this](std::string_view tag, const rt::Args& a) {
                if (a.size() < 2 || !a[0].IsBool() || !a[1].IsInt()) {
                    rt::Log::Errorf("\"{}\" needs (bool visible, int mask); the stage box stays as it is", tag);
                    return;
                }
                onVisbleStageBtnBox(a[0].AsBool(), a[1].AsInt());
            },
            this);
        bus->AddEvent(
            BVEvent::BVUI_GameUI_AddChild,
            [this](std::string_view tag, const rt::Args& a) { BVAdoptView(View(), tag, a); }, this);
        bus->AddEvent(
            BVEvent::GameTouchBan,
            [this](std::string_view tag, const rt::Args& a) {
                if (a.empty() || !a[0].IsBool()) {
                    rt::Log::Errorf("\"{}\" needs a bool; the arrows stay as they are", tag);
                    return;
                }
                onGameTouchBan(a[0].AsBool());
            },
            this);
    }
    // Shared outside this controller as the layer for dragged items; it points into this view, so
    // destoryed resets it.
    BVHelpUtils::ItemDragLayer = view->Owner()->GetComponent<rt::RectTransform>();

    BVOnClick(view->PreStageBtn, [this] { onClickPreStage(); });
    BVOnClick(view->NextStageBtn, [this] { onClickNextStage(); });
    BVOnClick(view->TipBtn, [] { BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(8)}); });
    BVOnClick(view->MenuBtn, [] { BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(7)}); });

    // Only the parent of the label for the current language is activated, though both labels get
    // the number below.
    rt::Text* shown = BVHelpUtils::SystemLanguage() == "zh-cn" ? view->LevelTxt_zh.Get() : view->LevelTxt_en.Get();
    if (shown && shown->Owner()->Parent()) shown->Owner()->Parent()->SetActive(true);

    const std::shared_ptr<LevelVo>& level = LevelManager::SP()->CurLevelVo();
    // A scene opened on its own has no level: no number rather than a made-up one.
    const std::string number = level ? std::to_string(level->Order + 1) : std::string();
    if (!level) rt::Log::Warning("GameUI: no current level; the level number stays empty");
    // Order counts from 0, so the level with Order 0 shows "1".
    if (rt::Text* t = view->LevelTxt_zh.Get()) t->SetText(number);
    if (rt::Text* t = view->LevelTxt_en.Get()) t->SetText(number);
    // Run once now so that a level whose tip or answer is already recorded starts with the lit
    // button.
    onUpdateTipBtn();
}

// The bus handlers capture `this`, so they are removed here under the same owner key they were
// added with.
void GameUICtrl::destoryed() {
    BVHelpUtils::ItemDragLayer.Reset();
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

// Lights the tip button once the saved record has a tip or an answer flag. With no level, record
// or flag the sprite stays as it is; nothing here turns the light off again.
void GameUICtrl::onUpdateTipBtn() {
    GameUI* view = View();
    const std::shared_ptr<LevelVo>& level = LevelManager::SP()->CurLevelVo();
    if (!view || !level) return;
    const std::optional<UserLevelData> record = BVUserDataManager::SP()->GetLevelData(level->ID);
    if (!record || !(record->IsTip || record->IsAnswer)) return;
    GVButtonScale* tip = view->TipBtn.Get();
    rt::Image* image = tip ? tip->Owner()->GetComponent<rt::Image>() : nullptr;
    if (image && view->TipLight) image->SetSprite(view->TipLight);
}

void GameUICtrl::onClickPreStage() { ChangeStage(-1); }
void GameUICtrl::onClickNextStage() { ChangeStage(1); }

void GameUICtrl::ChangeStage(int step) {
    // Hiding comes before the event: a listener that clears this bit during the raise would
    // otherwise have the box hidden again afterwards. The bit stays set until a call with visible
    // true and the same mask.
    onVisbleStageBtnBox(false, BVHelpUtils::StageVisbleBox_Switch_Mask);
    // The argument list is a reused member with slot 0 overwritten: -1 for the previous stage, 1
    // for the next.
    m_stepArgs[0] = rt::Value(step);
    BVRaise(BVEvent::ChangeStage, m_stepArgs);
}

// Each bit of the mask is one reason to hide, and the box shows only when none is left. From 0,
// hiding with 1 and then 2 gives 3; showing with 1 leaves 2, still hidden; showing with 2 gives 0
// and the box returns. Bits do not count, so hiding twice with one mask needs a single show.
void GameUICtrl::onVisbleStageBtnBox(bool visible, int mask) {
    if (visible)
        m_VisbleTag &= ~mask;
    else
        m_VisbleTag |= mask;
    if (GameUI* view = View())
        if (rt::SceneObject* box = view->StageBtnBox.Get()) box->SetActive(m_VisbleTag == 0);
}

// Code 0 shows only the next arrow, 1 shows both, 2 only the previous one; another value hides
// both.
void GameUICtrl::onUpdateStageBtn(int code) {
    GameUI* view = View();
    if (!view) return;
    SetShown(view->PreStageBtn, code == 2 || code == 1);
    SetShown(view->NextStageBtn, code == 1 || code == 0);
}

// The bool is passed on as the enabled state: true makes the arrows usable, false disables them.
// Their visibility does not change.
void GameUICtrl::onGameTouchBan(bool enabled) {
    GameUI* view = View();
    if (!view) return;
    SetEnabled(view->PreStageBtn, enabled);
    SetEnabled(view->NextStageBtn, enabled);
}

// A direct way to the same adoption as the bus event, with the event name passed along for the
// error message.
void GameUICtrl::onAddChild(GVUIBaseView* view) { BVAdoptView(View(), BVEvent::BVUI_GameUI_AddChild, rt::Args{rt::Value(view)}); }

// Registers the view under the name "GameUI" with its base, tying each field name to the member
// the controller reads.
void GameUI::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<GameUI>("GameUI")
        .Base<GVUIBaseView>()
        .Field("TipBtn", &GameUI::TipBtn)
        .Field("MenuBtn", &GameUI::MenuBtn)
        .Field("StageBtnBox", &GameUI::StageBtnBox)
        .Field("PreStageBtn", &GameUI::PreStageBtn)
        .Field("NextStageBtn", &GameUI::NextStageBtn)
        .Field("LevelTxt_zh", &GameUI::LevelTxt_zh)
        .Field("LevelTxt_en", &GameUI::LevelTxt_en)
        .Field("TipLight", &GameUI::TipLight);
}
