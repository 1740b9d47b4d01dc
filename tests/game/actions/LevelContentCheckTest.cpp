// The validator's proofs over a whole level: ids exist, every awaited event can reach its
// machine, and drop targets and the items meant for them find each other. One small level
// passes; each broken copy of it names its fault.

#include "game/BVGame.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/RunState.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Builds one record of the bag item table as JSON. An empty useTarget leaves the UseTarget field
// out. The combine argument serves twice: 0 gives IsCanCombine false, and any other value gives
// true and is the id of the combine record. Item(2, "", 1) is therefore a half with no target of
// its own that points at combine record 1.
std::string Item(int id, const char* useTarget, int combine) {
    return "{\"ID\": " + std::to_string(id) + ", \"IconUrl\": \"it\", \"IsUse\": true, " +
           (*useTarget ? std::string("\"UseTarget\": [\"") + useTarget + "\"], " : std::string()) +
           "\"IsShow\": false, \"ShowUrl\": \"\", \"IsCanCombine\": " + (combine ? "true" : "false") +
           ", \"CombineItemID\": " + std::to_string(combine) +
           ", \"IsCanDecompose\": false, \"DecomposeItemID\": 0, \"IsPile\": false, \"NumPile\": 1, \"Sound\": \"\", "
           "\"CustomTemplate\": \"\"}";
}

// Items: 1 the key (for Door), 2 and 3 halves making 4 (for Frame), 5 meant for an object
// this level does not hand it out for.
const std::string kItems = "[" + Item(1, "Door", 0) + ", " + Item(2, "", 1) + ", " + Item(3, "", 1) + ", " +
                           Item(4, "Frame", 0) + ", " + Item(5, "Elsewhere", 0) + "]";

// A level in which everything awaited can happen. Key hands out item 1 for Door; Level hands out 2
// and 3, which combine into 4 for Frame. Dropping the key on Door sends OPEN, Level's S2 sends
// GLOW to Lamp, and the Glow clip's event at 1 s sends LIT, which moves Lamp to S3. The cases
// below replace exact pieces of this text, so a change of spacing or field order here must be made
// there too.
const char* kLevel = R"({"objects": [
 {"name": "Level", "components": [{"type": "Fsm", "fields": {"name": "Level", "start": "S1", "states": {
   "S1": {"actions": [{"action": "BVItemDrop", "targetObject": "Stage1/Door", "fsmName": null, "Event": "OPEN"},
                      {"action": "BVItemDrop", "targetObject": "Stage1/Frame", "fsmName": null, "Event": "HUNG"},
                      {"action": "BVPickUpItem", "ItemID": 2, "IsExecute": true},
                      {"action": "BVPickUpItem", "ItemID": 3, "IsExecute": true}],
          "on": {"OPEN": "S2", "HUNG": "S1"}},
   "S2": {"actions": [{"action": "BVAchievement", "AchievementID": 1},
                      {"action": "SendEvent", "to": {"object": "Stage1/Lamp"}, "event": "GLOW"}]}}}}]},
 {"name": "Stage1", "children": [
   {"name": "Door", "components": [{"type": "BoxCollider2D"}]},
   {"name": "Frame", "components": [{"type": "BoxCollider2D"}]},
   {"name": "Key", "components": [{"type": "BoxCollider2D"}, {"type": "Fsm", "fields": {"name": "Key", "start": "S1", "states": {
     "S1": {"actions": [{"action": "BVPickUpItem", "ItemID": 1, "PickUpEvent": "GOT"}], "on": {"GOT": "S2"}},
     "S2": {"actions": [{"action": "BVDeleteBagItem", "itemID": 1}]}}}}]},
   {"name": "Lamp", "components": [
     {"type": "Animator", "fields": {"controller": {"default": "Idle", "states": {
       "Idle": {"clip": {"alpha": [[0, 1]]}},
       "Glow": {"clip": {"length": 1, "alpha": [[0, 1], [1, 0.5]], "events": [{"time": 1, "method": "SendEvent", "arg": "LIT"}]}}}}}},
     {"type": "Fsm", "fields": {"name": "Lamp", "start": "S1", "states": {
       "S1": {"on": {"GLOW": "S2"}},
       "S2": {"actions": [{"action": "BVAnimatorPlay", "stateName": "Glow"}], "on": {"LIT": "S3"}},
       "S3": {}}}}]}]}]})";

