/*
 * Makes the in-level panels known to the engine in one call: view types go to the type registry,
 * the end panels' check to the content validator, and controller factories to the launch. No
 * controller is built here; the launch calls the factories later.
 */
#include "game/panels/BVPanelTypes.h"

#include "game/data/UIConfig.h"
#include "game/flow/Launch.h"
#include "game/panels/BVPanelBack.h"
#include "game/panels/BVPanelChecks.h"
#include "game/panels/GameEndPanels.h"
#include "game/panels/GameUI.h"
#include "game/panels/HelpPanels.h"
#include "game/panels/SettingsPanels.h"
#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"

#include <memory>

namespace {

// `place` is the position in the launch order and `uiID` the panel's identity; they are separate
// numbers. The factory takes the vo by value and moves it into the controller.
template <class TCtrl>
void Add(int place, int uiID) {
    Launch::AddUICtrl(place, uiID, [](GVUIVo vo) { return std::make_unique<TCtrl>(std::move(vo)); });
}

}  // namespace

void BVRegisterPanelTypes() {
    rt::TypeRegistry& r = rt::TypeRegistry::Get();
    GameUI::RegisterType(r);
    GameWinPanel::RegisterType(r);
    GameLosePanel::RegisterType(r);
    TipPanel::RegisterType(r);
    AnswerPanel::RegisterType(r);
    SetUpPanel::RegisterType(r);
    GuidePanel::RegisterType(r);
    rt::Content::SetTemplateValidator("Panels", &BVCheckPanelTemplate);
    // The controllers are made once per run, by the launch, after the director: the HUD's
    // factory also hooks the panels into the back button then.
    Launch::AddUICtrl(1, BVUIConfig::GameUI, [](GVUIVo vo) {
        BVInstallPanelsBack();
        return std::make_unique<GameUICtrl>(std::move(vo));
    });
    Add<GameWinPanelCtrl>(3, BVUIConfig::GameWinPanel);
    Add<GameLosePanelCtrl>(4, BVUIConfig::GameLosePanel);
    Add<TipPanelCtrl>(6, BVUIConfig::TipPanel);
    Add<SetUpPanelCtrl>(7, BVUIConfig::SetUpPanel);
    Add<AnswerPanelCtrl>(8, BVUIConfig::AnswerPanel);
    Add<GuidePanelCtrl>(9, BVUIConfig::GuidePanel);
}
