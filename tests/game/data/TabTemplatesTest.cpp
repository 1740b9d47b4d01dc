// The four table templates, on small test records.

#include "game/data/CCfg1GroupMgrTemplate.h"
#include "game/data/CCfg1KeyMgrTemplate.h"
#include "game/data/CCfg2KeyMgrTemplate.h"
#include "game/data/CCfgListMgrTemplate.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Score, Weight and the absent optional Nums start at values other than zero or an empty array, so
// a test can tell a member missing from the JSON from one written as 0 or [].
class TestVo : public ITabItemWith1Key<int> {
public:
    int ID = 0;
    int Score = -1;
    std::string Name;
    bool Flag = false;
    float Weight = 0.5f;
    std::optional<std::vector<int>> Nums;
    std::vector<std::string> Tags;
    BVTabLangMap Texts;

    const int& GetKey1() const override { return ID; }
    static BVTabFieldList<TestVo> TabFields() {
        // Built once on the first call and alive until the program ends, so the returned list can
        // refer to the array without copying it. The text before each member pointer is the JSON
        // name, matched by the member names in the texts below.
        static const BVTabField<TestVo> fields[] = {
            {"ID", &TestVo::ID},         {"Score", &TestVo::Score}, {"Name", &TestVo::Name}, {"Flag", &TestVo::Flag},
            {"Weight", &TestVo::Weight}, {"Nums", &TestVo::Nums},   {"Tags", &TestVo::Tags}, {"Texts", &TestVo::Texts},
        };
        return fields;
    }
};

// The class passes itself as the first template argument, which lets the shared template reach the
// ManagerName of the concrete manager.
class OneKeyMgr : public CCfg1KeyMgrTemplate<OneKeyMgr, int, TestVo> {
public:
    // Printed after "TabManager:" in each diagnostic, so the expected log lines below depend on
    // this exact spelling.
    static constexpr std::string_view ManagerName = "OneKeyMgr";
};
// Same key and record types as OneKeyMgr, but a repeated key adds to a group here instead of being
// dropped.
class GroupMgr : public CCfg1GroupMgrTemplate<GroupMgr, int, TestVo> {
public:
    static constexpr std::string_view ManagerName = "GroupMgr";
};
// Takes no key type: records are reached by position, and ID is an ordinary field that may repeat.
class ListMgr : public CCfgListMgrTemplate<ListMgr, TestVo> {
public:
    static constexpr std::string_view ManagerName = "ListMgr";
};

// Keyed by text, which makes the table sort character by character and puts keys taken from the
// JSON into diagnostics.
class NamedVo : public ITabItemWith1Key<std::string> {
public:
    std::string Key;
    int V = 0;
    const std::string& GetKey1() const override { return Key; }
    static BVTabFieldList<NamedVo> TabFields() {
        static const BVTabField<NamedVo> fields[] = {{"Key", &NamedVo::Key}, {"V", &NamedVo::V}};
        return fields;
    }
};
class NamedMgr : public CCfg1KeyMgrTemplate<NamedMgr, std::string, NamedVo> {
public:
    static constexpr std::string_view ManagerName = "NamedMgr";
};

// Neither A nor B has to be unique alone; only the pair identifies a record.
class PairVo : public ITabItemWith2Key<std::string, int> {
public:
    std::string A;
    int B = 0;
    int V = 0;
    const std::string& GetKey1() const override { return A; }
    const int& GetKey2() const override { return B; }
    static BVTabFieldList<PairVo> TabFields() {
        static const BVTabField<PairVo> fields[] = {{"A", &PairVo::A}, {"B", &PairVo::B}, {"V", &PairVo::V}};
        return fields;
    }
};
class PairMgr : public CCfg2KeyMgrTemplate<PairMgr, std::string, int, PairVo> {
public:
    static constexpr std::string_view ManagerName = "PairMgr";
};