// Each test writes a small content tree to a temporary folder, the tables in SetUp and the scene
// in Validate, then runs the validator over the whole tree and searches the joined errors for
// fragments.
class LevelContentCheckTest : public ::testing::Test {
protected:
    // The run state is reset before the game is registered, and both come before any validation.
    // The tables are written here because the tests share them and only the scenes differ.
    void SetUp() override {
        rt::RunState::Get().Reset();
        BVRegisterGame();
        // The only level record: s1 names Level1, which is also the default scene name of
        // Validate. A scene under another name is therefore no level.
        Write("Resources/Configs/LevelCfg.json",
              R"([{"ID": "s1", "Path": "Level1", "Order": 0, "AnswerID": 1, "NextID": "", "LockType": 0, "Img": "lv1"}])");
        Write("Resources/Configs/BagItemCfg.json", kItems);
        Write("Resources/Configs/BagItemCombineCfg.json", R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 1]}])");
        Write("Resources/Configs/AchievementCfg.json", R"([{"ID": 1, "Path": "Achievements/Achb1"}])");
    }
    void TearDown() override {
        rt::RunState::Get().Reset();
        rt::Resources::ClearCache();
    }
    // The parent folders are made first, since a stream does not create them. The stream is a
    // temporary: it is flushed and closed at the end of its statement, so the validator reads a
    // whole file. Writing a path again replaces the old text.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << text;
    }
    // The validator's errors, all of them joined (the level's own and those of its file).
    std::string Validate(const std::string& scene, const std::string& name = "Level1") {
        Write("Scenes/" + name + ".json", scene);
        std::vector<std::string> errors, warnings;
        rt::Content::Validate(m_root.Path(), errors, &warnings);
        // Starts with a line break so that a search for the start of a line also finds the first
        // error. Warnings are collected but not returned.
        std::string all = "\n";
        for (const std::string& e : errors) all += e + "\n";
        return all;
    }
    // Changes the first match only, in a copy, so the shared level text stays whole. If the piece
    // is not found, the test fails and the text comes back unchanged; EXPECT is used because
    // ASSERT cannot return from a function with a result.
    static std::string Replace(std::string s, const std::string& from, const std::string& to) {
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    }
    rt::test::TempDir m_root{"level-check"};
};

