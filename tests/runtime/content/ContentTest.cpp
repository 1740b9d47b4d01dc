// Scenes, templates and assets from content files, and the content validator.

#include "runtime/content/Binding.h"
#include "runtime/content/Content.h"
#include "runtime/content/ContentValidator.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Renderer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>

namespace {

// Counts the OnCreate calls of TestSwitch and TestLamp together. Both counting fixtures and the
// broken-template fixture set it back to 0 in SetUp, so a test can demand 0 after a refused file
// or a validation run, and 1 after a single good component.
int g_creates = 0;

// A resource type whose whole state is the text of its file, so a comparison with "star" shows
// both that the right file was read and that it went through the registered loader.
struct TestIcon {
    std::string text;
};

// The callee for method bindings. Press adds one and PressBy adds its argument, so the total shows
// which calls came through. The count itself is not registered as a field, so a content file
// cannot set it.
class TestSwitch : public rt::Component {
public:
    int m_Presses = 0;
    void Press() { ++m_Presses; }
    void PressBy(int n) { m_Presses += n; }

protected:
    void OnCreate() override { ++g_creates; }
};

// Has one registered field for each kind of value under test: a colour, a number, an object
// reference, a component reference, a shared resource and a method binding. A new kind of field
// needs a member here and a matching Field line in RegisterTestTypes.
class TestLamp : public rt::Component {
public:
    rt::Color m_Color;
    int m_Power = 0;
    rt::Ref<rt::SceneObject> m_Target;
    rt::Ref<TestSwitch> m_Switch;
    std::shared_ptr<TestIcon> m_Icon;
    rt::MethodBinding m_OnClick;
    bool m_SwitchSetAtCreate = false;

protected:
    void OnCreate() override {
        ++g_creates;
        // Recorded at this moment because a later look at m_Switch cannot tell whether the
        // reference was set before or after OnCreate. The flag is not a registered field; this
        // line alone writes it.
        m_SwitchSetAtCreate = bool(m_Switch);
    }
};

// A plain struct, not a component. It is registered as a type for its field names and then again
// as a JSON asset, which lets Resources::Load build one from a whole file.
struct TestTuning {
    float m_Speed = 0;
    std::string m_Label;
    std::shared_ptr<TestIcon> m_Icon;
};

// Runs in the SetUp of every fixture here, so the same names are registered many times in one
// process. The strings are the names that content files and expected error messages use, so
// renaming one means changing the JSON and those messages as well.
void RegisterTestTypes() {
    auto& r = rt::TypeRegistry::Get();
    r.Register<TestSwitch>("TestSwitch").Method("Press", &TestSwitch::Press).Method("PressBy", &TestSwitch::PressBy);
    r.Register<TestLamp>("TestLamp")
        .Field("m_Color", &TestLamp::m_Color)
        .Field("m_Power", &TestLamp::m_Power)
        .Field("m_Target", &TestLamp::m_Target)
        .Field("m_Switch", &TestLamp::m_Switch)
        .Field("m_Icon", &TestLamp::m_Icon)
        .Field("m_OnClick", &TestLamp::m_OnClick);
    r.Register<TestTuning>("TestTuning")
        .Field("m_Speed", &TestTuning::m_Speed)
        .Field("m_Label", &TestTuning::m_Label)
        .Field("m_Icon", &TestTuning::m_Icon);
    // A null result is how the loader says that there is no icon, for example when LoadText finds
    // no text for the path.
    rt::Resources::RegisterLoader<TestIcon>([](std::string_view path) -> std::shared_ptr<TestIcon> {
        auto text = rt::Resources::LoadText(path);
        return text ? std::make_shared<TestIcon>(TestIcon{*text}) : nullptr;
    });
    rt::Content::RegisterJsonAsset<TestTuning>();
    // A setting check returns true to accept the value, or fills the reason and returns false. The
    // -9.8 of the Main scene passes as a number, while a key with no check registered, such as
    // "weather", is reported as an unknown setting.
    rt::Content::RegisterSceneSetting("gravity", [](const nlohmann::json& v, std::string& e) {
        if (v.is_number()) return true;
        e = "expected a number";
        return false;
    });
}

// Points into the source tree and not at a build folder, so the tests read the files next to this
// one: "content" holds the sound set and "broken" the faulty one.
std::filesystem::path Fixture(std::string_view name) {
    return rt::test::Harness::SourcePath("tests/runtime/content/" + std::string(name));
}

// The harness is a member, so it is constructed on the content root before SetUp registers the
// types. GoogleTest makes a new fixture object for each test, which gives each one its own
// harness.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        g_creates = 0;
    }
    rt::test::Harness h{Fixture("content")};
};