// A record that refuses itself when its fields contradict each other.
class CheckedVo : public ITabItemWith1Key<int> {
public:
    int ID = 0;
    int Min = 0;
    int Max = 0;
    const int& GetKey1() const override { return ID; }
    // Fills why only on refusal, and the loader prints it after "bad record:". Equal bounds pass,
    // so a record that names neither Min nor Max is accepted as 0 <= 0.
    bool TabCheck(std::string& why) const {
        if (Min <= Max) return true;
        why = "Min above Max";
        return false;
    }
    static BVTabFieldList<CheckedVo> TabFields() {
        static const BVTabField<CheckedVo> fields[] = {
            {"ID", &CheckedVo::ID}, {"Min", &CheckedVo::Min}, {"Max", &CheckedVo::Max}};
        return fields;
    }
};
class CheckedMgr : public CCfg1KeyMgrTemplate<CheckedMgr, int, CheckedVo> {
public:
    static constexpr std::string_view ManagerName = "CheckedMgr";
};

// Two records with different keys. It serves as a first load and as the good text tried after a
// broken or empty one.
constexpr std::string_view kGood = R"([{"ID": 1, "Name": "one"}, {"ID": 2, "Name": "two"}])";

TEST(TabOneKey, LoadsRecordsAndAnswersLookupsWithTheStoredRecord) {
    rt::test::LogCapture log;
    OneKeyMgr mgr;
    ASSERT_TRUE(mgr.Init(kGood));
    EXPECT_TRUE(log.Texts().empty());
    ASSERT_EQ(mgr.ItemTable().size(), 2u);
    auto one = mgr.GetConfig(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Name, "one");
    // Addresses are compared, not contents: GetConfig, the index operator and the table itself
    // must all hand out the one stored record.
    EXPECT_EQ(one.get(), mgr.GetConfig(1).get());
    EXPECT_EQ(one.get(), mgr[1].get());
    EXPECT_EQ(one.get(), mgr.ItemTable().at(1).get());
    EXPECT_TRUE(mgr.Has(2));
    EXPECT_FALSE(mgr.Has(3));
    EXPECT_EQ(mgr.GetConfig(3), nullptr);
    EXPECT_EQ(mgr[3], nullptr);

    // A record travels as an event argument and is recognised there.
    rt::Value arg(one);
    EXPECT_TRUE(arg.Is<TestVo>());
    EXPECT_TRUE(arg.Is<ITabItem>());
    // The value carries the same object, so a listener reads the stored record and not a copy.
    EXPECT_EQ(arg.As<TestVo>(), one.get());
}

TEST(TabOneKey, AbsentMembersKeepConstructorValuesAndUnknownMembersAreSkipped) {
    OneKeyMgr mgr;
    // The unknown members hold nested arrays, objects and a null. The reader has to pass over each
    // whole value, however deep, and still find the next member, otherwise the record would not
    // load.
    ASSERT_TRUE(mgr.Init(R"([{"ID": 4, "Extra": {"deep": [1, {"x": [[]]}], "n": null}, "More": [true]}])"));
    auto vo = mgr.GetConfig(4);
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->Score, -1);
    EXPECT_EQ(vo->Name, "");
    EXPECT_FALSE(vo->Flag);
    EXPECT_FLOAT_EQ(vo->Weight, 0.5f);
    EXPECT_FALSE(vo->Nums.has_value());
    EXPECT_TRUE(vo->Tags.empty());
    EXPECT_TRUE(vo->Texts.empty());
}

