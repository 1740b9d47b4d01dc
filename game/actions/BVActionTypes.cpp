/*
 * Registers the state machine types, the game's machine component, its action groups and the bag
 * and drag types under the names content uses, and sets BVCheckLevelScene as the scene file
 * validator named "BVLevelContent".
 */
#include "game/actions/BVActionTypes.h"

#include "game/actions/BVFsmController.h"
#include "game/actions/BVItemDrag.h"
#include "game/actions/BVLevelContentCheck.h"
#include "game/actions/BagPanel.h"
#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/fsm/Fsm.h"

void BVRegisterActionTypes() {
    rt::RegisterFsmTypes();
    BVFsmController::RegisterType(rt::TypeRegistry::Get());
    BVRegisterCoreActions();
    BVRegisterLevelActions();
    BVRegisterAnimActions();
    BVRegisterScheduleActions();
    BVRegisterInputSoundActions();
    BVRegisterBagTypes();
    BVRegisterItemDragTypes();
    rt::Content::SetSceneFileValidator("BVLevelContent", &BVCheckLevelScene);
}
