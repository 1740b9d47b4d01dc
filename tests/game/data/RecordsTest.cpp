// The game's records, managers and derived lists, the UI table and the game configuration asset.

#include "game/data/AchievementVo.h"
#include "game/data/AnswerVo.h"
#include "game/data/BVConfig.h"
#include "game/data/BVConfigTables.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/LevelVo.h"
#include "game/data/TipVo.h"
#include "game/data/UIConfig.h"
#include "runtime/content/Resources.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Checks how the JSON texts of the game's tables become records, sorted lists and groups, and what
// is reported when a text or a single record is refused. Many tests load a manager of their own
// with Init and read it back; the tables reached through SP() are shared by the process, so tests
// that fill those reset them at the end. ScratchContent points the resource loader at a temporary
// folder, where missing and broken assets can be tried. The last test loads the shipped texts and
// follows their ids from one table into another.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<LevelVo>>& levels) {
    std::vector<std::string> ids;
    for (const auto& l : levels) ids.push_back(l->ID);
    return ids;
}

// The sort is stable: "b" and "a" share Order 5 and stay as written. The second "10" has Order 0
// and would come first if it replaced the earlier record, but the repeat is refused and "10" keeps
// its place at Order 3.
TEST(LevelVoCfgMgr, ListIsSortedByOrderAndEqualOrdersKeepTextOrder) {
    rt::test::LogCapture log;
    LevelVoCfgMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([
        {"ID": "9", "Order": 1}, {"ID": "10", "Order": 3}, {"ID": "2", "Order": 2},
        {"ID": "b", "Order": 5}, {"ID": "a", "Order": 5}, {"ID": "10", "Order": 0}
    ])"));
    EXPECT_THAT(Ids(mgr.LevelVoLists()), ElementsAre("9", "2", "10", "b", "a"));  // the dropped repeat is not listed
    // The list and the lookup share one record object; neither holds a copy.
    EXPECT_EQ(mgr.LevelVoLists()[2].get(), mgr.GetConfig("10").get());
    EXPECT_EQ(log.Texts().size(), 1u);
}

TEST(LevelVoCfgMgr, ListIsBuiltOnlyBySuccessfulLoads) {
    rt::test::LogCapture log;
    LevelVoCfgMgr mgr;
    // Order takes integers only, so even the whole-valued float 1.0 fails the load.
    EXPECT_FALSE(mgr.Init(R"([{"ID": "1", "Order": 1.0}])"));
    EXPECT_TRUE(mgr.LevelVoLists().empty());
    // An empty array is a valid table and does not stop the next Init from filling the manager.
    EXPECT_TRUE(mgr.Init("[]"));
    ASSERT_TRUE(mgr.Init(R"([{"ID": "1", "Order": 2}, {"ID": "2", "Order": 1}])"));
    EXPECT_THAT(Ids(mgr.LevelVoLists()), ElementsAre("2", "1"));
    // A record with nothing but an ID loads into a fresh manager, as the "7" record further down
    // shows. It is refused here because this manager already holds records, and the list built
    // before stays as it was.
    EXPECT_FALSE(mgr.Init(R"([{"ID": "3"}])"));
    EXPECT_THAT(Ids(mgr.LevelVoLists()), ElementsAre("2", "1"));
}

TEST(LevelVo, ReadsEveryFieldAndClonesIndependently) {
    LevelVoCfgMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"ID": "L1", "Path": "Level1", "Order": 4, "AnswerID": 7, "NextID": "L2",
                              "LockType": 1, "Img": "pic"}, {"ID": "L2", "NextID": null}])"));
    auto vo = mgr.GetConfig("L1");
    ASSERT_NE(vo, nullptr);
    auto clone = vo->Clone();
    ASSERT_NE(clone.get(), vo.get());
    // Runs the same checks over the original and the clone, so a field that Clone() forgets shows
    // up here. A new field of LevelVo needs a line in this loop.
    for (const LevelVo* l : {vo.get(), clone.get()}) {
        EXPECT_EQ(l->ID, "L1");
        EXPECT_EQ(l->Path, "Level1");
        EXPECT_EQ(l->Order, 4);
        EXPECT_EQ(l->AnswerID, 7);
        EXPECT_EQ(l->NextID, "L2");
        EXPECT_EQ(l->LockType, 1);
        EXPECT_EQ(l->Img, "pic");
    }
    clone->Path = "Other";
    EXPECT_EQ(mgr.GetConfig("L1")->Path, "Level1");
    // A null NextID reads as an empty string, the same value that marks a level with no successor.
    EXPECT_EQ(mgr.GetConfig("L2")->NextID, "");
}