TEST(TabOneKey, ReadsEveryValueForm) {
    OneKeyMgr mgr;
    // Covers the edges of what is accepted: a negative key, the largest 32-bit integer for Score,
    // a whole number for the float Weight, and null for text, arrays and the map. Null is not
    // accepted everywhere: kBadTexts lists it as an error for the integer ID and inside Tags.
    ASSERT_TRUE(mgr.Init(R"([
        {"ID": -3, "Score": 2147483647, "Name": "n", "Flag": true, "Weight": 2, "Nums": [1, -2],
         "Tags": ["a", "b"], "Texts": {"en": "hello", "jp": "konnichiwa"}},
        {"ID": 5, "Name": null, "Nums": null, "Tags": null, "Texts": null, "Weight": 1.25},
        {"ID": 6, "Nums": []}
    ])"));
    auto a = mgr.GetConfig(-3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Score, 2147483647);
    EXPECT_EQ(a->Name, "n");
    EXPECT_TRUE(a->Flag);
    EXPECT_FLOAT_EQ(a->Weight, 2.f);
    EXPECT_THAT(*a->Nums, ElementsAre(1, -2));
    EXPECT_THAT(a->Tags, ElementsAre("a", "b"));
    EXPECT_EQ(a->Texts.at("jp"), "konnichiwa");
    auto b = mgr.GetConfig(5);
    EXPECT_EQ(b->Name, "");
    EXPECT_FALSE(b->Nums.has_value());  // null leaves an optional array absent
    EXPECT_FLOAT_EQ(b->Weight, 1.25f);
    auto c = mgr.GetConfig(6);
    ASSERT_TRUE(c->Nums.has_value());  // an empty array is present
    EXPECT_TRUE(c->Nums->empty());
}

TEST(TabOneKey, RepeatedKeyKeepsTheFirstRecordAndGoesOn) {
    rt::test::LogCapture log;
    OneKeyMgr mgr;
    EXPECT_TRUE(
        mgr.Init("[\n{\"ID\": 7, \"Name\": \"first\"},\n{\"ID\": 8},\n{\"ID\": 7, \"Name\": \"second\"},\n{\"ID\": 9}\n]"));
    EXPECT_THAT(log.Texts(), ElementsAre("[ERROR] Failed to init TabManager:OneKeyMgr, multi key:7, line:4"));
    EXPECT_EQ(mgr.GetConfig(7)->Name, "first");
    EXPECT_TRUE(mgr.Has(9));
    EXPECT_EQ(mgr.ItemTable().size(), 3u);
}

TEST(TabOneKey, AbsentTextAndSecondInitAreRefusedWithoutTouchingTheTable) {
    rt::test::LogCapture log;
    OneKeyMgr mgr;
    // An absent text is a different case from an empty one, which is reported as invalid JSON in
    // kBadTexts.
    EXPECT_FALSE(mgr.Init(std::nullopt));
    EXPECT_TRUE(mgr.ItemTable().empty());
    ASSERT_TRUE(mgr.Init(kGood));
    auto before = mgr.GetConfig(1);
    EXPECT_FALSE(mgr.Init(R"([{"ID": 3}])"));
    // Reported as a null text even though the table is already loaded, so the check for absent
    // text comes before the check for a second load.
    EXPECT_FALSE(mgr.Init(std::nullopt));
    EXPECT_THAT(log.Texts(), ElementsAre("[ERROR] Failed to init TabManager:OneKeyMgr, text is null",
                                         "[ERROR] Failed to init TabManager:OneKeyMgr, already inited",
                                         "[ERROR] Failed to init TabManager:OneKeyMgr, text is null"));
    EXPECT_EQ(mgr.ItemTable().size(), 2u);
    EXPECT_FALSE(mgr.Has(3));
    // Compares the shared pointers: the refused calls must leave the very same record in place,
    // not an equal one loaded again.
    EXPECT_EQ(mgr.GetConfig(1), before);
}

TEST(TabOneKey, EmptyArrayLoadsNothingAndLeavesTheTableOpen) {
    rt::test::LogCapture log;
    OneKeyMgr mgr;
    // Success with no records does not close the table. The next Init is accepted, whereas after a
    // load that stored records it would be refused as "already inited".
    EXPECT_TRUE(mgr.Init(" [ ] "));
    EXPECT_TRUE(mgr.ItemTable().empty());
    EXPECT_TRUE(mgr.Init(kGood));
    EXPECT_EQ(mgr.ItemTable().size(), 2u);
    EXPECT_TRUE(log.Texts().empty());
}

