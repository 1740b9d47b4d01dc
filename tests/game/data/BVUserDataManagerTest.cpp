// The player progress store over real save files in a scratch data folder.

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "framework/core/GVSchedule.h"
#include "framework/persistence/GVEncrypt.h"
#include "framework/persistence/GVSaveData.h"
#include "game/data/BVConfig.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "runtime/core/Application.h"
#include "runtime/core/AtomicFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Checks how player progress is opened, changed, saved and read back, by running BVUserDataManager
// against files that are really encrypted and written. A test usually starts a store with Start(),
// calls its setters and lets Frame() run the requested save; Stored() then decodes the file on its
// own, so memory and disk can be compared. SetUp installs the schedule, event bus, audio manager,
// level table and config as process-wide objects, so it has to finish before Start(). kKey is both
// the application identifier and the encryption key, which lets Cipher() make files the store can
// read.
constexpr const char* kKey = "com.dalmere.brevane";

// Text order differs from Order; B is a level the fixed-number opening passes over; E names a
// next level that has no record.
constexpr const char* kLevels = R"([
    {"ID": "C", "Order": 3, "NextID": "D"},
    {"ID": "A", "Order": 1, "NextID": "B"},
    {"ID": "E", "Order": 5, "NextID": "ghost"},
    {"ID": "B", "Order": 2, "NextID": "C", "LockType": 1},
    {"ID": "D", "Order": 4, "NextID": ""}
])";

// Binary mode keeps the bytes exactly as they are on disk, because cipher text may contain
// line-end bytes that text mode changes on some platforms. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and the store can open the file right after.
void WriteBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}
// Encrypts with the key the fixture sets as identifier, so broken or odd JSON gets past decryption
// and reaches the parser.
std::string Cipher(std::string_view text) {
    auto b = GVEncrypt::Encrypt(text, std::string_view(kKey));
    return std::string(b.begin(), b.end());
}

// Reduces a record to id and Type, so one map comparison shows both which levels have an entry and
// how far each has come: 1 is open, 2 is won, and a locked level has no entry.
std::map<std::string, int> Types(const UserData& d) {
    std::map<std::string, int> out;
    for (const auto& [id, level] : d.Levels) out[id] = level.Type;
    return out;
}

class BVUserDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Application::SetPersistentDataPath(m_dir.Path());
        rt::Application::SetIdentifier(kKey);
        GVSchedule::SetSP(&m_schedule);
        GVEventManager::SetSP(&m_bus);
        GVAudioManager::SetSP(&m_audio);
        GVExecuteMgr::ResetForTests();
        GVExecuteMgr::SP()->Init(BVExecuteTag::TagMaxNum);
        LevelVoCfgMgr::ResetForTests();
        ASSERT_TRUE(LevelVoCfgMgr::SP()->Init(kLevels));
        // m_Type 0 is the next-level mode. Tests of the fixed-number mode replace this config
        // before they call Start().
        UseConfig(R"({"m_Type": 0})");
    }
    // The fail point is process-wide, so it is cleared here even when a test stopped early at an
    // ASSERT. The store is dropped before the audio, bus and schedule pointers become null,
    // because it was started against them; the fixture's members themselves live until after this
    // method.
    void TearDown() override {
        rt::AtomicFile::SetFailPointForTests(rt::AtomicFile::FailPoint::None);
        BVUserDataManager::ResetForTests();
        GVExecuteMgr::ResetForTests();
        LevelVoCfgMgr::ResetForTests();
        BVConfig::ResetForTests();
        GVAudioManager::SetSP(nullptr);
        GVEventManager::SetSP(nullptr);
        GVSchedule::SetSP(nullptr);
        rt::Application::SetIdentifier("");
        rt::Application::ResetPersistentDataPath();
    }
    // Takes the bare fields, without the kind and type wrapper of the asset file. An ASSERT leaves
    // only this helper, so after a parse error the test is marked failed but runs on with the
    // config set before.
    static void UseConfig(const char* fields) {
        std::string error;
        auto config = BVConfig::Parse(fields, "BVConfig", error);
        ASSERT_TRUE(config) << error;
        BVConfig::SetForTests(config);
    }
    // A new run of the game: a fresh store reads what the last one left.
    static BVUserDataManager& Start(std::string_view name = {}) {
        BVUserDataManager::ResetForTests();
        BVUserDataManager::SP()->Init(name);
        return *BVUserDataManager::SP();
    }
    // The bus goes first and the schedule second, with a step of 1/60 second. A save requested
    // before this call is written during it, and the request is then cleared.
    void Frame() {
        m_bus.Update();
        m_schedule.Update(1.f / 60);
    }
    // Looks only at the pending request, not at whether the data differs from the file:
    // SetSoundVolume changes the data and leaves this false.
    static bool SaveRequested() { return GVExecuteMgr::SP()->IsRequested(BVExecuteTag::SaveUserData); }
    std::filesystem::path File(const char* name = "UserData.gorvin") const { return m_dir / name; }
    // The record as it stands in the file.
    UserData Stored() const {
        // A separate reader decrypts and parses the file, so a match with the store's Data()
        // proves what is on disk and not only what is in memory.
        GVSaveData reader;
        reader.Init(kKey);
        auto text = reader.ReadData("UserData.gorvin");
        UserData d;
        std::vector<std::string> warnings;
        // A missing or unreadable file fails the test here without stopping it, and the caller
        // then gets a record that may be empty. The && keeps a null text from being dereferenced.
        EXPECT_TRUE(text && UserDataFromJson(*text, d, warnings) == UserDataParse::Ok);
        return d;
    }

    rt::test::TempDir m_dir{"userdata"};
    GVSchedule m_schedule;
    GVEventManager m_bus;
    GVAudioManager m_audio{nullptr};
};

// A has Order 1 and opens, though C stands first in the text. Stored() already matches without a
// Frame(), so the first save is written inside Init and leaves no request behind.
TEST_F(BVUserDataManagerTest, FirstRunOpensTheFirstLevelByOrderAndSavesAtOnce) {
    BVUserDataManager& store = Start();
    EXPECT_EQ(store.DataName(), "UserData.gorvin");
    EXPECT_THAT(Types(store.Data()), (std::map<std::string, int>{{"A", 1}}));
    EXPECT_TRUE(store.IsFrist());
    EXPECT_EQ(store.SoundVolume(), 60);
    EXPECT_FALSE(store.IsSound());
    EXPECT_EQ(Stored(), store.Data());
    EXPECT_FALSE(SaveRequested());
    EXPECT_EQ(m_audio.MusicVolume(), 100);  // the audio manager keeps its defaults on a first run
}

// Counting by Order, the first three levels are A (1), B (2) and C (3). B counts here in spite of
// its LockType 1, whereas wins in this mode pass over it.
TEST_F(BVUserDataManagerTest, FirstRunInFixedNumModeOpensTheFirstLevelsEvenLockedOnes) {
    UseConfig(R"({"m_Type": 1, "m_OpenLevelNum": 3})");
    EXPECT_THAT(Types(Start().Data()), (std::map<std::string, int>{{"A", 1}, {"B", 1}, {"C", 1}}));
}

// This mode follows NextID and does not look at LockType: winning A opens B, although B has
// LockType 1.
TEST_F(BVUserDataManagerTest, WinningInNextLevelModeOpensTheNextLevelOnce) {
    BVUserDataManager& store = Start();
    store.ChangeLevelDataType("A");
    EXPECT_THAT(Types(store.Data()), (std::map<std::string, int>{{"A", 2}, {"B", 1}}));
    EXPECT_THAT(store.LevelLockAnimates(), ElementsAre("B"));
    EXPECT_EQ(store.CurLevelWinAnimate(), "A");
    EXPECT_TRUE(SaveRequested());
    Frame();
    EXPECT_EQ(Stored(), store.Data());

    // A second win changes nothing and asks for no save.
    store.ChangeLevelDataType("A");
    EXPECT_FALSE(SaveRequested());
    EXPECT_THAT(store.LevelLockAnimates(), ElementsAre("B"));

    // Winning the opened level takes it off the list of fresh openings.
    store.ChangeLevelDataType("B");
    // B leaves the list and its NextID, C, joins it in the same call.
    EXPECT_THAT(store.LevelLockAnimates(), ElementsAre("C"));
    EXPECT_EQ(store.CurLevelWinAnimate(), "B");
    store.ClearCurLevelWinAnimate();
    EXPECT_EQ(store.CurLevelWinAnimate(), "");
}

