#include "game/panels/BVPanelBack.h"

#include "framework/core/GVDirector.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUIMananger.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameEndPanels.h"
#include "runtime/core/Component.h"
#include "runtime/core/SceneObject.h"

#include <vector>

namespace {

// What Back does with the panel on top; false for a view it passes over (the HUD, the bag).
bool TakeBack(GVUIBaseView& view) {
    switch (view.UIID()) {
        case BVUIConfig::TipPanel:
        case BVUIConfig::AnswerPanel:
        case BVUIConfig::SetUpPanel:
        case BVUIConfig::GuidePanel: view.CloseView(); return true;
        case BVUIConfig::GameWinPanel:
            if (auto* ctrl = dynamic_cast<GameWinPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(view.UIID()))) ctrl->onClickHome();
            return true;
        case BVUIConfig::GameLosePanel:
            if (auto* ctrl = dynamic_cast<GameLosePanelCtrl*>(GVUIMananger::SP()->GetUICtrl(view.UIID()))) ctrl->onClickHome();
            return true;
        case BVUIConfig::BagItemPanel: return true;
        default: return false;
    }
}

}  // namespace

bool BVPanelsBack() {
    GVDirector* director = GVDirector::SP();
    rt::Component* canvas = director ? director->GVUICanvas() : nullptr;
    if (!canvas) return false;
    // The canvas draws depth first, children after their parents and in sibling order, so the
    // last open view of that walk is the one on top.
    std::vector<GVUIBaseView*> views;
    canvas->Owner()->GetComponentsInChildren<GVUIBaseView>(views);
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (TakeBack(**it)) return true;
    return false;
}

void BVInstallPanelsBack() { GVDirector::EscapeButtonFilters.Add(EscapeButtonFilter(&BVPanelsBack)); }
