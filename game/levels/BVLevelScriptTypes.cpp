/*
 * Makes the level scripts' component types known to the shared type registry and adds two hooks: a
 * reset for the static name list and a scene check. The check walks a scene's object tree and
 * reports each hide-on-start object that was saved inactive.
 */
#include "game/levels/BVLevelScriptTypes.h"

#include "game/levels/ItemSpecification.h"
#include "game/levels/Level12To18.h"
#include "game/levels/Level22.h"
#include "game/levels/Level27To30.h"
#include "game/levels/LevelScripts.h"
#include "game/levels/Pig.h"
#include "game/levels/SPGo.h"
#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/path/Path.h"

#include <string>
#include <vector>

namespace {

// A hide-on-start object saved inactive would be hidden again the first time a state shows it.
void CheckHideOnStart(std::string_view file, const rt::SceneObject& o, const std::string& path, std::vector<std::string>& errors) {
    // ActiveSelf is the object's own flag, so an active object under an inactive parent passes.
    if (!o.ActiveSelf() && o.GetComponent<HideOnStartScript>())
        errors.push_back(std::string(file) + ": " + path + ": HideOnStartScript: only on objects saved active");
    const rt::Transform* t = o.GetTransform();
    // Inactive objects are walked into as well, and a finding does not end the walk, so one pass
    // lists them all. The path grows by one name per level: Root, then Root/Panel, then
    // Root/Panel/Hint.
    for (int i = 0; i < t->ChildCount(); ++i) {
        const rt::SceneObject& c = *t->GetChild(i)->Owner();
        CheckHideOnStart(file, c, path + "/" + c.Name(), errors);
    }
}

}  // namespace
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
    LanguageSprite::RegisterType(r);
    SPGo::RegisterType(r);
    Pig::RegisterType(r);
    rt::RegisterPathTypes();
    Run_Level12::RegisterType(r);
    Pos_Level13::RegisterType(r);
    Yy_Level15::RegisterType(r);
    Trans_Level15::RegisterType(r);
    Sapwn_Level17::RegisterType(r);
    OcClick_Level17::RegisterType(r);
    Shuzi_Level18::RegisterType(r);
    Gq_Level22::RegisterType(r);
    Fz_Level22::RegisterType(r);
    Wenzi_Level27::RegisterType(r);
    Fanzhuan_Level28::RegisterType(r);
    Time_Level29::RegisterType(r);
    Wzs_Level29::RegisterType(r);
    Audiocli_Level30::RegisterType(r);
    // The name list is static and so outlives any one scene; the run state's reset reaches it
    // through this entry.
    rt::RunState::Get().AddReset("AnalysisName", &AnalysisName::Reset);
    rt::Content::SetSceneValidator("HideOnStartScript", [](std::string_view file, const rt::SceneObject& root, std::vector<std::string>& errors) {
        CheckHideOnStart(file, root, root.Name(), errors);
    });
}