TEST_F(BVUserDataManagerTest, TheLastLevelAndABrokenNextLevelOpenNothing) {
    BVUserDataManager& store = Start();
    store.UnLockAllLevel();
    // Capturing starts after the unlock, so the single warning counted below comes from the two
    // wins. An empty NextID is a normal end and stays silent; an unknown one is reported.
    rt::test::LogCapture log;
    store.ChangeLevelDataType("D");  // empty NextID
    store.ChangeLevelDataType("E");  // NextID "ghost" has no record
    // All five levels already had entries, so a sixth could only be one wrongly made for "ghost".
    EXPECT_EQ(store.Data().Levels.size(), 5u);
    EXPECT_EQ(store.GetLevelData("D")->Type, 2);
    EXPECT_EQ(store.GetLevelData("E")->Type, 2);
    EXPECT_FALSE(store.GetLevelData("ghost"));
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Dump(), HasSubstr("ghost"));
}

// Here the next level is found by Order among those with LockType 0, not by NextID: D has an empty
// NextID, yet winning it opens E.
TEST_F(BVUserDataManagerTest, WinningInFixedNumModeOpensTheNextNormalLevelUntilAllAreOpen) {
    UseConfig(R"({"m_Type": 1, "m_OpenLevelNum": 1})");
    BVUserDataManager& store = Start();
    store.ChangeLevelDataType("A");  // B is passed over
    EXPECT_THAT(store.LevelLockAnimates(), ElementsAre("C"));
    store.ChangeLevelDataType("C");
    store.ChangeLevelDataType("D");
    EXPECT_THAT(Types(store.Data()), (std::map<std::string, int>{{"A", 2}, {"C", 2}, {"D", 2}, {"E", 1}}));
    store.ChangeLevelDataType("E");  // every normal level is open: nothing more
    EXPECT_EQ(store.Data().Levels.size(), 4u);
    EXPECT_FALSE(store.GetLevelData("B"));
}

TEST_F(BVUserDataManagerTest, ForceUnlockOpensOnlyLockedKindsAndUnlockAllKeepsTypes) {
    BVUserDataManager& store = Start();
    store.ForceUnlockLevelData("C");  // LockType 0: nothing
    store.ForceUnlockLevelData("B");
    EXPECT_THAT(store.LevelLockAnimates(), ElementsAre("B"));
    EXPECT_FALSE(SaveRequested());
    // B is open already, so this win does not list it a second time.
    store.ChangeLevelDataType("A");
    // Runs the save the win asked for, so the request seen below is the one made by
    // UnLockAllLevel.
    Frame();
    store.UnLockAllLevel();
    EXPECT_TRUE(SaveRequested());
    EXPECT_THAT(Types(store.Data()), (std::map<std::string, int>{{"A", 2}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}}));
    for (const auto& [id, level] : store.Data().Levels) EXPECT_TRUE(level.IsTip && level.IsAnswer) << id;
    // Levels opened in bulk are not listed as fresh openings; B is still here from the forced
    // unlock.
    EXPECT_THAT(store.LevelLockAnimates(), ElementsAre("B"));
}