// The expected names and numbers mirror the Lamp template of the "content" fixture, so a change to
// that file has to be made here too.
TEST_F(ContentTest, TemplateBuildsObjectsComponentsFieldsAndReferences) {
    rt::SceneObject* lamp = rt::Content::Instantiate("Lamp");
    ASSERT_NE(lamp, nullptr) << h.Log().Dump();
    EXPECT_EQ(lamp->Tag(), "Light");
    rt::Transform* t = lamp->GetTransform();
    EXPECT_EQ(t->LocalPosition(), rt::Vec3(1, 2, 0));
    EXPECT_EQ(t->LocalRotation(), 90.f);
    EXPECT_EQ(t->LocalScale(), rt::Vec3(2, 2, 1));

    // Paths are relative to the transform they are asked of: "Bulb" is a direct child and
    // "Base/Switch" lies two levels down. The bulb has to be found although it is inactive.
    auto* bulb = t->Find("Bulb")->Owner();
    EXPECT_FALSE(bulb->ActiveSelf());
    EXPECT_EQ(bulb->GetTransform()->LocalPosition(), rt::Vec3(0, 1, -1));
    EXPECT_EQ(bulb->GetTransform()->LocalRotation(), 45.f);

    auto* c = lamp->GetComponent<TestLamp>();
    ASSERT_NE(c, nullptr);
    // The alpha is written as 128 / 255, about 0.502, because that is what a colour byte of 128
    // becomes; 0.5 would be a different value.
    EXPECT_EQ(c->m_Color, rt::Color(1, 0, 0, 128 / 255.f));
    EXPECT_EQ(c->m_Power, 3);
    EXPECT_EQ(c->m_Target.Get(), bulb);
    auto* sw = t->Find("Base/Switch")->Owner()->GetComponent<TestSwitch>();
    EXPECT_EQ(c->m_Switch.Get(), sw);
    EXPECT_TRUE(c->m_SwitchSetAtCreate) << "references are set before OnCreate";
    ASSERT_NE(c->m_Icon, nullptr);
    EXPECT_EQ(c->m_Icon->text, "star");
    EXPECT_TRUE(c->m_OnClick.Invoke());
    // One Invoke takes the count from 0 to 2. A single Press would have left it at 1, so the 2
    // shows that the binding carried more than one bare call.
    EXPECT_EQ(sw->m_Presses, 2);
}

TEST_F(ContentTest, InstantiatingTwiceGivesIndependentTrees) {
    rt::SceneObject* a = rt::Content::Instantiate("Lamp");
    // The second lamp is hung under the first, so both sets of equal names lie in one hierarchy. A
    // reference looked up from the wrong root could then land in the other lamp, which the checks
    // on Parent() below would show.
    rt::SceneObject* b = rt::Content::Instantiate("Lamp", a->GetTransform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->Parent(), a);
    auto* la = a->GetComponent<TestLamp>();
    auto* lb = b->GetComponent<TestLamp>();
    EXPECT_EQ(la->m_Target->Parent(), a);
    EXPECT_EQ(lb->m_Target->Parent(), b);
    EXPECT_NE(la->m_Switch.Get(), lb->m_Switch.Get());
    // Only the second lamp's binding is invoked. The first switch must stay at 0, which proves
    // that the binding's target was resolved for each instance and not once for the template.
    lb->m_OnClick.Invoke();
    EXPECT_EQ(la->m_Switch->m_Presses, 0);
    EXPECT_EQ(lb->m_Switch->m_Presses, 2);
    EXPECT_EQ(la->m_Icon, lb->m_Icon) << "resources are shared through the cache";
}

TEST_F(ContentTest, SceneLoadsByNameWithSettingsAndReferencesAcrossRoots) {
    ASSERT_TRUE(rt::Engine::Get().SceneExists("Main"));
    // A name that climbs out with ".." does not count as a scene, even though its last part names
    // one that exists.
    EXPECT_FALSE(rt::Engine::Get().SceneExists("../Main"));
    ASSERT_TRUE(h.LoadScene("Main")) << h.Log().Dump();
    auto* lamp = h.Find("Board/Lamp");
    ASSERT_NE(lamp, nullptr);
    // The lamp stands under Board and its switch under Panel, two separate roots. Such a reference
    // can be resolved only when both trees exist, so it cannot be done root by root.
    EXPECT_EQ(lamp->GetComponent<TestLamp>()->m_Switch.Get(), h.Find("Panel/Switch")->GetComponent<TestSwitch>());
    const nlohmann::json& settings = rt::Content::SceneSettings(*rt::Engine::Get().ActiveScene());
    // The default of 0.0 differs from the expected number, so a missing setting fails this
    // comparison instead of passing unnoticed or throwing.
    EXPECT_EQ(settings.value("gravity", 0.0), -9.8);
}

