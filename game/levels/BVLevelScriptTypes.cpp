#include "game/levels/BVLevelScriptTypes.h"

#include "game/levels/ItemSpecification.h"
#include "game/levels/LevelScripts.h"
#include "game/levels/SPGo.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"

void BVRegisterLevelScriptTypes() {
    rt::TypeRegistry& r = rt::TypeRegistry::Get();
    HideOnStartScript::RegisterType(r);
    PointTween::RegisterType(r);
    ShakeCamera::RegisterType(r);
    BlockShake::RegisterType(r);
    Ani::RegisterType(r);
    AnalysisName::RegisterType(r);
    ItemSpecification::RegisterType(r);
    SPGo::RegisterType(r);
    rt::RunState::Get().AddReset("AnalysisName", &AnalysisName::Reset);
}