TEST_F(BVUserDataManagerTest, TipsAndAnswersLightTheTipButtonAndSaveEvenForALevelWithoutAnEntry) {
    int raised = 0;
    m_bus.AddEvent(
        BVEvent::BVUI_GameUI_UpdateTipBtn, [&](std::string_view, const rt::Args&) { ++raised; }, this);
    BVUserDataManager& store = Start();
    rt::test::LogCapture log;
    store.ChangeLevelDataTip("Z");  // not a level: nothing
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(SaveRequested());
    EXPECT_FALSE(store.GetLevelData("Z"));
    EXPECT_TRUE(log.Contains("\"Z\""));
    store.ChangeLevelDataTip("A");
    store.ChangeLevelDataAnswer("A");
    EXPECT_EQ(raised, 2);
    ASSERT_TRUE(store.GetLevelData("A"));
    EXPECT_TRUE(store.GetLevelData("A")->IsTip && store.GetLevelData("A")->IsAnswer);
    // A locked level: the reward was paid for, so it gets an entry, open.
    store.ChangeLevelDataTip("B");
    EXPECT_EQ(raised, 3);
    ASSERT_TRUE(store.GetLevelData("B"));
    EXPECT_EQ(store.GetLevelData("B")->Type, UserLevelData::Open);
    EXPECT_TRUE(store.GetLevelData("B")->IsTip);
    EXPECT_FALSE(store.GetLevelData("B")->IsAnswer);

    // Three requests in one frame: one pass writes them all.
    store.SetAchievement(4);
    // Start() has already written a file. Deleting it first means that a file found after the
    // frame was written by that frame.
    std::filesystem::remove(File());
    Frame();
    EXPECT_EQ(Stored(), store.Data());
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(BVUserDataManagerTest, LevelDataIsACopy) {
    BVUserDataManager& store = Start();
    // The result is an optional held by value, empty for a level without an entry. Editing it
    // touches the copy only; lasting changes go through the store's own methods.
    auto copy = store.GetLevelData("A");
    ASSERT_TRUE(copy);
    copy->Type = 2;
    copy->IsTip = true;
    EXPECT_EQ(store.GetLevelData("A")->Type, 1);
    EXPECT_FALSE(store.GetLevelData("A")->IsTip);
}

TEST_F(BVUserDataManagerTest, SoundSettingsAndTheOneShotFlags) {
    BVUserDataManager& store = Start();
    // IsSound works as a mute flag: volume 0 sets it, and a volume above 0 clears it again.
    store.SetSoundVolume(0);
    EXPECT_TRUE(store.IsSound());
    store.SetSoundVolume(35);
    EXPECT_FALSE(store.IsSound());
    EXPECT_EQ(store.SoundVolume(), 35);
    store.SetIsSound(true);
    EXPECT_FALSE(SaveRequested());  // the caller asks for the save

    store.SetIsGuide(true);
    EXPECT_TRUE(SaveRequested());
    Frame();
    // The guide flag goes from false to true once. Repeating true or passing false is ignored and
    // asks for no save.
    store.SetIsGuide(true);
    store.SetIsGuide(false);
    EXPECT_FALSE(SaveRequested());
    EXPECT_TRUE(store.IsGuide());

    // IsFrist runs the other way, from true to false, and cannot be turned back.
    store.SetIsFrist(false);
    EXPECT_TRUE(SaveRequested());
    Frame();
    store.SetIsFrist(true);
    EXPECT_FALSE(store.IsFrist());
    EXPECT_FALSE(SaveRequested());
}

TEST_F(BVUserDataManagerTest, ASaveIsReadByTheNextRunWithItsSoundSettingsApplied) {
    BVUserDataManager& first = Start();
    first.ChangeLevelDataType("A");
    first.ChangeLevelDataTip("B");
    first.SetAchievement(7);
    first.SetAchievement(3);
    first.SetSoundVolume(80);
    first.SetIsGuide(true);
    Frame();
    // Copied by value, because the next Start() replaces the store and references into the old one
    // must not be used after it.
    const UserData saved = first.Data();

    BVUserDataManager& second = Start();
    EXPECT_EQ(second.Data(), saved);
    // Achievements keep the order in which they were set; they are not sorted by number.
    EXPECT_THAT(second.Data().Achievements, ElementsAre(7, 3));
    EXPECT_TRUE(second.IsAchievement(3));
    EXPECT_FALSE(second.IsAchievement(5));
    EXPECT_THAT(second.LevelLockAnimates(), IsEmpty());  // the run's own lists start empty
    EXPECT_EQ(m_audio.MusicVolume(), 80);
    EXPECT_EQ(m_audio.SoundVolume(), 80);

    // Muted: both volumes 0, whatever SoundVolume holds.
    second.SetIsSound(true);
    // SetIsSound asks for no save, so an achievement is added to make Frame() write the mute flag
    // too.
    second.SetAchievement(8);
    Frame();
    Start();
    EXPECT_EQ(m_audio.MusicVolume(), 0);
    EXPECT_EQ(m_audio.SoundVolume(), 0);
    EXPECT_EQ(BVUserDataManager::SP()->SoundVolume(), 80);
}

TEST_F(BVUserDataManagerTest, ANamedStoreUsesItsOwnFile) {
    EXPECT_EQ(Start("Slot2").DataName(), "Slot2.gorvin");
    EXPECT_TRUE(std::filesystem::exists(File("Slot2.gorvin")));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// The cases fail at different steps: decryption, the key, JSON parsing, the top-level type, and a
// file with no bytes. All must end alike, with the file moved aside, an error logged and a
// first-run record saved.
TEST_F(BVUserDataManagerTest, ADamagedFileIsKeptAsideAndTheGameStartsAfresh) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a cipher text", "\x01\x02garbage"},
        {"another key",
         [] {
             // Well-formed cipher text around valid JSON, so the key is the one thing wrong with
             // it.
             auto b = GVEncrypt::Encrypt(std::string_view(R"({"IsGuide": true})"), std::string_view("com.other.game"));
             return std::string(b.begin(), b.end());
         }()},
        {"not JSON", Cipher("{\"IsGuide\": tru")},
        {"not an object", Cipher("[1, 2, 3]")},
        {"empty", ""},
    };
    // An earlier .bad file must not block the move. Each case then replaces the one left by the
    // case before.
    WriteBytes(File("UserData.gorvin.bad"), "an older damaged file");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(), c.bytes);
        rt::test::LogCapture log;
        BVUserDataManager& store = Start();
        EXPECT_EQ(ReadBytes(File("UserData.gorvin.bad")), c.bytes);
        const auto errors = log.Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.back(), HasSubstr("kept as UserData.gorvin.bad"));
        EXPECT_THAT(Types(store.Data()), (std::map<std::string, int>{{"A", 1}}));
        EXPECT_EQ(Stored(), store.Data());  // a fresh save in its place
    }
}