TEST(BagItemVo, ReadsEveryField) {
    BagItemVoCfgMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"ID": 11, "IconUrl": "icon", "IsUse": true, "UseTarget": ["Door", "Box"],
        "IsShow": true, "ShowUrl": "show", "IsCanCombine": true, "CombineItemID": 3, "IsCanDecompose": true,
        "DecomposeItemID": 4, "IsPile": true, "NumPile": 5, "Sound": "snd", "CustomTemplate": "Drag/Custom",
        "Triggers": ["Lamp"]}])"));
    auto vo = mgr.GetConfig(11);
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->IconUrl, "icon");
    EXPECT_TRUE(vo->IsUse);
    // UseTarget and Triggers are optional arrays, so they may be dereferenced only when the text
    // supplies them, as this one does.
    EXPECT_THAT(*vo->UseTarget, ElementsAre("Door", "Box"));
    EXPECT_TRUE(vo->IsShow);
    EXPECT_EQ(vo->ShowUrl, "show");
    EXPECT_TRUE(vo->IsCanCombine);
    EXPECT_EQ(vo->CombineItemID, 3);
    EXPECT_TRUE(vo->IsCanDecompose);
    EXPECT_EQ(vo->DecomposeItemID, 4);
    EXPECT_TRUE(vo->IsPile);
    EXPECT_EQ(vo->NumPile, 5);
    EXPECT_EQ(vo->Sound, "snd");
    EXPECT_EQ(vo->CustomTemplate, "Drag/Custom");
    EXPECT_THAT(*vo->Triggers, ElementsAre("Lamp"));
}

// An array missing from the text is kept apart from an empty one, and the clone has to preserve
// that difference. The edits to the clone below must then leave the original's arrays alone.
TEST(BagItemVo, CloneCopiesArraysAndKeepsAbsentOnesAbsent) {
    BagItemVoCfgMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"ID": 1, "UseTarget": ["Door"], "NumPile": 2}])"));
    auto vo = mgr.GetConfig(1);
    auto clone = vo->Clone();
    EXPECT_FALSE(clone->Triggers.has_value());
    ASSERT_TRUE(clone->UseTarget.has_value());
    clone->UseTarget->push_back("Window");
    (*clone->UseTarget)[0] = "Gate";
    // emplace() creates the array in the clone alone; the original still has none.
    clone->Triggers.emplace().push_back("Lamp");
    clone->NumPile = 9;
    EXPECT_THAT(*vo->UseTarget, ElementsAre("Door"));
    EXPECT_FALSE(vo->Triggers.has_value());
    EXPECT_EQ(vo->NumPile, 2);
    // GetConfig hands out the table's own record, so an edit to it would be seen by every other
    // holder. Clone() gives a record that can be changed freely.
    EXPECT_EQ(mgr.GetConfig(1).get(), vo.get());
}

// Items and ItemNums are read in pairs, so their lengths must match. Recipe 2 has two items and
// one number and is dropped, yet Init still returns true and recipe 1 stays usable.
TEST(BagItemCombineVo, RecipeWithArraysOfDifferentLengthIsDropped) {
    rt::test::LogCapture log;
    BagItemCombineVoCfgMgr mgr;
    EXPECT_TRUE(mgr.Init(R"([{"ID": 1, "ItemID": 5, "Items": [2, 3], "ItemNums": [1, 2]},
        {"ID": 2, "ItemID": 6, "Items": [2, 3], "ItemNums": [1]}])"));
    // The line is counted inside the JSON text: the second record stands on the text's second
    // line.
    EXPECT_THAT(log.Texts(), ElementsAre("[ERROR] Failed to init TabManager:BagItemCombineVoCfgMgr, bad record:key 2 "
                                         "has 2 Items but 1 ItemNums, line:2"));
    auto vo = mgr.GetConfig(1);
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->ItemID, 5);
    EXPECT_THAT(vo->Items, ElementsAre(2, 3));
    EXPECT_THAT(vo->ItemNums, ElementsAre(1, 2));
    EXPECT_EQ(mgr.GetConfig(2), nullptr);
}

