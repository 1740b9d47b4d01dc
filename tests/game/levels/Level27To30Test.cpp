/*
 * Plays the scripts of four levels in small scenes and checks what a player would notice: which
 * objects show, where they are, which state a machine is in, what is stored and what is logged.
 * The scene fixtures load from the tests' own content folder and run one frame, after which a test
 * calls the script directly or steps time on. The music fixture loads no scene and builds the
 * audio manager itself. The log gathers over a whole test, so an expected number of errors or
 * warnings is a total since the start or the last Clear().
 */
#include "framework/audio/GVAudioManager.h"
#include "framework/audio/GVBaseAudio.h"
#include "game/BVGame.h"
#include "game/levels/Level27To30.h"
#include "game/levels/ScriptRules.h"
#include "runtime/anim/Animator.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/path/Path.h"
#include "runtime/render/Sprite.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shared loading for the scene fixtures. The chant and monkey fixtures load in SetUp, while the
// knocks fixture waits until a test has chosen the stored count.
class SceneTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this function alone, so the caller carries on. When the
    // caller is SetUp, googletest then skips the test body.
    void Load(const char* scene) {
        BVRegisterGame();
        ASSERT_TRUE(h.LoadScene(scene)) << h.Log().Dump();
        // Runs the first frame, so a test begins with the scripts already started.
        h.Step();
    }
    // Reads the object's own flag and ignores inactive parents; a null object counts as not shown.
    static bool Shown(const rt::SceneObject* o) { return o && o->ActiveSelf(); }
    rt::test::Harness h{rt::test::Harness::SourcePath("tests/game/levels/content")};
};

// ---- Wenzi_Level27

class ChantTest : public SceneTest {
protected:
    void SetUp() override { Load("Chant"); }
    // Names the stream's children in sibling order, which for spawned glyphs is the order they
    // came in. The stream must exist, since the result of Find() is used directly.
    std::vector<std::string> Glyphs(const char* stream) const {
        std::vector<std::string> names;
        const rt::Transform* t = h.Find(stream)->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) names.push_back(t->GetChild(i)->Owner()->Name());
        return names;
    }
};

TEST_F(ChantTest, GlyphsComeEveryTenthOfASecondInTheChantsOrderAlongThePath) {
    EXPECT_EQ(Glyphs("Stream"), std::vector<std::string>{"GlyphLa"});  // the first one on the first frame
    // Glyphs come at 0, 0.1 and so on up to 0.5 seconds, which makes six; the extra 0.02 keeps the
    // sixth clear of frame rounding.
    h.StepSeconds(0.52f);
    EXPECT_EQ(Glyphs("Stream"), (std::vector<std::string>{"GlyphLa", "GlyphBa", "GlyphBa", "GlyphLa", "GlyphBa", "GlyphBa"}));
    rt::Path* path = h.Find("NoisePath")->GetComponent<rt::Path>();
    const rt::Transform* first = h.Find("Stream")->GetTransform()->GetChild(0);
    EXPECT_EQ(first->Owner()->GetComponent<rt::PathFollower>()->GetPath(), path);
    // The first glyph has been moving for 0.52 seconds, so it should be 0.52 * 2 = 1.04 units
    // along.
    EXPECT_NEAR(rt::Vec3::Distance(first->Position(), path->PointAt(1.04f)), 0, 0.05f);  // 2 units a second
    // At the path's end (2.83 units) each glyph goes: the stream stays about 14 long.
    h.StepSeconds(3);
    // A glyph lives 2.83 / 2 = about 1.4 seconds and ten come each second, so about 14 exist at
    // once. The bounds leave room for frame timing.
    EXPECT_GE(Glyphs("Stream").size(), 13u);
    EXPECT_LE(Glyphs("Stream").size(), 16u);
}

TEST_F(ChantTest, StartConAgainKeepsOneSpawningRoutine) {
    auto* stream = h.Find("Stream")->GetComponent<Wenzi_Level27>();
    stream->StartCon();
    stream->StartCon();
    // One second is shorter than the 1.4 seconds a glyph needs to reach the path's end, so none
    // has gone yet and the child count still measures spawning.
    h.StepSeconds(1);
    // One routine: ten more in a second, not thirty.
    EXPECT_GE(Glyphs("Stream").size(), 10u);
    EXPECT_LE(Glyphs("Stream").size(), 13u);
}