// Every broken text: one diagnostic saying what and where, false, an empty table, and a later
// good text still loads.
struct BadText {
    // Also used as the trace label, so a failing row shows which text it came from.
    const char* text;
    const char* diagnostic;  // the whole line after "[ERROR] Failed to init TabManager:OneKeyMgr, "
};
// The position is the last character read when the value was recognised. A string ends on its
// closing quote, true on its last letter, and an array is known at its opening bracket. A number
// has ended only once the next character is seen: in [{"ID": 3000000000}] the digits take columns
// 9 to 18 and the report says 19. At the end of the input there is no next character, so a lone 7
// is reported at column 1.
const BadText kBadTexts[] = {
    {R"({"ID": 1})", "text is not a JSON array of objects, line:1, column:1"},
    {R"(7)", "text is not a JSON array of objects, line:1, column:1"},
    {R"("x")", "text is not a JSON array of objects, line:1, column:3"},
    {"[{\"ID\": 1},\n 5]", "record is not a JSON object, line:2, column:3"},
    {"[[]]", "record is not a JSON object, line:1, column:2"},
    {"[{\"ID\": 1},\n {\"ID\": 1.5}]", "member ID expects an integer, got a float, line:2, column:12"},
    {R"([{"ID": "1"}])", "member ID expects an integer, got a string, line:1, column:11"},
    {R"([{"ID": 3000000000}])", "member ID is out of the integer range, line:1, column:19"},
    {R"([{"ID": -3000000000}])", "member ID is out of the integer range, line:1, column:20"},
    {R"([{"ID": 18446744073709551615}])", "member ID is out of the integer range, line:1, column:29"},
    {R"([{"ID": true}])", "member ID expects an integer, got a boolean, line:1, column:12"},
    {R"([{"ID": null}])", "member ID expects an integer, got null, line:1, column:12"},
    {R"([{"Flag": 1}])", "member Flag expects a boolean, got an integer, line:1, column:12"},
    {R"([{"Name": 3}])", "member Name expects a string, got an integer, line:1, column:12"},
    {R"([{"Name": ["a"]}])", "member Name expects a string, got an array, line:1, column:11"},
    {R"([{"Weight": "heavy"}])", "member Weight expects a number, got a string, line:1, column:19"},
    {R"([{"Weight": 1e300}])", "member Weight is out of the float range, line:1, column:18"},
    {R"([{"Nums": {}}])", "member Nums expects an array, got an object, line:1, column:11"},
    {R"([{"Nums": 4}])", "member Nums expects an array, got an integer, line:1, column:12"},
    {R"([{"Nums": [1, "x"]}])", "member Nums[1] expects an integer, got a string, line:1, column:17"},
    {R"([{"Nums": [1, 2.5]}])", "member Nums[1] expects an integer, got a float, line:1, column:18"},
    {R"([{"Nums": [[1]]}])", "member Nums[0] expects an integer, got an array, line:1, column:12"},
    {R"([{"Tags": ["a", null]}])", "member Tags[1] expects a string, got null, line:1, column:20"},
    {R"([{"Texts": {"en": 1}}])", "member Texts.en expects a string, got an integer, line:1, column:20"},
    {R"([{"Texts": {"en": {}}}])", "member Texts.en expects a string, got an object, line:1, column:19"},
    {R"([{"Texts": ["en"]}])", "member Texts expects an object of strings, got an array, line:1, column:12"},
    {"[{\"ID\": 1,}]",
     "invalid JSON: parse error at line 1, column 11: syntax error while parsing object key - "
     "unexpected '}'; expected string literal"},
    {"",
     "invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
     "input; expected '[', '{', or a literal"},
    {"[{\"ID\": 1}] x",
     "invalid JSON: parse error at line 1, column 13: syntax error while parsing value - "
     "invalid literal; last read: '1}] x'; expected end of input"},
};