TEST_F(ContentTest, JsonAssetReadsFieldsByNameAndResources) {
    auto tuning = rt::Resources::Load<TestTuning>("Assets/Tuning");
    ASSERT_NE(tuning, nullptr) << h.Log().Dump();
    EXPECT_EQ(tuning->m_Speed, 2.5f);
    EXPECT_EQ(tuning->m_Label, "fast");
    ASSERT_NE(tuning->m_Icon, nullptr);
    EXPECT_EQ(tuning->m_Icon->text, "star");
    // Not an asset file: refused, not misread.
    EXPECT_EQ(rt::Resources::Load<TestTuning>("Lamp"), nullptr);
    // Load returns only null, so the reason has to be read from the log. Where a file holds no
    // object to name, "(asset)" stands in the place of the object path.
    EXPECT_TRUE(h.Log().Contains("Resources/Lamp.json: (asset): kind"));
}

// ------------------------------------------------------------------ broken files

struct BrokenCase {
    // Also becomes the last part of the test's name, so it must be unique among the cases and keep
    // to letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* text;
    const char* expected;  // "<file>: <object path>: <key>: " and the start of the reason
    // GoogleTest finds this by argument lookup when it describes a parameter. Without it, the
    // output would show the raw bytes of the struct instead of the case name.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

// Each case gets a content root of its own that holds its text as Resources/Broken.json, so one
// test body can serve all the cases and load the same name each time.
class BrokenTemplateTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        g_creates = 0;
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Within one process the tests run in turn and TearDown removes the folder, so the name
        // can be used again.
        m_root = std::filesystem::temp_directory_path() / ("brevane-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "Resources/Icons");
        // The icon really exists, so the case that reaches it through "../Resources/Icons/Star" is
        // refused for its path and not for a missing file. Each temporary stream closes at the end
        // of its statement, so both files are complete before the harness starts.
        std::ofstream(m_root / "Resources/Icons/Star.txt") << "star";
        std::ofstream(m_root / "Resources/Broken.json") << GetParam().text;
        h = std::make_unique<rt::test::Harness>(m_root);
    }
    void TearDown() override {
        // The harness goes before the folder, so that nothing is still running on the content root
        // while it is deleted.
        h.reset();
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
    std::unique_ptr<rt::test::Harness> h;
};

TEST_P(BrokenTemplateTest, IsRejectedNamingFileObjectAndKeyAndLeavesNothing) {
    rt::Scene* scene = &rt::Engine::Get().SceneForNewObjects();
    // The baseline for the last check: after the refusal and one step, the number of live objects
    // must be exactly this again, which catches objects that left the scene but were not freed.
    const std::size_t objectsBefore = rt::Object::LiveCount();
    std::string error;
    EXPECT_EQ(rt::Content::Instantiate("Broken", nullptr, &error), nullptr);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // The caller's error string and the log must both carry the reason, since a caller may pass no
    // string.
    EXPECT_TRUE(h->Log().Contains(rt::LogLevel::Error, GetParam().expected)) << h->Log().Dump();
    EXPECT_EQ(g_creates, 0) << "no component of a rejected file is created";
    // Right after the refusal, roots that were already built may still stand in the scene. Until
    // the step below clears them they must at least be inactive, and after it the scene must be
    // empty.
    for (auto& root : scene->Roots()) EXPECT_FALSE(root->ActiveInHierarchy()) << root->Name();
    h->Step();
    EXPECT_TRUE(scene->Roots().empty());
    EXPECT_EQ(rt::Object::LiveCount(), objectsBefore);
}

// Each case has one fault. Several put a sound TestSwitch ahead of it, so that an OnCreate run too
// early would show in g_creates. MissingObjectPath names a path that finds nothing, while in
// MissingComponent the object "A" exists but lacks the component, and the messages must tell these
// apart. The index in components[0] counts from zero within the named object, here Root/Child. The
// lambda at the end turns the case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{
            "UnknownType",
            R"({"name": "Root", "components": [{"type": "TestSwitch"}], "children": [{"name": "Child", "components": [{"type": "Nope"}]}]})",
            "Resources/Broken.json: Root/Child: components[0].type: unknown component type \"Nope\""},
        BrokenCase{"UnknownField", R"({"name": "Root", "components": [{"type": "TestLamp", "fields": {"m_Colour": "#ffffff"}}]})",
                   "Resources/Broken.json: Root: TestLamp.m_Colour: unknown field"},
        BrokenCase{"WrongValueType", R"({"name": "Root", "components": [{"type": "TestLamp", "fields": {"m_Power": "three"}}]})",
                   "Resources/Broken.json: Root: TestLamp.m_Power: expected int"},
        BrokenCase{
            "MissingObjectPath",
            R"({"name": "Root", "components": [{"type": "TestSwitch"}, {"type": "TestLamp", "fields": {"m_Target": "Nowhere/Bulb"}}]})",
            "Resources/Broken.json: Root: TestLamp.m_Target: no object \"Nowhere/Bulb\""},
        BrokenCase{
            "MissingComponent",
            R"({"name": "Root", "children": [{"name": "A"}], "components": [{"type": "TestLamp", "fields": {"m_Switch": "A"}}]})",
            "Resources/Broken.json: Root: TestLamp.m_Switch: the object \"A\" has no component \"TestSwitch\""},
        BrokenCase{
            "UnknownMethod",
            R"({"name": "Root", "components": [{"type": "TestSwitch"}, {"type": "TestLamp", "fields": {"m_OnClick": {"target": ".", "type": "TestSwitch", "method": "Smash"}}}]})",
            "Resources/Broken.json: Root: TestLamp.m_OnClick: \"method\": unknown method \"Smash\""},
        BrokenCase{
            "MissingResource",
            R"({"name": "Root", "components": [{"type": "TestSwitch"}, {"type": "TestLamp", "fields": {"m_Icon": "Icons/Moon"}}]})",
            "Resources/Broken.json: Root: TestLamp.m_Icon: missing or broken resource \"Icons/Moon\""},
        BrokenCase{"ResourceEscapingTheRoot",
                   R"({"name": "Root", "components": [{"type": "TestLamp", "fields": {"m_Icon": "../Resources/Icons/Star"}}]})",
                   "Resources/Broken.json: Root: TestLamp.m_Icon: the resource path \"../Resources/Icons/Star\" leaves the "
                   "content root"},
        BrokenCase{"UnknownObjectKey", R"({"name": "Root", "colour": 1})", "Resources/Broken.json: Root: colour: unknown key"},
        BrokenCase{"RotationOffTheZAxis", R"({"name": "Root", "transform": {"rotation": [10, 0, 0]}})",
                   "Resources/Broken.json: Root: transform.rotation: only rotation about z"},
        BrokenCase{"MalformedJson", R"({"name": "Root", "components": [)", "Resources/Broken.json: (file): json: malformed JSON"},
        BrokenCase{"NotAnObject", R"([1, 2])", "Resources/Broken.json: (file): -: a template is one root object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, TemplatePathsOutsideTheRootOrAbsentAreRefused) {
    // Three ways to fail: a path that climbs with "..", an absolute path, and a plain name with no
    // file behind it. All must return null and give a reason, without an exception.
    for (const char* path : {"../content/Resources/Lamp", "/etc/passwd", "Nope"}) {
        std::string error;
        EXPECT_EQ(rt::Content::Instantiate(path, nullptr, &error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST_F(ContentTest, BrokenSceneLoadsNothing) {
    // A second harness on the faulty content, made while the fixture's own harness still exists.
    // The types are registered again after it starts, in the same order as in the fixture.
    rt::test::Harness broken(Fixture("broken"));
    RegisterTestTypes();
    EXPECT_FALSE(broken.LoadScene("Bad"));
    // A failed load must still leave an active scene behind, because the lookup that follows and
    // the engine's later steps need one.
    ASSERT_NE(rt::Engine::Get().ActiveScene(), nullptr);
    EXPECT_EQ(broken.Find("Board", true), nullptr);
    EXPECT_TRUE(broken.Log().Contains("Scenes/Bad.json: (file): settings.weather: unknown setting"));
}

// ------------------------------------------------------------------ validator

TEST_F(ContentTest, ValidatorReportsEveryProblemOfABrokenFixtureAndRestoresTheRoot) {
    // The fixture runs on "content" while the folder to be checked is "broken", so a root that
    // validation switched and did not put back would show in the comparison below.
    const auto before = rt::Resources::ContentRoot();
    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(Fixture("broken"), errors));
    EXPECT_EQ(rt::Resources::ContentRoot(), before);
    std::string all;
    // The messages are joined so that each expected one can be searched for as a part of the text,
    // whatever the order of the files and whatever follows the start of the reason.
    for (auto& e : errors) all += e + "\n";
    // Two of these come from the same Bad.json, one for a setting and one for a component, so
    // validation has to go on after the first problem in a file and not stop there.
    for (const char* expected : {
             "Scenes/Bad.json: (file): settings.weather: unknown setting",
             "Scenes/Bad.json: Board: components[0].type: unknown component type \"Nope\"",
             "Resources/BadTemplate.json: Root/Child: TestLamp.m_Target: no object \"Missing\"",
             "Resources/Assets/BadAsset.json: (asset): m_Speed: expected float",
             "Resources/Configs/Cut.json: (file): json: malformed JSON",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
    // The step gives any component that validation left waiting the chance to start, so a count of
    // 0 after it says more than one read straight after Validate.
    h.Step();
    EXPECT_EQ(g_creates, 0) << "validation runs no component";

    std::ostringstream out;
    // The result is 1 although the folder has at least the five problems listed above: it signals
    // failure and is not a count. The count goes into the text written to the stream.
    EXPECT_EQ(rt::RunContentValidator(Fixture("broken"), out), 1);
    EXPECT_NE(out.str().find("problem(s) found"), std::string::npos);
}

TEST_F(ContentTest, ValidatorAcceptsSoundContent) {
    std::vector<std::string> errors;
    // GoogleTest evaluates the streamed part only when the expectation fails, so front() is not
    // called on the empty list of a passing run.
    EXPECT_TRUE(rt::Content::Validate(Fixture("content"), errors)) << errors.front();
}

// ------------------------------------------------------------------ hostile content

class Exploding : public rt::Component {
public:
    // Throws from the constructor, so the JSON is accepted and the failure comes in the middle of
    // building the object. The text must turn up in the reported reason.
    Exploding() { throw std::runtime_error("no parts"); }
};

// A content root of its own in the temp folder, with files written by the test.
class ScratchContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        rt::TypeRegistry::Get().Register<Exploding>("Exploding");
        g_creates = 0;
        m_base = std::filesystem::temp_directory_path() / ("brevane-scratch-" + std::to_string(::getpid()));
        // The content root lies one level below the test's folder. That leaves room beside it for
        // files that are outside the content but still removed by TearDown, as the link test
        // needs.
        m_root = m_base / "content";
        std::filesystem::create_directories(m_root / "Resources");
        std::filesystem::create_directories(m_root / "Scenes");
        h = std::make_unique<rt::test::Harness>(m_root);
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(m_base);
    }
    // Makes the parent folders first, since an output stream creates a file but no directories. An
    // existing file is replaced, and the new text is on disk when the call returns.
    void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path m_base, m_root;
    std::unique_ptr<rt::test::Harness> h;
};

TEST_F(ScratchContentTest, HostileFilesAreReportedAndNeverCrashTheLoader) {
    // Builds 300 children inside one another: each round of the first loop opens one, each round
    // of the second closes one, and the last brace closes the root. The result is valid JSON, so
    // its depth, far beyond 128, is its only fault.
    std::string deep = R"({"name": "n")";
    for (int i = 0; i < 300; ++i) deep += R"(, "children": [{"name": "n")";
    for (int i = 0; i < 300; ++i) deep += "}]";
    deep += "}";
    const struct {
        const char* file;
        std::string text;
        const char* expected;
    } cases[] = {
        {"Resources/KindNumber.json", R"({"kind": 5, "type": "TestTuning"})",
         "Resources/KindNumber.json: (asset): kind: expected"},
        {"Resources/Deep.json", deep, "children: nested deeper than 128 levels"},
        {"Resources/Boom.json", R"({"name": "Root", "components": [{"type": "Exploding"}]})",
         "Resources/Boom.json: (file): -: building failed: no parts"},
    };
    for (const auto& c : cases) Write(m_root / c.file, c.text);
    std::vector<std::string> errors;
    // Only the absence of an exception is checked here. Whether each file was reported, and for
    // the right reason, is read from the collected errors below.
    EXPECT_NO_THROW(rt::Content::Validate(m_root, errors));
    std::string all;
    for (auto& e : errors) all += e + "\n";
    for (const auto& c : cases) EXPECT_NE(all.find(c.expected), std::string::npos) << c.expected << "\nin:\n" << all;

    // Loaded for real too: refused with the same reasons.
    EXPECT_NO_THROW(EXPECT_EQ(rt::Resources::Load<TestTuning>("KindNumber"), nullptr));
    std::string error;
    EXPECT_EQ(rt::Content::Instantiate("Deep", nullptr, &error), nullptr);
    EXPECT_NO_THROW(EXPECT_EQ(rt::Content::Instantiate("Boom", nullptr, &error), nullptr));
    EXPECT_NE(error.find("building failed"), std::string::npos) << error;

    // A failed build still ends its creation batch: later components start as usual.
    Write(m_root / "Resources/Good.json", R"({"name": "Good", "components": [{"type": "TestSwitch"}]})");
    ASSERT_NE(rt::Content::Instantiate("Good"), nullptr);
    // The refused files added nothing to the counter, so the 1 is the switch of Good alone.
    EXPECT_EQ(g_creates, 1);
}

// A stretched rectangle without its size difference is 100 pixels larger than its anchors: a
// warning, in templates and in scenes; a fixed one, or one that gives its size, is fine.
TEST_F(ScratchContentTest, AStretchedRectangleWithoutItsSizeIsAWarning) {
    // Ring spans its parent on both axes and gives no size, so it is the one to be warned about.
    // Fitted has the same anchors but states its size, and Fixed has equal minimum and maximum
    // anchors, so it does not stretch.
    Write(m_root / "Resources/Tile.json", R"({"name": "Tile", "rect": {"m_SizeDelta": [108, 108]}, "children": [
        {"name": "Ring", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1]}},
        {"name": "Fitted", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}},
        {"name": "Fixed", "rect": {"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1]}}]})");
    // Band goes from 0 to 1 in x but stays at 1 in y, which shows that stretching along one axis
    // is enough for the warning.
    Write(m_root / "Scenes/Menu.json", R"({"objects": [{"name": "Canvas", "rect": {}, "children": [
        {"name": "Band", "rect": {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1]}}]}]})");
    std::vector<std::string> errors, warnings;
    rt::Content::Validate(m_root, errors, &warnings);
    std::vector<std::string> stretched;
    // Keeps only this kind of warning and cuts it before ": rect:", which leaves the file and the
    // object path, as in "Resources/Tile.json: Tile/Ring".
    for (const std::string& w : warnings)
        if (w.find("stretched without m_SizeDelta") != std::string::npos) stretched.push_back(w.substr(0, w.find(": rect:")));
    // The order is part of the check: the scene's warning comes before the template's. The extra
    // parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(stretched, (std::vector<std::string>{"Scenes/Menu.json: Canvas/Band", "Resources/Tile.json: Tile/Ring"}));
}

