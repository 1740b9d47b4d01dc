// The channel placeholders against a small channel table: every record type, the placeholder's
// target, and the faults (missing records, templates and types, a template of placeholders).

#include "game/BVGame.h"
#include "game/ads/ChannelInfoVo.h"
#include "game/ads/ChannelLink.h"
#include "game/ads/ChannelManager.h"
#include "runtime/content/Content.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/platform/Url.h"
#include "runtime/ui/Widgets.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sets up placeholders by hand, lets a frame pass and checks what became of the object each one
// points at. The placeholder's ID picks a record from this table: a type 1 record puts a template
// in the target's place, a type 0 record adds the component it names, and a record without a path
// or type changes nothing. The fixture loads the table before any placeholder exists, and Place
// sets ID and target before the placeholder gets its first frame. The last test stands outside the
// fixture and runs the content validator on a folder with faults in it.
constexpr std::string_view kTable = R"([
  {"ID": 1, "Type": 1, "Info": ""},
  {"ID": 2, "Type": 0, "Info": "RateOpenUrlScript", "Others": {"Key1": "https://store.example/page"}},
  {"ID": 3, "Info": "Channel/Empty"},
  {"ID": 4, "Type": 1, "Info": "Channel/Empty"},
  {"ID": 5, "Type": 1, "Info": "Channel/Missing"},
  {"ID": 6, "Type": 0, "Info": "NoSuchType"},
  {"ID": 7, "Type": 0, "Info": "Component"},
  {"ID": 8, "Type": 0, "Info": "Game.Flow.RateOpenUrlScript", "Others": {"Key2": "x"}},
  {"ID": 9, "Type": 1, "Info": "Channel/Loop"},
  {"ID": 10, "Type": 1, "Info": "Channel/Empty"}
])";

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State left by an earlier test goes first, then the types are registered and the table is
        // loaded into the new run.
        rt::RunState::Get().Reset();
        BVRegisterGame();
        ASSERT_TRUE(ChannelInfoVoCfgMgr::SP()->Init(kTable));
        rt::platform::ResetOpenedURLs();
    }
    void TearDown() override { rt::RunState::Get().Reset(); }

    // A parent "Root" with a child "Slot" carrying a button and the placeholder `id`;
    // `onOther` points the placeholder at a sibling "Other" instead.
    rt::SceneObject* Place(int id, bool onOther = false, bool button = true) {
        rt::Engine::Get().BeginCreationBatch();
        rt::SceneObject* root = rt::SceneObject::Create("Root");
        rt::SceneObject* slot = rt::SceneObject::Create("Slot", root->GetTransform());
        // Other is made whether or not it is the target, so an untouched result always reads
        // "Slot", "Other".
        rt::SceneObject* other = rt::SceneObject::Create("Other", root->GetTransform());
        if (button) slot->AddComponent<rt::Button>();
        auto* link = slot->AddComponent<ChannelLink>();
        link->ID = id;
        // With Go left unset the placeholder works on its own object.
        if (onOther) link->Go = other;
        rt::Engine::Get().EndCreationBatch();
        h.Step();
        return root;
    }
    // Lists the living children in order. An object that has been replaced may still hang under
    // its parent while it waits for destruction, so those are passed over.
    static std::vector<std::string> ChildNames(rt::SceneObject* o) {
        std::vector<std::string> out;
        for (const auto& c : o->Children())
            if (!c->IsDestroying()) out.push_back(c->Name());
        return out;
    }

    rt::test::Harness h{rt::test::Harness::SourcePath("tests/game/ads/channel")};
};

TEST_F(ChannelTest, RecordsThatDoNothingLeaveThePlaceholder) {
    for (int id : {1, 3}) {  // type 1 without a path; no type at all
        rt::SceneObject* root = Place(id);
        EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Slot", "Other"})) << id;
        EXPECT_EQ(root->Children()[0]->GetComponent<RateOpenUrlScript>(), nullptr);
    }
    EXPECT_TRUE(h.Log().Errors().empty());
}

TEST_F(ChannelTest, RateScriptOpensTheStorePageOfItsRecord) {
    rt::SceneObject* root = Place(2);
    auto* rate = root->Children()[0]->GetComponent<RateOpenUrlScript>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->m_URL, "https://store.example/page");
    // The address travels from "Key1" of the record into m_URL and from there, on the press, to
    // the URL opener. The button is pressed directly, so no canvas or tap is needed.
    root->Children()[0]->GetComponent<rt::Button>()->Press();
    EXPECT_EQ(rt::platform::OpenedURLs(), (std::vector<std::string>{"https://store.example/page"}));
}

