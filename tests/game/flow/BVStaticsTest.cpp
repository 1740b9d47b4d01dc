// The shared game statics: sprite atlases by name and the device language code.

#include "game/flow/BVAtlasManager.h"
#include "game/flow/BVHelpUtils.h"
#include "runtime/core/Device.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Atlases live in a shared manager, so it is emptied both before and after each test; otherwise
// atlases loaded by one test would change the counts and lookup order seen by the next.
class AtlasTest : public ::testing::Test {
protected:
    AtlasTest() : h(rt::test::Harness::SourcePath("tests/game/flow/content")) {
        rt::RegisterRenderTypes();
        BVAtlasManager::SP()->Reset();
    }
    ~AtlasTest() override { BVAtlasManager::SP()->Reset(); }
    BVAtlasManager& atlases = *BVAtlasManager::SP();
    rt::test::Harness h;
};

TEST_F(AtlasTest, SpritesAreFoundInLoadOrderAndByAtlasName) {
    atlases.LoadAtlas("SpriteAtlas/ItemAtlas");
    atlases.LoadAtlas("SpriteAtlas/ToolAtlas");
    ASSERT_EQ(atlases.AtlasCount(), 2u);

    // Both hold "key": the atlas registered first answers.
    auto key = atlases.GetSprite("key");
    ASSERT_NE(key, nullptr);
    // Textures tell which atlas answered: "coin" comes only from ItemAtlas and "saw" stands for
    // ToolAtlas, so sharing a texture with one of them names the source.
    EXPECT_EQ(key->GetTexture(), atlases.GetSprite("coin")->GetTexture());
    EXPECT_NE(atlases.GetSprite("saw"), nullptr);
    EXPECT_EQ(atlases.GetSprite("nothing"), nullptr);

    // By atlas: registered under the file name, not the path.
    EXPECT_EQ(atlases.GetSprite("key", "ToolAtlas")->GetTexture(), atlases.GetSprite("saw")->GetTexture());
    EXPECT_EQ(atlases.GetSprite("key", "SpriteAtlas/ToolAtlas"), nullptr);
    EXPECT_EQ(atlases.GetSprite("key", "NeverLoaded"), nullptr);
    EXPECT_EQ(atlases.GetSprite("coin", "ToolAtlas"), nullptr);

    // Removal takes the load path, while lookup by atlas takes the file name. With ItemAtlas gone,
    // "key" is now answered by ToolAtlas.
    atlases.RemoveAtlas("SpriteAtlas/ItemAtlas");
    EXPECT_EQ(atlases.GetSprite("coin"), nullptr);
    EXPECT_EQ(atlases.GetSprite("key")->GetTexture(), atlases.GetSprite("saw")->GetTexture());
    // Lookups that find nothing return null without logging an error.
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(AtlasTest, ASecondAtlasOfTheSameNameIsRefusedAndTheFirstStays) {
    atlases.LoadAtlas("SpriteAtlas/ItemAtlas");
    // A different folder but the same file name, so it collides with the atlas already registered
    // as "ItemAtlas".
    atlases.LoadAtlas("Extra/ItemAtlas");
    EXPECT_EQ(atlases.AtlasCount(), 1u);
    ASSERT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_NE(h.Log().Errors()[0].find("ItemAtlas"), std::string::npos);
    EXPECT_NE(atlases.GetSprite("coin"), nullptr);
    EXPECT_EQ(atlases.GetSprite("gem"), nullptr);
}

TEST_F(AtlasTest, AMissingAtlasIsSkipped) {
    atlases.LoadAtlas("SpriteAtlas/Missing");
    // Removing a path that was never registered must leave the manager empty and usable.
    atlases.RemoveAtlas("SpriteAtlas/Missing");
    EXPECT_EQ(atlases.AtlasCount(), 0u);
    EXPECT_EQ(atlases.GetSprite("key"), nullptr);
}

TEST(SystemLanguageTest, DeviceLanguagesMapToTheGameCodes) {
    // Both "Chinese" and "ChineseSimplified" give the simplified code, and a language without a
    // code of its own, such as French, gives "en".
    const std::pair<const char*, const char*> cases[] = {
        {"Chinese", "zh-cn"}, {"ChineseSimplified", "zh-cn"}, {"ChineseTraditional", "zh-hk"},
        {"Japanese", "jp"},   {"Korean", "ko"},               {"French", "en"},
        {"English", "en"},    {"", "en"},
    };
    for (auto [language, code] : cases) {
        rt::Device::SetLanguage(language);
        EXPECT_EQ(BVHelpUtils::SystemLanguage(), code) << language;
    }
    // The device language is global, so it is put back for later tests.
    rt::Device::ResetForTests();
}

TEST(ItemDragLayerTest, ReadsAsNullOnceItsObjectIsGone) {
    rt::test::Harness h;
    // CreateWith makes the object with a RectTransform as its transform, which is what makes the
    // cast valid.
    auto* layer = static_cast<rt::RectTransform*>(rt::SceneObject::CreateWith<rt::RectTransform>("DragLayer")->GetTransform());
    BVHelpUtils::ItemDragLayer = layer;
    EXPECT_EQ(BVHelpUtils::ItemDragLayer.Get(), layer);
    rt::Destroy(layer->Owner());
    // The reference is read only after a frame has run, so the destruction has been carried out by
    // then.
    h.Step();
    EXPECT_EQ(BVHelpUtils::ItemDragLayer.Get(), nullptr);
    // ItemDragLayer is static and would outlast this test.
    BVHelpUtils::Reset();
}

}  // namespace

#include "runtime/fsm/Fsm.h"

namespace {

TEST(ChangeFSMStateTest, SwitchesARunningMachineAndSetsTheStartOfOneNotYetStarted) {
    rt::test::Harness h;
    auto make = [](const char* name, bool active) {
        auto* o = rt::SceneObject::Create(name);
        // Set before the component is added, so a machine made inactive does not start until its
        // object is activated.
        o->SetActive(active);
        auto* fsm = o->AddComponent<rt::Fsm>();
        fsm->AddState("Idle");
        fsm->AddState("Open");
        return fsm;
    };
    rt::Fsm* running = make("Door", true);
    h.Step();
    ASSERT_TRUE(running->Initialized());
    BVHelpUtils::ChangeFSMState(running, "Open");
    EXPECT_EQ(running->ActiveStateName(), "Open");

    rt::Fsm* waiting = make("Gate", false);
    EXPECT_FALSE(waiting->Initialized());
    // The machine has not started, so this picks where it will begin: once activated and stepped
    // it is in "Open", not in "Idle", the state added first.
    BVHelpUtils::ChangeFSMState(waiting, "Open");
    waiting->Owner()->SetActive(true);
    h.Step();
    EXPECT_EQ(waiting->ActiveStateName(), "Open");

    // A state the machine lacks: one warning, nothing changes.
    BVHelpUtils::ChangeFSMState(running, "Idle");
    BVHelpUtils::ChangeFSMState(running, "Shut");
    EXPECT_EQ(running->ActiveStateName(), "Idle");
    // The count covers the whole test, so the earlier valid changes must not have warned either.
    EXPECT_EQ(h.Log().Warnings().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
    // A null machine must be tolerated; the call comes after the log checks, so they say nothing
    // about what it logs.
    BVHelpUtils::ChangeFSMState(nullptr, "Open");
}

}  // namespace