// A bad member costs only itself: numbers out of range go to the nearest limit (500 to 100, -3 to
// 0), while a wrong kind or a fraction gives the default 60. The float 40.0 is whole and passes as
// 40 without a warning. Type 7 becomes 1. Levels that are absent or not an object are opened as on
// a first run.
TEST_F(BVUserDataManagerTest, StoredMembersOfTheWrongKindAreMendedOneByOne) {
    const struct {
        const char* name;
        const char* json;
        std::map<std::string, int> types;
        int soundVolume;
        bool isGuide;
        int warnings;
    } cases[] = {
        {"no Levels or Achievements: the first run's levels open", R"({"IsGuide": true, "Extra": [1]})", {{"A", 1}}, 60, true, 0},
        {"volume as text", R"({"SoundVolume": "loud", "Levels": {"C": {"ID": "C", "Type": 2}}})", {{"C", 2}}, 60, false, 1},
        {"volume too high", R"({"SoundVolume": 500, "Levels": {"C": {"ID": "C", "Type": 1}}})", {{"C", 1}}, 100, false, 1},
        {"volume below zero", R"({"SoundVolume": -3, "Levels": {"C": {"Type": 1}}})", {{"C", 1}}, 0, false, 1},
        {"volume with a fraction", R"({"SoundVolume": 50.5, "Levels": {"C": {"Type": 1}}})", {{"C", 1}}, 60, false, 1},
        {"volume written as a float", R"({"SoundVolume": 40.0, "Levels": {"C": {"Type": 1}}})", {{"C", 1}}, 40, false, 0},
        {"flag as text", R"({"IsGuide": "yes", "Levels": {"C": {"ID": "C", "Type": 1}}})", {{"C", 1}}, 60, false, 1},
        {"unknown level type, id and key differ",
         R"({"Levels": {"C": {"ID": "D", "Type": 7}, "D": {"ID": "D", "Type": 2}}})",
         {{"C", 1}, {"D", 2}},
         60,
         false,
         2},
        {"levels not an object", R"({"Levels": [1], "Achievements": {"a": 1}})", {{"A", 1}}, 60, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(), Cipher(c.json));
        rt::test::LogCapture log;
        BVUserDataManager& store = Start();
        EXPECT_THAT(Types(store.Data()), c.types);
        EXPECT_EQ(store.SoundVolume(), c.soundVolume);
        EXPECT_EQ(store.IsGuide(), c.isGuide);
        EXPECT_EQ(int(log.Warnings().size()), c.warnings) << log.Dump();
        EXPECT_THAT(log.Errors(), IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(File("UserData.gorvin.bad")));
        // The map key decides the ID. Under key C a stored "D" is corrected with a warning, and a
        // missing ID is filled in silently.
        for (const auto& [id, level] : store.Data().Levels) EXPECT_EQ(level.ID, id);
        Frame();
    }
}

