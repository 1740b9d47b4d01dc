#include "game/panels/BVPanelTypes.h"

#include "framework/ui/GVUIMananger.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameEndPanels.h"
#include "game/panels/GameUI.h"
#include "runtime/core/Registry.h"

#include <memory>

namespace {

template <class TCtrl>
void Add(int id) {
    if (const GVUIVo* vo = UIConfig::GetGVUIVo(id)) GVUIMananger::SP()->RegisterUICtrl(id, std::make_unique<TCtrl>(*vo));
}

}  // namespace

void BVRegisterPanelTypes() {
    rt::TypeRegistry& r = rt::TypeRegistry::Get();
    GameUI::RegisterType(r);
    GameWinPanel::RegisterType(r);
    GameLosePanel::RegisterType(r);
}

void BVRegisterHudCtrls() { Add<GameUICtrl>(BVUIConfig::GameUI); }

void BVRegisterEndPanelCtrls() {
    Add<GameWinPanelCtrl>(BVUIConfig::GameWinPanel);
    Add<GameLosePanelCtrl>(BVUIConfig::GameLosePanel);
}

void BVRegisterHelpCtrls() {}