// One lookup tried on both tips and answers. The texts member is pasted into a larger JSON text,
// so it has to be a complete object.
struct LangCase {
    const char* texts;  // the LangTxt object
    const char* lang;
    const char* expected;
};
// The lookup tries the asked language, then "en", then gives an empty text. With "en" present,
// "jp" gives "E"; with only "zh-cn" present, "jp" gives an empty text and not the Chinese one.
const LangCase kLangCases[] = {
    {R"({"en": "E", "zh-cn": "C"})", "zh-cn", "C"},
    {R"({"en": "E", "zh-cn": "C"})", "jp", "E"},
    {R"({"en": "E", "zh-cn": "C"})", "", "E"},
    {R"({"zh-cn": "C"})", "jp", ""},
    {R"({})", "en", ""},
};

TEST(TipAndAnswer, GetLangFallsBackToEnglishThenToAnEmptyText) {
    for (const LangCase& c : kLangCases) {
        SCOPED_TRACE(std::string(c.texts) + " / " + c.lang);
        TipVoCfgMgr tips;
        AnswerVoCfgMgr answers;
        ASSERT_TRUE(tips.Init(std::string(R"([{"LevelID": 1, "LangTxt": )") + c.texts + "}]"));
        ASSERT_TRUE(answers.Init(std::string(R"([{"LevelID": 1, "TipImg": "img", "LangTxt": )") + c.texts + "}]"));
        EXPECT_EQ(tips.GetConfig(1)->GetLang(c.lang), c.expected);
        // Answers are stored as groups by LevelID, so the single page is the front of group 1,
        // while a tip is found directly by its key.
        EXPECT_EQ(answers.GetGroup(1)->front()->GetLang(c.lang), c.expected);
    }
}

// A repeated LevelID is no error in this table: its records form one group. The record for level 4
// stands between pages of level 3 and does not split that group.
TEST(AnswerVoCfgMgr, LevelGetsItsPagesInTextOrder) {
    AnswerVoCfgMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"LevelID": 3, "TipImg": "a"}, {"LevelID": 4, "TipImg": "x"},
        {"LevelID": 3, "TipImg": "b"}, {"LevelID": 3, "TipImg": "c"}])"));
    std::vector<std::string> pages;
    for (const auto& p : *mgr.GetGroup(3)) pages.push_back(p->TipImg);
    EXPECT_THAT(pages, ElementsAre("a", "b", "c"));
}

// The ids compare as numbers, giving 4, 12, 30; compared as text, 12 would come before 4.
TEST(AchievementVoCfgMgr, ListIsSortedById) {
    AchievementVoCfgMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"ID": 30, "Path": "c"}, {"ID": 4, "Path": "a"}, {"ID": 12, "Path": "b"}])"));
    std::vector<int> ids;
    for (const auto& a : mgr.AchievementVoLists()) ids.push_back(a->ID);
    EXPECT_THAT(ids, ElementsAre(4, 12, 30));
    rt::test::LogCapture log;
    // The second load is refused and the three records from the first one remain.
    EXPECT_FALSE(mgr.Init(R"([{"ID": 1}])"));
    EXPECT_EQ(mgr.AchievementVoLists().size(), 3u);
}

TEST(UIConfig, TableHoldsTheNineUis) {
    UIConfig::Init();
    const GVUIVo* held = UIConfig::GetGVUIVo(BVUIConfig::GameUI);
    UIConfig::Init();  // a second fill rebuilds the same table and keeps held entries alive
    // The same address after a second Init means that callers may keep the raw pointer from
    // GetGVUIVo.
    EXPECT_EQ(held, UIConfig::GetGVUIVo(BVUIConfig::GameUI));
    EXPECT_EQ(held->Url, "GameUI");
    struct Row {
        int id;
        const char* url;
        int order;
        bool isLink;
    };
    const Row rows[] = {{1, "GameUI", 0, false},         {2, "BagPanel", 0, true},      {3, "GameWinPanel", 10, false},
                        {4, "GameLosePanel", 10, false}, {5, "BagItemPanel", 0, false}, {6, "AnswerPanel", 0, false},
                        {7, "SetUpPanel", 0, false},     {8, "TipPanel", 0, false},     {9, "GuidePanel", 20, false}};
    EXPECT_EQ(UIConfig::UIMaps().size(), 9u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        const GVUIVo* vo = UIConfig::GetGVUIVo(r.id);
        ASSERT_NE(vo, nullptr);
        EXPECT_EQ(vo->UIID, r.id);
        EXPECT_EQ(vo->Url, r.url);
        EXPECT_EQ(vo->Order, r.order);
        EXPECT_EQ(vo->IsLink, r.isLink);
    }
    EXPECT_EQ(BVUIConfig::GuidePanel, 9);
#ifdef NDEBUG
    // With NDEBUG an unknown id gives null, so callers in such builds can test for it.
    EXPECT_EQ(UIConfig::GetGVUIVo(10), nullptr);
#else
    // Without NDEBUG an unknown id ends the process instead. EXPECT_DEATH runs the call in a child
    // process and looks for "UI id" in its error output.
    EXPECT_DEATH((void)UIConfig::GetGVUIVo(10), "UI id");
#endif
}

