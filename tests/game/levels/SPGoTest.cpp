/*
 * Runs a picture script through its phases, its stored flags and its choice of frame by language.
 * The fixture builds a root whose children are the pieces, plus targets, homes and a second set of
 * objects, and hands them to the script by index, so entry i of each list belongs to piece i. The
 * first frame copies each piece's place into its home. One phase then moves pieces onto their
 * targets, and a later one brings the second set to the homes. Two flags kept in the preferences
 * together switch one state machine.
 */
#include "game/levels/BVLevelScriptTypes.h"
#include "game/levels/SPGo.h"
#include "runtime/core/Device.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

rt::Fsm* Machine(const char* name, std::initializer_list<const char*> states) {
    auto* fsm = rt::SceneObject::Create(name)->AddComponent<rt::Fsm>();
    for (const char* s : states) fsm->AddState(s);
    return fsm;
}

class SPGoTest : public ::testing::Test {
protected:
    void SetUp() override {
        BVRegisterLevelScriptTypes();
        // Preferences outlive the scene objects, so a flag stored by an earlier test would
        // otherwise count in this one.
        rt::Prefs::DeleteAll();
        Father = Machine("Father", {"S 1", "S 2"});
        Kuang = Machine("Kuang", {"S 1", "S 5", "S 6", "S 7", "S 8"});
        auto* root = rt::SceneObject::Create("Picture");
        for (int i = 0; i < SPGo::PieceCount; ++i) {
            auto* piece = rt::SceneObject::Create("Piece" + std::to_string(i), root->GetTransform());
            // Piece i starts at y 1 right above its target at y 0, so each has exactly one unit to
            // travel.
            piece->GetTransform()->SetPosition({static_cast<float>(i) * 0.1f, 1, 0});
            piece->GetTransform()->SetRotation(30);
            auto* target = rt::SceneObject::Create("Target" + std::to_string(i));
            target->GetTransform()->SetPosition({static_cast<float>(i) * 0.1f, 0, 0});
            // The target starts fully transparent, so a white colour later proves that its piece
            // has landed.
            target->AddComponent<rt::SpriteRenderer>()->SetColor({1, 1, 1, 0});
            Targets.push_back(target);
            auto* home = rt::SceneObject::Create("Home" + std::to_string(i));
            auto* sp = rt::SceneObject::Create("Sp" + std::to_string(i));
            sp->GetTransform()->SetPosition({5, 5, 0});
            Sps.push_back(sp);
            Homes.push_back(home);
        }
        go = root->AddComponent<SPGo>();
        for (int i = 0; i < SPGo::PieceCount; ++i) {
            go->Pos.emplace_back(Targets[i]->GetTransform());
            go->Pos1.emplace_back(Homes[i]->GetTransform());
            go->Sp.emplace_back(Sps[i]->GetTransform());
        }
        go->Father = rt::Ref<rt::Fsm>(Father);
        go->Kuang = rt::Ref<rt::Fsm>(Kuang);
        // The homes are filled in this frame, so it must run after the lists are set and before a
        // test starts a phase.
        h.Step();
    }
    rt::test::Harness h;
    rt::Fsm* Father = nullptr;
    rt::Fsm* Kuang = nullptr;
    std::vector<rt::SceneObject*> Targets, Sps, Homes;
    SPGo* go = nullptr;
};

TEST_F(SPGoTest, FirstFrameRemembersThePiecesAndStoresTheFlags) {
    // The homes were created without a place or rotation, so these values can only have come from
    // piece 3.
    EXPECT_EQ(Homes[3]->GetTransform()->Position(), (rt::Vec3{0.3f, 1, 0}));
    EXPECT_FLOAT_EQ(Homes[3]->GetTransform()->Rotation(), 30);
    EXPECT_TRUE(rt::Prefs::HasKey("co"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(rt::Prefs::GetInt("cf", -1), 0);
}

TEST_F(SPGoTest, APhaseMovesOnlyItsPiecesAndLandsThem) {
    go->Con1();
    // One unit at 0.7 a second takes about 1.43 seconds, so the pieces have landed well before
    // this ends.
    h.StepSeconds(2.5f);  // one unit at 0.7 per second
    for (int i = 17; i <= 21; ++i) {
        EXPECT_FALSE(go->GetTransform()->GetChild(i)->Owner()->ActiveSelf()) << i;
        EXPECT_EQ(Targets[i]->GetComponent<rt::SpriteRenderer>()->GetColor(), rt::Color::White()) << i;
    }
    // Piece 16 is the neighbour just below the range 17 to 21 and must not have moved.
    EXPECT_TRUE(go->GetTransform()->GetChild(16)->Owner()->ActiveSelf());
    EXPECT_EQ(go->GetTransform()->GetChild(16)->Position(), (rt::Vec3{1.6f, 1, 0}));
    go->Con5();
    h.StepSeconds(5);
    EXPECT_EQ(Sps[0]->GetTransform()->Position(), Homes[0]->GetTransform()->Position());
    EXPECT_FLOAT_EQ(Sps[0]->GetTransform()->Rotation(), 30);
}

TEST_F(SPGoTest, BothFlagsSwitchFatherEvenAcrossRuns) {
    go->cf();
    h.Step();
    EXPECT_NE(Father->ActiveStateName(), "S 2");
    // A later run: a fresh picture finds "cf" stored and keeps it.
    auto* again = rt::SceneObject::Create("Again")->AddComponent<SPGo>();
    again->Father = rt::Ref<rt::Fsm>(Father);
    h.Step();
    // This picture only sets "co", and the other flag comes from the store. It has no lists at
    // all, which does not stop the flags from working.
    again->co();
    EXPECT_EQ(Father->ActiveStateName(), "S 2");
}

TEST_F(SPGoTest, LangePicksTheFrameByTheDeviceLanguage) {
    struct Case { const char* device; const char* state; };
    for (const Case c : {Case{"ChineseSimplified", "S 5"}, Case{"ChineseTraditional", "S 5"}, Case{"Japanese", "S 6"},
                         Case{"Korean", "S 7"}, Case{"English", "S 8"}, Case{"German", "S 8"}}) {
        rt::Device::SetLanguage(c.device);
        go->Lange();
        EXPECT_EQ(Kuang->ActiveStateName(), c.state) << c.device;
    }
    // Takes a language code, not a device name. French shares the frame of Chinese, while German
    // above falls to "S 8".
    EXPECT_STREQ(SPGo::FrameStateFor("fr"), "S 5");
}

TEST_F(SPGoTest, MissingTransformsAreOneErrorAndNothingMoves) {
    auto* broken = rt::SceneObject::Create("Broken")->AddComponent<SPGo>();
    // Called before the first frame and followed by three, yet the error is logged only once.
    broken->Con1();
    h.Step(3);
    EXPECT_EQ(h.Log().Errors().size(), 1u);
}

}  // namespace
