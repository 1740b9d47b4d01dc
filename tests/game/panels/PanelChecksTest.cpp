// The content validator's checks of the panels: the references an end panel's template must set,
// and every level's tip and answer pages, on a small content folder (tests/game/panels/checks).

#include "game/BVGame.h"
#include "game/panels/BVPanelChecks.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/RunState.h"
#include "tests/support/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PanelChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        BVRegisterGame();
        rt::Resources::SetContentRoot(kFolder);
    }
    void TearDown() override {
        rt::RunState::Get().Reset();
        rt::Resources::ClearCache();
    }
    static constexpr const char* kFolder = BREVANE_SOURCE_DIR "/tests/game/panels/checks";
    rt::test::Harness harness{kFolder};
};

TEST_F(PanelChecksTest, EveryLevelNeedsATipAndAnswerPagesInEnglishWithPictures) {
    // Level 9's records wait for a level that is not in the table yet: no complaint.
    std::vector<std::string> errors;
    BVCheckLevelHelp(R"([{"ID": "a", "Path": "A", "Order": 0, "AnswerID": 1},
                         {"ID": "b", "Path": "B", "Order": 1, "AnswerID": 2},
                         {"ID": "c", "Path": "C", "Order": 2, "AnswerID": 3}])",
                     errors);
    EXPECT_THAT(errors, ElementsAre("level \"a\" (AnswerID 1), answer page 2: the picture \"Answers/missing\" does not load",
                                    "level \"b\" (AnswerID 2): its tip has no \"en\" text",
                                    "level \"b\" (AnswerID 2), answer page 1: no \"en\" text",
                                    "level \"c\" (AnswerID 3): no tip in Configs/TipCfg",
                                    "level \"c\" (AnswerID 3): no answer page in Configs/AnswerCfg"));
}

TEST_F(PanelChecksTest, AnEndPanelTemplateWithAnUnsetReferenceIsAContentError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(kFolder, errors));
    std::vector<std::string> unset;
    for (const std::string& e : errors)
        if (e.find("is not set") != std::string::npos) unset.push_back(e);
    EXPECT_THAT(unset, ElementsAre(HasSubstr("GameWinPanel.NextBtn is not set"), HasSubstr("GameWinPanel.audioClip is not set")))
        << ::testing::PrintToString(errors);
    EXPECT_THAT(unset[0], HasSubstr("WinWithoutNext"));
}

}  // namespace