TEST_F(ScratchContentTest, SceneFileChecksSeeAllRootsOfEachSceneThatLoads) {
    Write(m_root / "Scenes/Two.json", R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})");
    // The unknown component keeps this scene from loading, so the check below must not be called
    // for it, and the list of calls holds Two.json alone.
    Write(m_root / "Scenes/Bad.json", R"({"objects": [{"name": "D", "components": [{"type": "Nope"}]}]})");
    std::vector<std::string> calls;
    // The check receives the file and its root objects, not the whole tree: C is a child of B and
    // so does not appear in "A B". What it adds to errors must come out in the result of Validate.
    rt::Content::SetSceneFileValidator("test", [&](std::string_view file, const std::vector<rt::SceneObject*>& roots,
                                                   std::vector<std::string>& errors) {
        std::string call(file);
        for (rt::SceneObject* r : roots) call += " " + r->Name();
        calls.push_back(call);
        errors.push_back(std::string(file) + ": (file): -: checked");
    });
    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(m_root, errors));
    // The lambda holds a reference to calls, a local of this test, so the entry under this name is
    // set to null before that local goes away.
    rt::Content::SetSceneFileValidator("test", nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"Scenes/Two.json A B"});
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Scenes/Two.json: (file): -: checked"), errors.end());
}