TEST(TabOneKey, BrokenTextIsOneDiagnosticAndLeavesTheTableEmptyAndOpen) {
    for (const BadText& bad : kBadTexts) {
        SCOPED_TRACE(bad.text);
        rt::test::LogCapture log;
        OneKeyMgr mgr;
        EXPECT_FALSE(mgr.Init(bad.text));
        // ElementsAre with one element also fails on a second line, so an error must not be
        // followed by further reports.
        EXPECT_THAT(log.Texts(), ElementsAre(std::string("[ERROR] Failed to init TabManager:OneKeyMgr, ") + bad.diagnostic));
        // Some rows begin with a good record, such as {"ID": 1} before a stray 5. It must not stay
        // either: a text that is malformed or has a wrong type loads nothing, unlike a repeated
        // key.
        EXPECT_TRUE(mgr.ItemTable().empty());
        // Uses the same manager that has just failed, to show that a failed load does not count as
        // loaded.
        EXPECT_TRUE(mgr.Init(kGood));
        EXPECT_EQ(mgr.ItemTable().size(), 2u);

        std::string error;
        EXPECT_FALSE(OneKeyMgr::Validate(bad.text, error));
        // Validate must give exactly the line that Init logged, prefix included. The first
        // captured entry is the one from the failed Init above.
        EXPECT_EQ(error, log.Texts().front());
    }
}

TEST(TabOneKey, TextKeysSortAsTextAndAreLookedUpByView) {
    NamedMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"Key": "9", "V": 1}, {"Key": "10", "V": 2}, {"Key": "2", "V": 3}])"));
    std::vector<std::string> order;
    for (const auto& [k, vo] : mgr.ItemTable()) order.push_back(k);
    // Text order compares the first characters, so "10" comes before "2" although 10 is the larger
    // number. Neither this nor the order of the JSON text is numeric order.
    EXPECT_THAT(order, ElementsAre("10", "2", "9"));
    std::string_view key = "10";
    ASSERT_NE(mgr.GetConfig(key), nullptr);
    EXPECT_EQ(mgr.GetConfig(key)->V, 2);
    // "1" is the beginning of "10" but not a key itself: lookups match the whole text.
    EXPECT_EQ(mgr["1"], nullptr);
}

// Keys come from the text: a line break inside one must not split the diagnostic.
TEST(TabOneKey, DiagnosticStaysOneLineWhateverTheKeyHolds) {
    rt::test::LogCapture log;
    NamedMgr mgr;
    // The raw string leaves the escapes to the JSON parser, which turns them into a real line feed
    // and control character in the key. The diagnostic has to write them as escapes again, so the
    // expected raw strings hold a backslash and a letter.
    EXPECT_TRUE(mgr.Init(R"([{"Key": "a\nb\u0001"}, {"Key": "a\nb\u0001"}])"));
    EXPECT_FALSE(OneKeyMgr().Init(R"([{"Texts": {"line\r\nbreak": 1}}])"));
    EXPECT_THAT(log.Texts(),
                ElementsAre(R"([ERROR] Failed to init TabManager:NamedMgr, multi key:a\nb\u0001, line:1)",
                            R"([ERROR] Failed to init TabManager:OneKeyMgr, member Texts.line\r\nbreak expects a string, )"
                            R"(got an integer, line:1, column:31)"));
    // The content validator joins its messages with line breaks: one problem, one line.
    std::vector<std::string> errors;
    // This overload appends to a list. It returns false for a repeated key, where Init above
    // returned true for the same kind of text.
    EXPECT_FALSE(NamedMgr::Validate(R"([{"Key": "x\ny"}, {"Key": "x\ny"}])", errors));
    EXPECT_THAT(errors, ElementsAre(R"([ERROR] Failed to init TabManager:NamedMgr, multi key:x\ny, line:1)"));
}

