// The content validator's checks of the level table against the level scenes.

#include "game/flow/BVLevelCheck.h"
#include "runtime/content/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Points the content root at a folder of small scenes, so that each Path in a test table resolves
// against them. The root is static state shared by the whole test program, which is why it is
// saved first and put back after each test.
class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = rt::Resources::ContentRoot();
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/tests/game/flow/levels");
    }
    void TearDown() override { rt::Resources::SetContentRoot(m_previous); }

    // Starts from a new vector on every call, so the result holds the messages of this one table
    // and an empty result means that it passed.
    static std::vector<std::string> Check(std::string_view text) {
        std::vector<std::string> errors;
        BVCheckLevels(text, errors);
        return errors;
    }

private:
    std::filesystem::path m_previous;
};

TEST_F(LevelCheckTest, AChainInOrderOverGoodScenesPasses) {
    // Text order differs from Order; nesting the host under another object is fine.
    EXPECT_THAT(Check(R"([{"ID": "b", "Path": "Nested", "Order": 1, "NextID": "c"},
                          {"ID": "a", "Path": "Good", "Order": 0, "NextID": "b"},
                          {"ID": "c", "Path": "Scripted", "Order": 2, "NextID": ""}])"),
                ::testing::IsEmpty());
}

TEST_F(LevelCheckTest, EachFaultIsOneMessageNamingTheLevel) {
    struct Case {
        const char* table;
        const char* message;
    };
    // Each table carries a single fault, because the loop demands exactly one message. In the
    // table a to c, b to c, c to nothing, only "a" is wrong: "b" comes next in Order, while "b"
    // and "c" link correctly. With two levels and no NextID at all, "a" is reported because "b"
    // follows it, but "b" is last and may leave it empty.
    const Case cases[] = {
        {R"([{"ID": "a", "Path": "Missing", "Order": 0}])", "level \"a\": Path \"Missing\" names no scene"},
        {R"([{"ID": "a", "Path": "", "Order": 0}])", "names no scene"},
        {R"([{"ID": "a", "Path": "../Scenes/Good", "Order": 0}])", "names no scene"},
        {R"([{"ID": "a", "Path": "Twice", "Order": 0}])", "has 2 LevelScene components"},
        {R"([{"ID": "a", "Path": "Bare", "Order": 0}])", "has 0 LevelScene components"},
        {R"([{"ID": "a", "Path": "StartZero", "Order": 0}])", "starts on stage 0 of 3"},
        {R"([{"ID": "a", "Path": "StartHigh", "Order": 0}])", "starts on stage 3 of 2"},
        {R"([{"ID": "a", "Path": "ScriptedNone", "Order": 0}])", "needs exactly one machine with the state"},
        {R"([{"ID": "a", "Path": "ScriptedTwo", "Order": 0}])", "needs exactly one machine with the state"},
        {R"([{"ID": "a", "Path": "Good", "Order": 0, "NextID": "zz"}])", "NextID \"zz\" names no level"},
        {R"([{"ID": "a", "Path": "Good", "Order": 0, "NextID": "a"}])", "is the last in Order but its NextID is \"a\""},
        {R"([{"ID": "a", "Path": "Good", "Order": 0, "NextID": "c"}, {"ID": "b", "Path": "Good", "Order": 1, "NextID": "c"},
            {"ID": "c", "Path": "Good", "Order": 2}])",
         "level \"a\": NextID \"c\" does not follow Order (expected \"b\")"},
        {R"([{"ID": "a", "Path": "Good", "Order": 0, "NextID": "b"}, {"ID": "b", "Path": "Good", "Order": 1, "NextID": "a"}])",
         "level \"b\" is the last in Order"},
        {R"([{"ID": "a", "Path": "Good", "Order": 0}, {"ID": "b", "Path": "Good", "Order": 1}])",
         "level \"a\": NextID \"\" does not follow Order"},
    };
    for (const Case& c : cases) {
        auto errors = Check(c.table);
        // Has to stop the test on a wrong count, since the next line reads the first message. The
        // table is printed to tell which row failed.
        ASSERT_EQ(errors.size(), 1u) << c.table;
        EXPECT_THAT(errors[0], HasSubstr(c.message));
    }
}

// An empty error list from this check alone does not prove that the table can be parsed: text that
// is not JSON gives no message here.
TEST_F(LevelCheckTest, ABrokenTableIsLeftToTheTableCheck) { EXPECT_THAT(Check("not json"), ::testing::IsEmpty()); }

}  // namespace