TEST_F(BVUserDataManagerTest, GoingToTheBackgroundWritesAPendingSaveAtOnce) {
    BVUserDataManager& store = Start();
    store.ChangeLevelDataType("A");
    ASSERT_TRUE(SaveRequested());
    // ExecuteEvent runs the listeners within the call, so no Frame() is needed. That matters
    // because the system may end a game in the background before another frame comes.
    m_bus.ExecuteEvent(GVDirector::Application_EnterBackground);
    EXPECT_EQ(Stored(), store.Data());
    EXPECT_FALSE(SaveRequested());
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(BVUserDataManagerTest, AFailedWriteStaysPendingIsLoggedOnceAndIsRetried) {
    BVUserDataManager& store = Start();
    const UserData before = Stored();
    // The rename puts the finished new file in place of the old one, so a failure at this step
    // leaves the old save whole.
    rt::AtomicFile::SetFailPointForTests(rt::AtomicFile::FailPoint::Rename);
    rt::test::LogCapture log;
    store.ChangeLevelDataType("A");
    Frame();
    m_bus.ExecuteEvent(GVDirector::Application_EnterBackground);
    store.SetAchievement(1);
    Frame();
    Frame();
    // The write had several chances to run and fail above, yet the error is reported once and not
    // on each try.
    EXPECT_EQ(log.Errors().size(), 1u) << log.Dump();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(Stored(), before);  // the previous save is intact

    rt::AtomicFile::SetFailPointForTests(rt::AtomicFile::FailPoint::None);
    // No new change is made here: the pending state alone is enough for the next background event
    // to write the file.
    m_bus.ExecuteEvent(GVDirector::Application_EnterBackground);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(Stored(), store.Data());
}

TEST_F(BVUserDataManagerTest, WithoutAnApplicationIdentifierNothingIsReadOrWritten) {
    WriteBytes(File(), Cipher(R"({"IsGuide": true})"));
    rt::Application::SetIdentifier("");
    rt::test::LogCapture log;
    BVUserDataManager& store = Start();
    EXPECT_FALSE(store.IsGuide());
    store.SetIsGuide(true);
    Frame();
    // The identifier is the key, so without it the store works in memory only and the file keeps
    // its bytes. The comparison relies on Encrypt giving the same bytes for the same text and key.
    EXPECT_EQ(ReadBytes(File()), Cipher(R"({"IsGuide": true})"));
    EXPECT_THAT(log.Dump(), HasSubstr("no identifier"));
}

}  // namespace