// One text for BVConfig::Parse and its outcome. The errorPart is a piece of the message, compared
// only when ok is false.
struct ConfigCase {
    const char* text;
    bool ok;
    const char* errorPart;  // for broken texts
};
// The large numbers guard against narrowing: 4294967296 is 2^32 and would become 0 in a 32-bit
// int, and 4294967297 would become 1, a valid m_Type. 1e39 is finite as a double but lies beyond
// the float limit of about 3.4e38.
const ConfigCase kConfigCases[] = {
    {R"({"m_Type": 1, "m_OpenLevelNum": 5, "m_BVStageTransitionInterval": 9})", true, ""},
    {R"({})", true, ""},
    {R"({"m_Type": 2})", false, "key m_Type expects 0 (NextLevel) or 1 (FixedNum), got 2"},
    {R"({"m_Type": "FixedNum"})", false, "key m_Type expects 0 (NextLevel) or 1 (FixedNum), got string"},
    {R"({"m_OpenLevelNum": 2.5})", false, "key m_OpenLevelNum expects an integer from 0, got a float"},
    {R"({"m_OpenLevelNum": -1})", false, "key m_OpenLevelNum expects an integer from 0, got -1"},
    {R"({"m_OpenLevelNum": 4294967296})", false, "key m_OpenLevelNum expects an integer from 0, got 4294967296"},
    {R"({"m_Type": 4294967297})", false, "key m_Type expects 0 (NextLevel) or 1 (FixedNum), got 4294967297"},
    {R"({"m_BVStageTransitionInterval": 1e39})", false, "key m_BVStageTransitionInterval expects a finite number"},
    {R"({"m_BVStageTransitionInterval": "far"})", false, "key m_BVStageTransitionInterval expects a finite number"},
    {R"({"m_Typo": 1})", false, "unknown key m_Typo"},
    {R"([1])", false, "expects a JSON object, got array"},
    {R"({"m_Type": )", false, "invalid JSON: parse error at line 1"},
};

TEST(BVConfig, ParseReadsTheAssetAndNamesTheFileAndKeyOfAnError) {
    for (const ConfigCase& c : kConfigCases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto config = BVConfig::Parse(c.text, "some/BVConfig.json", error);
        EXPECT_EQ(config != nullptr, c.ok);
        if (!c.ok) {
            EXPECT_THAT(error, HasSubstr("BVConfig asset some/BVConfig.json: "));
            EXPECT_THAT(error, HasSubstr(c.errorPart));
        }
    }
    std::string error;
    // Reuses the first case by index, so the text with m_Type 1, 5 levels and interval 9 has to
    // stay at the top of kConfigCases.
    auto fixed = BVConfig::Parse(kConfigCases[0].text, "f", error);
    EXPECT_EQ(fixed->Type(), BVLevelAddType::FixedNum);
    EXPECT_EQ(fixed->OpenLevelNum(), 5);
    EXPECT_FLOAT_EQ(fixed->BVStageTransitionInterval(), 9.f);
    // Keys left out of the text keep their defaults: NextLevel, 3 levels and 8.55.
    auto empty = BVConfig::Parse("{}", "f", error);
    EXPECT_EQ(empty->Type(), BVLevelAddType::NextLevel);
    EXPECT_EQ(empty->OpenLevelNum(), 3);
    EXPECT_FLOAT_EQ(empty->BVStageTransitionInterval(), 8.55f);
}