TEST_F(ScratchContentTest, LinksLeadingOutsideTheContentRootAreRefused) {
    const std::string lamp = R"({"name": "Lamp", "components": [{"type": "TestSwitch"}]})";
    // The target outside is the same sound template as Real.json, so a refusal can come only from
    // where the link leads and not from the content of the file.
    Write(m_base / "outside/Secret.json", lamp);
    Write(m_base / "outside/Away.json", R"({"objects": []})");
    Write(m_root / "Resources/Real.json", lamp);
    std::filesystem::create_symlink(m_base / "outside/Secret.json", m_root / "Resources/Secret.json");
    // A link to a whole folder. In "Out/Secret" the file itself is ordinary and the link sits
    // higher in the path, so looking at the last part alone would not catch it.
    std::filesystem::create_symlink(m_base / "outside", m_root / "Resources/Out");
    std::filesystem::create_symlink(m_base / "outside/Away.json", m_root / "Scenes/Away.json");
    std::filesystem::create_symlink(m_root / "Resources/Real.json", m_root / "Resources/Alias.json");

    for (const char* path : {"Secret", "Out/Secret"}) {
        std::string error;
        EXPECT_EQ(rt::Content::Instantiate(path, nullptr, &error), nullptr) << path;
        EXPECT_EQ(rt::Resources::LoadText(path), std::nullopt) << path;
    }
    EXPECT_FALSE(rt::Engine::Get().SceneExists("Away"));
    EXPECT_TRUE(h->Log().Contains("leads outside the content root")) << h->Log().Dump();
    // A link that stays inside the content is an ordinary file.
    EXPECT_NE(rt::Content::Instantiate("Alias"), nullptr);

    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(m_root, errors));
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("Resources/Secret.json: (file): -: a link that leads outside the content root"), std::string::npos) << all;
    EXPECT_NE(all.find("Scenes/Away.json: (file): -: a link that leads outside"), std::string::npos) << all;
}