TEST_F(ChantTest, NoPathOrAGlyphWithoutAFollowerIsOneErrorAndTheStreamStops) {
    // Half a second covers several spawn times, so a stream that kept trying would log more than
    // one error.
    h.StepSeconds(0.5f);
    EXPECT_TRUE(Glyphs("Mute stream").empty());
    // The hoarse stream's "ba" has no follower: said on the first frame, and no glyph at all.
    EXPECT_TRUE(Glyphs("Hoarse stream").empty());
    const std::vector<std::string> errors = h.Log().Errors();
    // Fatal, because the entries are read by index below. Their order matters too: the hoarse
    // stream reports before the mute one.
    ASSERT_EQ(errors.size(), 2u) << h.Log().Dump();
    EXPECT_NE(errors[0].find("Wenzi_Level27 on \"Hoarse stream\": the template \"Glyphs/Still\" has no path follower"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("Wenzi_Level27 on \"Mute stream\": no path Cur"), std::string::npos) << errors[1];
}

// ---- Fanzhuan_Level28

class KnocksTest : public SceneTest {
protected:
    // Registers the types but loads nothing: the count must be in the prefs before the scene
    // starts, so Enter() does the loading.
    void SetUp() override { BVRegisterGame(); }
    // Starts the scene as a player with this stored count would; no value means the key is absent,
    // as on a fresh install. Each call loads the scene anew, so `counter` has to be fetched again.
    void Enter(std::optional<int> stored) {
        rt::Prefs::DeleteAll();
        if (stored) rt::Prefs::SetInt(Fanzhuan_Level28::Key, *stored);
        Load("Knocks");
        counter = h.Find("Counter")->GetComponent<Fanzhuan_Level28>();
    }
    // Gives the shown digit's sprite name, or "hidden" if the board or its label is inactive or no
    // sprite shows. The board itself must be found even while inactive, because it is dereferenced
    // first.
    std::string Tally() const {
        const rt::SceneObject* board = h.Find("TallyBoard", true);
        const rt::Sprite* s = levels::ShownSprite(*board);
        return Shown(board) && Shown(h.Find("TallyLabel", true)) && s ? s->Name() : "hidden";
    }
    bool Heart() const { return Shown(h.Find("Heart", true)); }
    std::string Level() const { return h.Find("Level")->GetComponent<rt::Fsm>()->ActiveStateName(); }
    Fanzhuan_Level28* counter = nullptr;
};

TEST_F(KnocksTest, AnEntryShowsWhatTheStoredCountSays) {
    struct Case {
        std::optional<int> stored;
        const char* tally;
        bool heart;
        const char* level;
        std::size_t warnings;
    };
    // Counts 0 to 3 are valid. At 3 the heart replaces the tally and the level's machine leaves K0
    // for "S 2".
    const Case cases[] = {
        {std::nullopt, "0", false, "K0", 0}, {0, "0", false, "K0", 0}, {1, "1", false, "K0", 0},
        {2, "2", false, "K0", 0},            {3, "hidden", true, "S 2", 0},
        {7, "0", false, "K0", 1},  // out of range: as 0, once
        {-2, "0", false, "K0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
        // Without this the warning of the 7 case would be counted again in the -2 case.
        h.Log().Clear();
        Enter(c.stored);
        EXPECT_EQ(Tally(), c.tally);
        EXPECT_EQ(Heart(), c.heart);
        EXPECT_EQ(Level(), c.level);
        EXPECT_EQ(h.Log().Warnings().size(), c.warnings) << h.Log().Dump();
    }
}

TEST_F(KnocksTest, FourKnocksFromAFreshInstallCountOneTwoThreeThenNothingAndInteStartsOver) {
    Enter(std::nullopt);
    // The fourth row repeats the third: a knock at 3 leaves the stored count and the display as
    // they are.
    const struct {
        int stored;
        const char* tally;
        bool heart;
    } after[] = {{1, "1", false}, {2, "2", false}, {3, "hidden", true}, {3, "hidden", true}};
    for (const auto& a : after) {
        counter->add();
        EXPECT_EQ(rt::Prefs::GetInt(Fanzhuan_Level28::Key), a.stored);
        EXPECT_EQ(Tally(), a.tally);
        EXPECT_EQ(Heart(), a.heart);
    }
    EXPECT_EQ(Level(), "K0");  // a heart won by knocking does not open the door yet
    // Removes the key rather than storing 0, so the next knock counts from nothing to 1.
    counter->inte();
    EXPECT_FALSE(rt::Prefs::HasKey(Fanzhuan_Level28::Key));
    counter->add();
    EXPECT_EQ(rt::Prefs::GetInt(Fanzhuan_Level28::Key), 1);
}

TEST_F(KnocksTest, AKnockOnABadStoredCountStartsFromZeroWithOneWarning) {
    Enter(9);
    // The first knock treats 9 as 0 and stores 1, the second stores 2. The single warning covers
    // the entry and both knocks.
    counter->add();
    counter->add();
    EXPECT_EQ(rt::Prefs::GetInt(Fanzhuan_Level28::Key), 2);
    EXPECT_EQ(h.Log().Warnings().size(), 1u) << h.Log().Dump();
}

// ---- Time_Level29 and Wzs_Level29

class MonkeyTest : public SceneTest {
protected:
    void SetUp() override {
        Load("Clock29");
        clock = h.Find("Clock")->GetComponent<Time_Level29>();
        monkey = h.Find("Monkey");
        // Both animators are stopped so that a later speed of 1 can only come from the script.
        h.Find("Clock")->GetComponent<rt::Animator>()->SetSpeed(0);
        monkey->GetComponent<rt::Animator>()->SetSpeed(0);
    }
    // Collects the indexes of the active digits under the clock face. The index stands for the
    // second, so a correct clock gives a list of one.
    std::vector<int> ShownDigits() const {
        std::vector<int> shown;
        const rt::Transform* face = h.Find("Clock/ClockFace")->GetTransform();
        for (int i = 0; i < face->ChildCount(); ++i)
            if (face->GetChild(i)->Owner()->ActiveSelf()) shown.push_back(i);
        return shown;
    }
    std::string State(const char* object) const { return h.Find(object)->GetComponent<rt::Fsm>()->ActiveStateName(); }
    Time_Level29* clock = nullptr;
    rt::SceneObject* monkey = nullptr;
};

TEST_F(MonkeyTest, EighteenTicksShowEveryDigitInTurnTrembleOnTheirSecondsAndEndOnS7) {
    // The clock's machine made the first call as it started, before the script's own first frame.
    EXPECT_EQ(ShownDigits(), std::vector<int>{0});
    const std::vector<int> trembles{3, 7, 10, 12, 15};
    // Starts at 2 because the machine has already made call 1. Call n shows digit n - 1: call 4
    // shows digit 3, which is in `trembles`, and call 18 shows digit 17 and moves the machine to
    // "S 7".
    for (int call = 2; call <= 18; ++call) {
        rt::Animator* shaking = h.Find("Clock")->GetComponent<rt::Animator>();
        // Reset before each tick, or the speed left by one tremble would be read as another on the
        // next second.
        shaking->SetSpeed(0);
        clock->Timer();
        const int second = call - 1;
        EXPECT_EQ(ShownDigits(), std::vector<int>{second}) << call;
        EXPECT_EQ(shaking->Speed(), std::count(trembles.begin(), trembles.end(), second) ? 1.f : 0.f) << call;
        EXPECT_EQ(State("Clock"), call == 18 ? "S 7" : "C1") << call;
    }
    EXPECT_TRUE(h.Log().Warnings().empty());
    clock->Timer();  // past the last digit
    clock->Timer();
    EXPECT_TRUE(ShownDigits().empty());
    EXPECT_EQ(h.Log().Warnings().size(), 1u) << h.Log().Dump();
}

TEST_F(MonkeyTest, TheDrumsScareTheMonkeyOnlyFromTheirSideAndTheRightOneFallsBackToLeft) {
    struct Case {
        float x;
        bool leftDrum;
        bool scared;
    };
    // The left drum scares at 1.6 but not at 1.37, and the right drum mirrors this on the negative
    // side. A monkey on the far side of the sounding drum stays calm.
    const Case cases[] = {{1.6f, true, true}, {1.37f, true, false}, {1.0f, true, false}, {-1.6f, true, false},
                          {-1.6f, false, true}, {-1.37f, false, false}, {1.6f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + (c.leftDrum ? " leftAni" : " rightAni"));
        // The cases share one scene, so state, speed and position are all put back before each
        // drum.
        monkey->GetComponent<rt::Fsm>()->SetState("M1");
        monkey->GetComponent<rt::Animator>()->SetSpeed(0);
        monkey->GetTransform()->SetLocalPosition({c.x, -1.6f, 0});
        c.leftDrum ? clock->leftAni() : clock->rightAni();
        EXPECT_EQ(State("Monkey"), c.scared ? "S 3" : "M1");
        EXPECT_EQ(monkey->GetComponent<rt::Animator>()->Speed(), c.scared ? 1.f : 0.f);
    }
    // The empty `right` is said once, however often the right drum sounds.
    EXPECT_EQ(h.Log().Warnings().size(), 1u) << h.Log().Dump();
}

TEST_F(MonkeyTest, TheBoulderThatHitsSomethingTrapsTheMonkey) {
    // Checked first, so that the swap below is known to come from the boulder's fall.
    EXPECT_TRUE(Shown(h.Find("Monkey/MonkeyFree")));
    h.StepSeconds(1.5f);  // it falls 1.25 units onto the floor
    EXPECT_FALSE(Shown(h.Find("Monkey/MonkeyFree", true)));
    EXPECT_TRUE(Shown(h.Find("MonkeyTrapped", true)));
    EXPECT_EQ(State("Boulder"), "S 2");
}

// ---- Audiocli_Level30

class MusicSwitchTest : public ::testing::Test {
protected:
    // The manager needs a root object that survives scene changes, and it is made the global
    // instance before the script is created, since the script's calls act on that instance.
    void SetUp() override {
        BVRegisterGame();
        rt::Audio::Reset();
        rt::Audio::Install();
        root = rt::SceneObject::Create("GVDirectorGo");
        rt::KeepAcrossScenes(root);
        audio = std::make_unique<GVAudioManager>(root);
        GVAudioManager::SetSP(audio.get());
        sw = rt::SceneObject::Create("AudioBox")->AddComponent<Audiocli_Level30>();
    }
    void TearDown() override {
        // The global pointer is cleared before the manager is destroyed, so it does not dangle
        // between tests.
        GVAudioManager::SetSP(nullptr);
        audio.reset();
        rt::Audio::Reset();
    }
    // The music's path and whether it plays.
    std::string Now() const {
        // A stopped track still has its file name, so "stopped" and "none" are different answers.
        const GVBaseAudio* m = audio->Music();
        if (!m) return "none";
        return m->File() + (m->IsDelete() ? " stopped" : " playing");
    }
    rt::test::Harness h;  // the real content, with both tracks
    rt::SceneObject* root = nullptr;
    std::unique_ptr<GVAudioManager> audio;
    Audiocli_Level30* sw = nullptr;
};

TEST_F(MusicSwitchTest, TheCallsSwitchAsNamedAndStopMusicKeepsTheTrackItNames) {
    // Aud() switches to BGM/BGM1 and Aud1() to BGM/vdmbgm, the title music. stop() spares the
    // title music and silences the other track.
    audio->PlayMusic(Audiocli_Level30::TitleMusic);
    sw->Aud();
    EXPECT_EQ(Now(), "BGM/BGM1 playing");
    sw->Aud1();
    EXPECT_EQ(Now(), "BGM/vdmbgm playing");
    sw->stop();  // names the title music, which therefore plays on
    EXPECT_EQ(Now(), "BGM/vdmbgm playing");
    sw->Aud();
    sw->stop();  // the party music is not the one it names: silence
    EXPECT_EQ(Now(), "BGM/BGM1 stopped");
    // Aud() alone would leave the stopped party music silent; Aud1() first brings it back.
    sw->Aud();
    EXPECT_EQ(Now(), "BGM/BGM1 stopped");
    sw->Aud1();
    sw->Aud();
    EXPECT_EQ(Now(), "BGM/BGM1 playing");
}

}  // namespace