TEST(BVConfig, AssetValidationRefusesEveryWrongShapeWithAMessage) {
    // An asset needs the kind, the type "BVConfig" and a fields object. The last text has all
    // three, and fails only because the value inside the fields is refused, so the wrapper and its
    // contents are both checked.
    const char* const broken[] = {
        "",
        "[]",
        R"({"kind": 5, "type": "BVConfig", "fields": {}})",
        R"({"kind": "asset", "type": ["BVConfig"], "fields": {}})",
        R"({"kind": "asset", "type": "BVConfig"})",
        R"({"kind": "asset", "type": "Other", "fields": {}})",
        R"({"kind": "asset", "type": "BVConfig", "fields": {"m_Type": 3}})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(BVValidateConfigAsset(text, error));
        EXPECT_THAT(error, HasSubstr("BVConfig"));
    }
    std::string error;
    EXPECT_TRUE(BVValidateConfigAsset(R"({"kind": "asset", "type": "BVConfig", "fields": {"m_Type": 1}})", error)) << error;
}

// Content root in a scratch folder, restored afterwards.
class ScratchContent : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, so TearDown can put it back. The folder carries
    // the test's name and is cleared first, since a run that was cut short may have left files in
    // it. Dropping the config makes the next SP() read from this root.
    void SetUp() override {
        m_previous = rt::Resources::ContentRoot();
        m_root = std::filesystem::temp_directory_path() /
                 ("bv_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Resources");
        rt::Resources::SetContentRoot(m_root);
        BVConfig::ResetForTests();
    }
    // The config and the root are restored before the folder goes, so nothing still points into it
    // when it is deleted.
    void TearDown() override {
        BVConfig::ResetForTests();
        rt::Resources::SetContentRoot(m_previous);
        std::filesystem::remove_all(m_root);
    }
    // Overwrites an earlier asset of the same name. The temporary stream closes with the
    // statement, so a read that follows finds the whole text.
    void Write(const std::string& name, std::string_view text) { std::ofstream(m_root / "Resources" / name) << text; }
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};

TEST_F(ScratchContent, ConfigComesFromTheAssetOnFirstRead) {
    Write("BVConfig.json", R"({"kind": "asset", "type": "BVConfig", "fields": {"m_Type": 1, "m_OpenLevelNum": 5}})");
    BVRegisterDataLoaders();
    BVConfig* config = BVConfig::SP();
    EXPECT_EQ(config, BVConfig::SP());
    EXPECT_EQ(config->Type(), BVLevelAddType::FixedNum);
    EXPECT_EQ(config->OpenLevelNum(), 5);
    // The asset does not name the interval, so it keeps the default.
    EXPECT_FLOAT_EQ(config->BVStageTransitionInterval(), 8.55f);
    Write("BVConfig.json", R"({"kind": "asset", "type": "BVConfig", "fields": {"m_OpenLevelNum": 7}})");
    EXPECT_EQ(BVConfig::SP()->OpenLevelNum(), 5);  // kept for the run
}

TEST_F(ScratchContent, BrokenOrMissingAssetLogsAndGivesDefaults) {
    {
        Write("BVConfig.json", R"({"kind": "asset", "type": "BVConfig", "fields": {"m_Type": 1, "m_OpenLevelNum": "five"}})");
        rt::test::LogCapture log;
        BVConfig* config = BVConfig::SP();
        // One bad field refuses the whole asset: m_Type 1 was valid in itself, yet the type falls
        // back to NextLevel along with the level count.
        EXPECT_EQ(config->Type(), BVLevelAddType::NextLevel);
        EXPECT_EQ(config->OpenLevelNum(), 3);
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_THAT(log.Texts()[0], HasSubstr("Resources/BVConfig.json"));
        EXPECT_THAT(log.Texts()[0], HasSubstr("m_OpenLevelNum"));
    }
    BVConfig::ResetForTests();
    // Resetting the config is not enough: the resource cache could still serve the text of the
    // file that is deleted next.
    rt::Resources::ClearCache();
    std::filesystem::remove(m_root / "Resources" / "BVConfig.json");
    rt::test::LogCapture log;
    EXPECT_EQ(BVConfig::SP()->OpenLevelNum(), 3);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_THAT(log.Texts()[0], HasSubstr("Resources/BVConfig.json: (asset): -: no such asset"));
}