TEST_F(ChannelTest, TemplateReplacesTheTargetUnderItsParent) {
    rt::SceneObject* own = Place(4);
    // The replacement joins as the last child and does not take over the old position, so Other
    // moves to the front. Its name is the last part of the template path.
    EXPECT_EQ(ChildNames(own), (std::vector<std::string>{"Other", "Empty"}));
    // The template's own local position.
    EXPECT_FLOAT_EQ(own->Children().back()->GetTransform()->LocalPosition().x, 3.f);

    rt::SceneObject* other = Place(4, /*onOther=*/true);
    // Here the object carrying the placeholder survives and its sibling is replaced.
    EXPECT_EQ(ChildNames(other), (std::vector<std::string>{"Slot", "Empty"}));
}

TEST_F(ChannelTest, PlaceholderAtTheSceneRootIsReplacedAtTheRoot) {
    rt::Engine::Get().BeginCreationBatch();
    // Top has no parent for the template to go under, so the replacement is looked up by its bare
    // name.
    rt::SceneObject::Create("Top")->AddComponent<ChannelLink>()->ID = 4;
    rt::Engine::Get().EndCreationBatch();
    h.Step();
    EXPECT_EQ(rt::SceneObject::Find("Top"), nullptr);
    EXPECT_NE(rt::SceneObject::Find("Empty"), nullptr);
}

// Each fault: one line naming what is wrong, the placeholder stays as it was.
TEST_F(ChannelTest, FaultsLogOneLineAndKeepThePlaceholder) {
    const struct {
        int id;
        rt::LogLevel level;
        const char* says;
    } cases[] = {
        {5, rt::LogLevel::Error, "Channel/Missing"},
        {6, rt::LogLevel::Error, "NoSuchType"},
        {7, rt::LogLevel::Error, "\"Component\""},
        {9, rt::LogLevel::Error, "Channel/Loop"},
        {99, rt::LogLevel::Warning, "no channel record 99 for \"Slot\""},
    };
    // The log is cleared for each case, so the count below covers one placeholder alone. An
    // unknown record is a warning, while a record that cannot be carried out is an error.
    for (const auto& c : cases) {
        h.Log().Clear();
        rt::SceneObject* root = Place(c.id);
        // A further frame shows that the fault is not reported again on each one.
        h.Step();
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Slot", "Other"}));
        const auto lines = h.Log().Lines(c.level);
        ASSERT_EQ(lines.size(), 1u) << h.Log().Dump();
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        // The template was refused before a copy of it came into the scene.
        EXPECT_EQ(rt::SceneObject::Find("Loop"), nullptr);
    }
}

// "Game.Flow.RateOpenUrlScript" is found by its last part. The record has "Key2" but no "Key1", so
// the address stays empty, one warning is logged and the press opens nothing.
TEST_F(ChannelTest, DottedNameFallsBackAndAMissingKeyOpensNothing) {
    rt::SceneObject* root = Place(8);
    auto* rate = root->Children()[0]->GetComponent<RateOpenUrlScript>();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->m_URL.empty());
    EXPECT_EQ(h.Log().Warnings().size(), 1u) << h.Log().Dump();
    root->Children()[0]->GetComponent<rt::Button>()->Press();
    EXPECT_TRUE(rt::platform::OpenedURLs().empty());
}

TEST_F(ChannelTest, RateScriptWithoutAButtonSaysSoOnce) {
    Place(2, false, /*button=*/false);
    // The extra frames would bring out an error that repeats.
    h.Step(2);
    ASSERT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_NE(h.Log().Errors()[0].find("no button"), std::string::npos);
}

// The validator on a small content folder: replacements that bring a placeholder of their own
// (directly or through an instance inside), a missing replacement, store addresses in the
// channel text and in a template's buttons.
TEST(ChannelValidationTest, ReplacementsAndStoreAddressesAreChecked) {
    rt::RunState::Get().Reset();
    BVRegisterGame();
    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(rt::test::Harness::SourcePath("tests/game/ads/validate"), errors));
    const std::vector<std::string> expected = {
        "record 1: the template \"Channel/Loop\" holds a ChannelLink",
        "record 2: the template \"Channel/Holder\" holds a ChannelLink",
        "record 3: there is no template \"Channel/Gone\"",
        "record 5: \"Key1\" is no address the URL opener opens: https://store.example/a b",
        "Box/File: \"ClickRate\" is given no address the URL opener opens: file:///etc/passwd",
    };
    // Each expected text has to occur in exactly one reported line, wherever in the list that line
    // stands.
    for (const std::string& e : expected)
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](const std::string& line) { return line.find(e) != std::string::npos; }), 1)
            << e;
    // Equal totals rule out further complaints, so record 4, which is not in the list, has to
    // pass.
    EXPECT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);
    rt::RunState::Get().Reset();
}

}  // namespace
