#pragma once
// Proofs over a whole level scene, for the content validator. For every scene the level table
// names:
// - ids: every bag item a BVPickUpItem or BVDeleteBagItem names is in "Configs/BagItemCfg", every
//   BVAchievement id in "Configs/AchievementCfg";
// - events: every event a machine has a transition for can be sent to that machine: by an
//   action of the scene (an event parameter, to its event target or its own machine), by an
//   animation event "SendEvent" of an Animator on the machine's object, or by code (FINISHED and
//   the events code declares); and a state that moves on when its actions finish holds none
//   that runs every frame (it would never finish);
// - drops: each BVItemDrop target is named in the UseTarget of an item the level hands out
//   (picked up there, or made by a recipe whose ingredients all are); and every object named in
//   the UseTarget of an item the level hands out has a drop that takes it: a BVItemDrop on it, a
//   2D collider, and a machine when the drop stores the item id;
// - taps: an object whose machine waits for a tap on it (BVClickEvent, a waiting BVPickUpItem)
//   has a 2D collider; a tap, pick-up or drop that sends its event to its own machine has a
//   transition on it in its state.
// Object paths, sprites, sounds and animator states are checked where each file loads.

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class SceneObject;
}

// What a game action names that the proofs need; the actions that name ids or take drops
// implement BVNamesIds.
struct BVActionIds {
    std::vector<int> pickedItems;
    std::vector<int> removedItems;
    std::vector<int> achievements;
    struct Drop {
        rt::SceneObject* target = nullptr;  // null: taken from a variable
        bool needsMachine = false;          // the id is stored in a machine of the target
    };
    std::vector<Drop> drops;
};

class BVNamesIds {
public:
    virtual ~BVNamesIds() = default;
    // Appends the literal ids and targets the action's file gives (bound parameters are left out).
    virtual void CollectIds(BVActionIds& out) const = 0;
};

// file: "Scenes/LevelN.json"; roots: the scene's root objects as built. Scenes the level table
// does not name are left alone. The tables are read under the current content root.
void BVCheckLevelScene(std::string_view file, const std::vector<rt::SceneObject*>& roots, std::vector<std::string>& errors);