// The scratch root has no Configs folder, so each table reports one error. The managers stay
// usable, and lookups in them give null.
TEST_F(ScratchContent, MissingTableTextsLeaveEmptyTables) {
    rt::test::LogCapture log;
    BVInitConfigTables();
    EXPECT_EQ(log.Texts("[ERROR]").size(), BVConfigTables().size());
    // The first error belongs to the bag item table because that table is loaded first.
    EXPECT_EQ(log.Texts("[ERROR]")[0], "[ERROR] Failed to init TabManager:BagItemVoCfgMgr, text is null");
    EXPECT_EQ(LevelVoCfgMgr::SP()->GetConfig("1"), nullptr);
    EXPECT_EQ(BagItemCombineVoCfgMgr::SP()->GetConfig(1), nullptr);
    LevelVoCfgMgr::ResetForTests();
    BagItemVoCfgMgr::ResetForTests();
    TipVoCfgMgr::ResetForTests();
    AnswerVoCfgMgr::ResetForTests();
    AchievementVoCfgMgr::ResetForTests();
    BagItemCombineVoCfgMgr::ResetForTests();
}

TEST(ConfigTables, LoadingOrderEndsWithTheCombinationTable) {
    std::vector<std::string> paths;
    for (const auto& t : BVConfigTables()) paths.emplace_back(t.ResourcePath);
    // The whole sequence is compared, so adding, removing or moving a table also needs a change
    // here.
    EXPECT_THAT(paths, ElementsAre("Configs/BagItemCfg", "Configs/LevelCfg", "Configs/TipCfg", "Configs/AnswerCfg",
                                   "Configs/AchievementCfg", "Configs/BagItemCombineCfg"));
}

// What the content validator sees: one message per problem after those already gathered, and the
// live tables left alone.
TEST(ConfigTables, ValidationAppendsAMessagePerProblemAndLeavesTheLiveTablesAlone) {
    const std::string kRecipes = R"([
  {"ID": 1, "ItemID": 1004, "Items": [1002, 1003], "ItemNums": [1]},
  {"ID": 2, "ItemID": 1005, "Items": [1002], "ItemNums": [1]},
  {"ID": 2, "ItemID": 1006, "Items": [], "ItemNums": []}
])";
    // An empty messages list means that the text must pass.
    struct Case {
        const char* path;
        std::string text;
        std::vector<std::string> messages;
    };
    // A path is accepted with or without the .json ending. In the level case the number 1 stands
    // at column 9 of the text, and the reported column 10 is the one just after it.
    const Case cases[] = {
        {"Configs/BagItemCombineCfg", R"([{"ID": 1, "ItemID": 1004, "Items": [1002], "ItemNums": [1]}])", {}},
        {"Configs/LevelCfg.json", R"([{"ID": "1", "Path": "Level1"}])", {}},
        {"Configs/BagItemCombineCfg",
         kRecipes,
         {"[ERROR] Failed to init TabManager:BagItemCombineVoCfgMgr, bad record:key 1 has 2 Items but 1 ItemNums, line:2",
          "[ERROR] Failed to init TabManager:BagItemCombineVoCfgMgr, multi key:2, line:4"}},
        {"Configs/LevelCfg",
         R"([{"ID": 1}])",
         {"[ERROR] Failed to init TabManager:LevelVoCfgMgr, member ID expects a string, got an integer, line:1, column:10"}},
        {"Configs/ChannelDefualtCfg", "[]", {"\"Configs/ChannelDefualtCfg\" is not a game config table"}},
    };
    // Puts a known record into the live table, so that a validation which loaded into it by
    // mistake would be noticed below.
    ASSERT_TRUE(LevelVoCfgMgr::SP()->Init(R"([{"ID": "7"}])"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The list starts with an entry to prove that validation appends to it and does not clear
        // it.
        std::vector<std::string> errors{"earlier problem"};
        rt::test::LogCapture log;
        EXPECT_EQ(BVValidateConfigTable(c.path, c.text, errors), c.messages.empty());
        std::vector<std::string> expected{"earlier problem"};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(errors, expected);
        // Problems go into the errors list alone; nothing reaches the log.
        EXPECT_TRUE(log.Texts().empty());
    }
    EXPECT_THAT(Ids(LevelVoCfgMgr::SP()->LevelVoLists()), ElementsAre("7"));
    EXPECT_TRUE(BagItemCombineVoCfgMgr::SP()->ItemTable().empty());
    LevelVoCfgMgr::ResetForTests();
    BagItemCombineVoCfgMgr::ResetForTests();

    std::string joined;
    EXPECT_FALSE(BVValidateConfigText("Configs/BagItemCombineCfg", kRecipes, joined));
    // The text variant joins the messages with line breaks, so the second message follows directly
    // on the end of the first.
    EXPECT_THAT(joined, HasSubstr("ItemNums, line:2\n[ERROR]"));
}