TEST_F(LevelContentCheckTest, ASoundLevelPassesAndScenesOutsideTheLevelTableAreLeftAlone) {
    // The same fault in a scene no level record names is not a level's fault.
    Write("Scenes/Other.json", Replace(kLevel, R"("on": {"GLOW")", R"("on": {"GLOWS")"));
    // Two searches follow: no message of the level check for s1, and no error line that starts
    // with a scene file, which also covers Other.json.
    const std::string errors = Validate(kLevel);
    EXPECT_EQ(errors.find("level s1"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("\nScenes/"), std::string::npos) << errors;
}

TEST_F(LevelContentCheckTest, EachBrokenLevelNamesItsFault) {
    // The first field labels a failure, from is swapped for to once in the sound level, and every
    // fragment in expected must appear. Further errors are allowed.
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<std::string> expected;
    };
    // Each case breaks the level in one place, and one break can show in two messages. With the
    // pick-up of item 1 turned into 9, the table lacks 9 and nothing hands out Door's item any
    // more. With the pick-up of 3 turned into 2, the level gives 2 twice and never 3, so 4 cannot
    // be made and Frame's item is missing, though each id is in the table.
    const std::vector<Case> cases = {
        {"an item the table lacks", R"("ItemID": 1,)", R"("ItemID": 9,)",
         {R"(Stage1/Key: Fsm "Key".states.S1: level s1: bag item 9 is not in its table)",
          // and the door's item is no longer handed out
          R"(Level: Fsm "Level".states.S1 (BVItemDrop): level s1: the items that list "Door" in their UseTarget (1))"}},
        {"a deleted item the table lacks", R"("itemID": 1)", R"("itemID": 8)", {"Stage1/Key: Fsm \"Key\".states.S2: level s1: bag item 8"}},
        {"an achievement the table lacks", R"("AchievementID": 1)", R"("AchievementID": 7)",
         {R"(Level: Fsm "Level".states.S2: level s1: achievement 7 is not in its table)"}},
        {"an event nothing sends", R"("on": {"GLOW")", R"("on": {"GLOWS")",
         {R"(Stage1/Lamp: Fsm "Lamp".states.S1.on.GLOWS: level s1: nothing in the level sends "GLOWS" to this machine)"}},
        {"an event sent to another machine", R"("to": {"object": "Stage1/Lamp"})", R"("to": {"object": "Stage1/Key"})",
         {R"(Stage1/Lamp: Fsm "Lamp".states.S1.on.GLOW: level s1: nothing in the level sends "GLOW")"}},
        {"a state that moves on while an action runs every frame", R"({"action": "BVAnimatorPlay", "stateName": "Glow"}], "on": {"LIT": "S3"}})",
         R"({"action": "BVAnimatorPlay", "stateName": "Glow", "everyFrame": true}], "next": "S3"})",
         {R"(Stage1/Lamp: Fsm "Lamp".states.S2.next: level s1: BVAnimatorPlay runs every frame and never finishes)"}},
        {"an animation event that names another event", R"("arg": "LIT")", R"("arg": "LITE")",
         {R"(Stage1/Lamp: Fsm "Lamp".states.S2.on.LIT: level s1: nothing in the level sends "LIT")"}},
        {"an object path the scene lacks", R"("targetObject": "Stage1/Door")", R"("targetObject": "Stage1/Dor")", {"Stage1/Dor"}},
        {"a sound and a sprite that do not exist", R"({"action": "BVAchievement", "AchievementID": 1})",
         R"({"action": "BVAchievement", "AchievementID": 1}, {"action": "BVAudioPlay", "audioClip": "Sounds/none"},
            {"action": "SetSprite", "target": "Stage1/Lamp", "sprite": "Sprites/none"})",
         {"audioClip", "Sounds/none", "Sprites/none"}},
        {"an animator state the controller lacks", R"("stateName": "Glow")", R"("stateName": "Glo")",
         {R"(stateName: the Animator of "Lamp" has no state "Glo")"}},
        {"a drop target no item is meant for", R"("targetObject": "Stage1/Frame")", R"("targetObject": "Stage1/Key")",
         {R"(level s1: no bag item lists "Key" in its UseTarget, so the drop takes nothing)",
          R"(Stage1/Frame: UseTarget: level s1: bag item 4 is meant for "Frame", but no drop here takes it)"}},
        {"an item the level cannot make", R"("ItemID": 3,)", R"("ItemID": 2,)",
         {R"(level s1: the items that list "Frame" in their UseTarget (4) are not handed out in this level)"}},
        {"a drop target without a collider", R"({"name": "Door", "components": [{"type": "BoxCollider2D"}]})", R"({"name": "Door"})",
         {R"(Stage1/Door: components: level s1: a drop target without a 2D collider)",
          R"(Stage1/Door: UseTarget: level s1: bag item 1 is meant for "Door", but no drop here takes it)"}},
        {"a drop whose state has no way out on its event", R"("on": {"OPEN": "S2", "HUNG": "S1"})", R"("on": {"OPEN": "S2"})",
         {R"(Level: Fsm "Level".states.S1 (BVItemDrop): level s1: sends "HUNG" to this state when the player acts)"}},
        {"a drop storing the id in a machine the target lacks", R"("targetObject": "Stage1/Door", "fsmName": null)",
         R"("targetObject": "Stage1/Door", "fsmName": "Door", "variableName": "item")", {"has no state machine to receive the item id"}},
        {"a pick-up on an object without a collider", R"({"name": "Key", "components": [{"type": "BoxCollider2D"}, )",
         R"({"name": "Key", "components": [)",
         {R"(Stage1/Key: Fsm "Key".states.S1 (BVPickUpItem): level s1: waits for a tap on an object without a 2D collider)"}},
        {"a second object of a target's name without a drop", R"({"name": "Frame", )",
         R"({"name": "Door", "components": [{"type": "BoxCollider2D"}]}, {"name": "Frame", )",
         {R"(Stage1/Door: UseTarget: level s1: bag item 1 is meant for "Door")"}},
    };
    // Each case starts again from the sound level and overwrites Level1.json, so faults do not add
    // up. EXPECT lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        const std::string errors = Validate(Replace(kLevel, c.from, c.to));
        for (const std::string& e : c.expected) EXPECT_NE(errors.find(e), std::string::npos) << c.what << ": " << e << "\n" << errors;
    }
}

}  // namespace