TEST(TabOneKey, ValidateStoresNothingAndFlagsDroppedRecords) {
    rt::test::LogCapture log;
    std::string error;
    EXPECT_TRUE(OneKeyMgr::Validate(kGood, error));
    EXPECT_EQ(error, "");
    // Validate is stricter than Init: a dropped record makes it return false, although the text
    // would load with one record.
    EXPECT_FALSE(OneKeyMgr::Validate(R"([{"ID": 1}, {"ID": 1}])", error));
    EXPECT_EQ(error, "[ERROR] Failed to init TabManager:OneKeyMgr, multi key:1, line:1");
    // A default view has no characters and a null data pointer. The check rules out only a success
    // with an empty message; it does not fix which message comes back.
    EXPECT_FALSE(OneKeyMgr::Validate(std::string_view(), error) && error.empty());
    // Findings go to the caller through error and not to the log.
    EXPECT_TRUE(log.Texts().empty());
    // Validate is static and must not have filled the shared manager on the way. Reading SP()
    // creates that manager, so it is reset right after.
    EXPECT_TRUE(OneKeyMgr::SP()->ItemTable().empty());
    OneKeyMgr::ResetForTests();
}

TEST(TabOneKey, RecordRefusedByItsOwnCheckIsDroppedAndLoadingGoesOn) {
    rt::test::LogCapture log;
    CheckedMgr mgr;
    EXPECT_TRUE(mgr.Init("[{\"ID\": 1, \"Min\": 1, \"Max\": 2},\n{\"ID\": 2, \"Min\": 3, \"Max\": 2},\n{\"ID\": 3}]"));
    EXPECT_THAT(log.Texts(), ElementsAre("[ERROR] Failed to init TabManager:CheckedMgr, bad record:Min above Max, line:2"));
    EXPECT_TRUE(mgr.Has(1));
    EXPECT_FALSE(mgr.Has(2));
    EXPECT_TRUE(mgr.Has(3));
}

TEST(TabOneKey, SingletonIsCreatedOnFirstReadAndResetForTests) {
    OneKeyMgr* sp = OneKeyMgr::SP();
    EXPECT_EQ(sp, OneKeyMgr::SP());
    ASSERT_TRUE(sp->Init(kGood));
    // The pointer in sp is not used after this point. SP() is asked again and must give a manager
    // with an empty table.
    OneKeyMgr::ResetForTests();
    EXPECT_TRUE(OneKeyMgr::SP()->ItemTable().empty());
    // The line above created the shared manager anew, so it is dropped again and later tests start
    // without it.
    OneKeyMgr::ResetForTests();
}

TEST(TabGroup, GroupKeepsTextOrderOfFarApartRecords) {
    rt::test::LogCapture log;
    GroupMgr mgr;
    // Key 7 stands at the first, fifth and ninth place with other keys between, so a group has to
    // collect records from the whole text and not just from neighbours. Key 1 occurs twice, and 6
    // is left out for the failed lookup.
    ASSERT_TRUE(mgr.Init(R"([
        {"ID": 7, "Name": "a"}, {"ID": 1}, {"ID": 2}, {"ID": 3},
        {"ID": 7, "Name": "b"}, {"ID": 4}, {"ID": 5}, {"ID": 1},
        {"ID": 7, "Name": "c"}
    ])"));
    EXPECT_TRUE(log.Texts().empty());  // repeated keys are what a group table is for
    const auto* group = mgr.GetGroup(7);
    ASSERT_NE(group, nullptr);
    std::vector<std::string> names;
    for (const auto& vo : *group) names.push_back(vo->Name);
    EXPECT_THAT(names, ElementsAre("a", "b", "c"));
    EXPECT_EQ(mgr[1]->size(), 2u);
    EXPECT_EQ(mgr.GetGroup(6), nullptr);
    // Both ways into the group must reach the same first record.
    EXPECT_EQ(mgr.GetGroup(7)->front().get(), (*mgr[7])[0].get());
    // The key 9 is new, but the table already holds records, so the second load is refused.
    EXPECT_FALSE(mgr.Init(R"([{"ID": 9}])"));
}