// The shipped texts: each loads without a diagnostic and their references hold together.
TEST(ShippedContent, EveryConfigTextLoadsWithoutAnErrorLine) {
    const auto configs = rt::Resources::ResourcesRoot() / "Configs";
    ASSERT_TRUE(std::filesystem::is_directory(configs)) << configs;
    // Counts the files that belong to a known table. At the end the count must equal the number of
    // tables, so a table whose file is absent from the folder fails the test, although the loop
    // itself never visits it.
    int validated = 0;
    for (const auto& entry : std::filesystem::directory_iterator(configs)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "Configs/" + entry.path().stem().string();
        bool known = false;
        for (const auto& t : BVConfigTables()) known = known || t.ResourcePath == path;
        if (!known) continue;  // tables of other parts (store channels) are checked by their owners
        auto text = rt::Resources::LoadText(path);
        ASSERT_TRUE(text) << path;
        std::vector<std::string> errors;
        EXPECT_TRUE(BVValidateConfigTable(path, *text, errors)) << path << ": " << ::testing::PrintToString(errors);
        ++validated;
    }
    EXPECT_EQ(validated, static_cast<int>(BVConfigTables().size()));

    auto asset = rt::Resources::LoadText("BVConfig");
    ASSERT_TRUE(asset);
    std::string error;
    EXPECT_TRUE(BVValidateConfigAsset(*asset, error)) << error;

    rt::test::LogCapture log;
    // Fills the shared managers; the cross-checks below read from them and need each table loaded.
    BVInitConfigTables();
    // The message after << is evaluated only when the expectation fails, which means the list has
    // an element and front() is valid.
    EXPECT_TRUE(log.Texts("[ERROR]").empty()) << log.Texts("[ERROR]").front();

    const auto& levels = LevelVoCfgMgr::SP()->LevelVoLists();
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        SCOPED_TRACE(level->ID);
        // A level finds both its tip and its answer pages through AnswerID, although those tables
        // call their key LevelID.
        EXPECT_NE(TipVoCfgMgr::SP()->GetConfig(level->AnswerID), nullptr);
        EXPECT_NE(AnswerVoCfgMgr::SP()->GetGroup(level->AnswerID), nullptr);
        if (!level->NextID.empty()) {
            EXPECT_TRUE(LevelVoCfgMgr::SP()->Has(level->NextID));
        }
    }
    // The list is sorted by Order, so this asks that the level with the highest Order ends the
    // chain.
    EXPECT_TRUE(levels.back()->NextID.empty());
    for (const auto& [id, item] : BagItemVoCfgMgr::SP()->ItemTable()) {
        if (item->IsCanCombine) {
            // CombineItemID is the key of a recipe, not of an item, and it has to resolve only for
            // items marked as combinable.
            EXPECT_TRUE(BagItemCombineVoCfgMgr::SP()->Has(item->CombineItemID)) << id;
        }
    }
    for (const auto& [id, recipe] : BagItemCombineVoCfgMgr::SP()->ItemTable()) {
        // Both sides of a recipe, its ItemID and each entry of Items, must exist in the item
        // table.
        EXPECT_TRUE(BagItemVoCfgMgr::SP()->Has(recipe->ItemID)) << id;
        for (int ingredient : recipe->Items) EXPECT_TRUE(BagItemVoCfgMgr::SP()->Has(ingredient)) << id;
    }
    for (const auto& [id, tip] : TipVoCfgMgr::SP()->ItemTable()) {
        // GetLang falls back to English, so a missing translation passes as long as an English
        // text exists. The check fails when the text finally chosen is empty.
        for (const char* lang : {"en", "zh-cn", "zh-hk", "jp", "ko"}) EXPECT_FALSE(tip->GetLang(lang).empty()) << id << lang;
    }
    EXPECT_FALSE(AchievementVoCfgMgr::SP()->AchievementVoLists().empty());

    // These managers live as long as the process, and a filled one refuses another Init, so the
    // shipped records must not be left behind for a later test.
    LevelVoCfgMgr::ResetForTests();
    BagItemVoCfgMgr::ResetForTests();
    TipVoCfgMgr::ResetForTests();
    AnswerVoCfgMgr::ResetForTests();
    AchievementVoCfgMgr::ResetForTests();
    BagItemCombineVoCfgMgr::ResetForTests();
}

}  // namespace