TEST(SpriteAtlasParse, RefusesDescriptionsThatDoNotFitNamingTheKey) {
    // The image sets the bounds for the cases: a sprite at x 40 with a width of 32 would end at
    // 72, past the width of 64, while the accepted one of 32 by 32 fits.
    auto texture = rt::Texture::Solid(64, 32, 0xffffffff);
    const struct {
        const char* json;
        const char* expected;  // empty: accepted
    } cases[] = {
        {R"({"pixelsPerUnit": 50, "sprites": [{"name": "a", "rect": [0, 0, 32, 32], "pivot": [0, 1]}]})", ""},
        {R"({"pixelsPerUnit": "fifty", "sprites": []})", "pixelsPerUnit: expected a positive number"},
        {R"({"pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit: expected a positive number"},
        {R"({"sprites": [{"name": "a", "rect": [40, 0, 32, 32]}]})", "sprites[0].rect: outside the image"},
        {R"({"sprites": [{"name": 3, "rect": [0, 0, 1, 1]}]})", "sprites[0].name"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1], "border": "wide"}]})", "sprites[0].border"},
        {R"({"sprites": {}})", "\"sprites\" must be an array"},
        {R"({"sprites": [)", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        std::shared_ptr<rt::SpriteAtlas> atlas;
        EXPECT_NO_THROW(atlas = rt::SpriteAtlas::Parse("Atlas", texture, c.json, error));
        if (*c.expected == 0) {
            ASSERT_NE(atlas, nullptr) << error;
            ASSERT_NE(atlas->GetSprite("a"), nullptr);
            // A width of 32 pixels at 50 pixels per unit gives 0.64 units, so the scale from the
            // description is really used.
            EXPECT_FLOAT_EQ(atlas->GetSprite("a")->WorldSize().x, 32.f / 50.f);
        } else {
            EXPECT_EQ(atlas, nullptr);
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

TEST_F(ScratchContentTest, MaterialsAndImagesFromFilesTakeEveryKeyOrAreRefused) {
    rt::RegisterRenderTypes();
    Write(m_root / "Resources/Grey.json", R"({"shader": "UI/Default", "keywords": ["GREY"], "color": [1, 0, 0, 0.5]})");
    Write(m_root / "Resources/BadKeywords.json", R"({"shader": "UI/Default", "keywords": "GREY"})");
    Write(m_root / "Resources/BadColor.json", R"({"shader": "UI/Default", "color": "red"})");
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the 8 bytes of the signature. The 16 bytes stop right after the chunk name, before any
    // image size.
    Write(m_root / "Resources/Cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    Write(m_root / "Resources/Cut.json", R"({"sprites": []})");

    auto grey = rt::Resources::Load<rt::Material>("Grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->IsKeywordEnabled("GREY"));
    EXPECT_EQ(grey->GetColor(), (rt::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(rt::Resources::Load<rt::Material>("BadKeywords"), nullptr);
    EXPECT_EQ(rt::Resources::Load<rt::Material>("BadColor"), nullptr);
    EXPECT_TRUE(h->Log().Contains("Resources/BadColor.json: \"color\"")) << h->Log().Dump();
    // A cut PNG decodes to nothing, and so does an atlas over it.
    EXPECT_EQ(rt::Resources::Load<rt::Texture>("Cut"), nullptr);
    EXPECT_EQ(rt::Resources::Load<rt::SpriteAtlas>("Cut"), nullptr);
    // The part after "#" names a sprite within the atlas. With no atlas to look in, the result
    // must be null as well.
    EXPECT_EQ(rt::Resources::Load<rt::Sprite>("Cut#a"), nullptr);
}

// The signature and header of a PNG of the given size, without pixels: enough for the decoder
// to read the size, which is all a refusal may look at.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // PNG stores its numbers with the highest byte first, so the shift runs from 24 down to 0:
    // 8193, which is 0x2001, becomes 00 00 20 01.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    png += std::string(4, '\0');                // the checksum, which the decoder does not read
    return png;
}

TEST_F(ScratchContentTest, ImagesOverTheSizeLimitAreRefusedFromTheHeader) {
    rt::RegisterRenderTypes();
    // Each case probes one edge. Wide breaks only the side limit, with 8193 pixels in all. Many
    // keeps both sides within 8192 but has 33,562,624 pixels, 8192 too many. AtLimit has
    // 33,554,432, exactly 32 times 1024 times 1024, which is still allowed.
    const struct {
        const char* name;
        std::uint32_t w, h;
        const char* expected;
    } cases[] = {
        {"Huge", 16384, 16384, "is 16384x16384 pixels, over the limit of 8192 pixels a side and 32 megapixels"},
        {"Wide", 8193, 1, "is 8193x1 pixels, over the limit"},
        {"Many", 8192, 4097, "is 8192x4097 pixels, over the limit"},
        // At the limit the header passes; this one then fails only for having no pixels.
        {"AtLimit", 8192, 4096, "not a PNG image that can be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = PngHeader(c.w, c.h);
        std::string error;
        EXPECT_EQ(rt::Texture::FromPng(png, c.name, &error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Through the loader: one content error naming the file, its size and the limit.
        Write(m_root / "Resources" / (std::string(c.name) + ".png"), png);
        EXPECT_EQ(rt::Resources::Load<rt::Texture>(c.name), nullptr);
        EXPECT_TRUE(h->Log().Contains(std::string(c.name) + ".png: ")) << h->Log().Dump();
        EXPECT_TRUE(h->Log().Contains(c.expected)) << h->Log().Dump();
    }
    // The validator reports each of them, once, with the same reason.
    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(m_root, errors));
    for (const auto& c : cases) {
        const std::string line = "Resources/" + std::string(c.name) + ".png: (image): -: ";
        // Counts the entries that match both the file and the reason, so a file reported twice
        // fails just as one that is not reported.
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.starts_with(line) && e.find(c.expected) != std::string::npos; }),
                  1)
            << c.name;
    }
}

}  // namespace

// A scene load frees what only the cache held (the last scene's resources) and keeps what
// objects still use, including objects that outlive the scene. Parsed templates stay, since
// every level builds the same ones again.
TEST_F(ScratchContentTest, ASceneLoadUnloadsWhatNothingUsesAnyMore) {
    Write(m_root / "Resources/Icons/Sun.txt", "sun");
    Write(m_root / "Resources/Icons/Moon.txt", "moon");
    Write(m_root / "Resources/Icons/Kept.txt", "kept");
    Write(m_root / "Resources/Parts/Shade.json", R"({"name": "Shade"})");
    // Writes a scene with a lamp that uses the given icon and an instance of the Shade template.
    // The two scenes differ only in the icon, so the icon is what must go and the template is what
    // they share.
    auto scene = [](const char* icon) {
        return std::string(R"({"objects": [{"name": "L", "components": [{"type": "TestLamp", "fields": {"m_Icon": "Icons/)") + icon +
               R"("}}]}, {"template": "Parts/Shade"}]})";
    };
    Write(m_root / "Scenes/Day.json", scene("Sun"));
    Write(m_root / "Scenes/Night.json", scene("Moon"));
    rt::Engine& engine = rt::Engine::Get();
    // Held by this local and used by neither scene, so it stands for a resource whose owner
    // outlives a scene load.
    const std::shared_ptr<TestIcon> kept = rt::Resources::Load<TestIcon>("Icons/Kept");
    ASSERT_TRUE(engine.LoadSceneNow("Day")) << h->Log().Dump();
    // Cached must be used for these checks and not Load: it reports what is in memory, whereas
    // Load would read the file again and hide that the icon had been freed.
    EXPECT_NE(rt::Resources::Cached<TestIcon>("Icons/Sun"), nullptr);
    const std::shared_ptr<rt::Template> shade = rt::Resources::Cached<rt::Template>("Parts/Shade");
    ASSERT_NE(shade, nullptr);
    // The next scene builds the instance from the template in memory, not from the file.
    Write(m_root / "Resources/Parts/Shade.json", "not JSON");

    ASSERT_TRUE(engine.LoadSceneNow("Night")) << h->Log().Dump();
    EXPECT_EQ(rt::Resources::Cached<TestIcon>("Icons/Sun"), nullptr) << "the day scene's icon went with it";
    EXPECT_NE(rt::Resources::Cached<TestIcon>("Icons/Moon"), nullptr) << "the new scene's icon stays";
    EXPECT_EQ(rt::Resources::Cached<TestIcon>("Icons/Kept"), kept) << "an icon held outside the scenes stays";
    EXPECT_EQ(rt::Resources::Cached<rt::Template>("Parts/Shade"), shade) << "the template stays parsed";
    ASSERT_NE(rt::SceneObject::Find("Shade"), nullptr);
}