TEST(TabTwoKey, RepeatedPairStopsTheLoadKeepingTheRecordsBefore) {
    rt::test::LogCapture log;
    PairMgr mgr;
    EXPECT_FALSE(mgr.Init(R"([
        {"A": "a", "B": 1, "V": 1},
        {"A": "a", "B": 2, "V": 2},
        {"A": "b", "B": 1, "V": 3},
        {"A": "b", "B": 2, "V": 4},
        {"A": "a", "B": 2, "V": 5},
        {"A": "c", "B": 1, "V": 6}
    ])"));
    EXPECT_THAT(log.Texts(), ElementsAre("[ERROR] Failed to init TabManager:PairMgr, multi key1:a, key2:2, line:6"));
    EXPECT_EQ(mgr.GetConfig("a", 2)->V, 2);  // the first of the pair stays
    EXPECT_EQ(mgr.GetConfig("b", 2)->V, 4);
    EXPECT_EQ(mgr.GetGroup("c"), nullptr);  // nothing after the repeat is loaded
    // The table counts first keys, not records: four records are stored under a and b.
    EXPECT_EQ(mgr.ItemTable().size(), 2u);
    // The partial table counts as loaded.
    EXPECT_FALSE(mgr.Init(R"([{"A": "c", "B": 1}])"));
    EXPECT_EQ(log.Texts().back(), "[ERROR] Failed to init TabManager:PairMgr, already inited");
}

TEST(TabTwoKey, LookupsByOneAndBothKeys) {
    PairMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"A": "x", "B": 2, "V": 1}, {"A": "x", "B": 1, "V": 2}, {"A": "y", "B": 1, "V": 3}])"));
    const auto* group = mgr.GetGroup("x");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    // The text gives key2 2 before 1, but the inner table is sorted, so the first entry is 1.
    EXPECT_EQ(group->begin()->first, 1);  // key2 order
    EXPECT_EQ(mgr["x"], group);
    EXPECT_EQ(mgr("x", 2)->V, 1);
    EXPECT_TRUE(mgr.Has("y", 1));
    // Here the first key exists without the second; in the next line even the first is unknown.
    // Both must answer no, and the lookups below must give null for the same two cases.
    EXPECT_FALSE(mgr.Has("y", 2));
    EXPECT_FALSE(mgr.Has("z", 1));
    EXPECT_EQ(mgr.GetConfig("y", 2), nullptr);
    EXPECT_EQ(mgr.GetConfig("z", 1), nullptr);
    EXPECT_EQ(mgr["z"], nullptr);
}

TEST(TabList, KeepsTextOrderAndRepeats) {
    rt::test::LogCapture log;
    ListMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"ID": 3}, {"ID": 1}, {"ID": 3}])"));
    ASSERT_EQ(mgr.ItemTable().size(), 3u);
    // The index is the position in the text and not the ID: position 0 holds ID 3, and the
    // repeated ID 3 is stored again at position 2.
    EXPECT_EQ(mgr[0]->ID, 3);
    EXPECT_EQ(mgr[1]->ID, 1);
    EXPECT_EQ(mgr[2].get(), mgr.ItemTable()[2].get());
#ifdef NDEBUG
    // An index past the end depends on the build: with NDEBUG it gives null, without it the
    // program stops.
    EXPECT_EQ(mgr[3], nullptr);
#else
    // The death test runs the statement in a child process, so this test goes on after the stop.
    // The cast to void discards the unused result.
    EXPECT_DEATH((void)mgr[3], "out of range");
#endif
    EXPECT_FALSE(mgr.Init(R"([{"ID": 4}])"));
}

}  // namespace
