// The tip panel against the SDK stand-in's four outcomes of a rewarded video, from the tap on
// the buy button to the stored tip or the native message.

#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/ads/AdsUtils.h"
#include "game/data/UIConfig.h"
#include "game/panels/HelpPanels.h"
#include "tests/game/panels/PanelsFixture.h"

namespace bvtest {
namespace {

struct Outcome {
    native::AdOutcome outcome;
    bool bought;
    const char* dialog;  // the native message, or none
};

// Becomes the suffix of the test's name, which must be unique within the suite. An outcome added
// without its own case would also be called NoPermission and clash.
std::string OutcomeName(native::AdOutcome o) {
    switch (o) {
        case native::AdOutcome::Rewarded: return "Rewarded";
        case native::AdOutcome::Closed: return "Closed";
        case native::AdOutcome::NotReady: return "NotReady";
        default: return "NoPermission";
    }
}

class TipOutcomesTest : public StandInPanelsTest, public ::testing::WithParamInterface<Outcome> {
protected:
    void SetUp() override {
        StandInPanelsTest::SetUp();
        Start(GetParam().outcome);
    }
    static TipPanelCtrl* Tip() { return dynamic_cast<TipPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::TipPanel)); }
    static std::vector<native::DialogView> Dialogs() {
        std::vector<native::DialogView> d;
        native::OpenDialogs(d);
        return d;
    }
};

TEST_P(TipOutcomesTest, OnlyAnEarnedVideoBuysTheTip) {
    const Outcome& c = GetParam();
    EnterAndWait("s1");
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    harness.StepSeconds(0.5f);
    TipPanel* v = Tip()->View();
    ASSERT_NE(v, nullptr) << log.Dump();
    ASSERT_TRUE(Tap(v->getTipBtn.Get()));
    harness.StepSeconds(8);  // a video runs and closes
    // Read only after the wait, so it reflects what the finished video stored.
    const auto record = Progress().GetLevelData("s1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->IsTip, c.bought);
    // The tip box and the buy button swap places: a bought tip shows the box and removes the
    // button, otherwise the button stays for another try.
    EXPECT_EQ(v->tipBox->ActiveSelf(), c.bought);
    EXPECT_EQ(v->getTipBtn->Owner()->ActiveSelf(), !c.bought);
    // Failures must end the wait as well as a success does.
    EXPECT_FALSE(AdsUtils::SP()->Waiting());
    const auto dialogs = Dialogs();
    if (c.dialog) {
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].message, c.dialog);
    } else {
        EXPECT_TRUE(dialogs.empty());
    }
}

// A video closed early is the quiet case: no tip, but no message either.
INSTANTIATE_TEST_SUITE_P(Outcomes, TipOutcomesTest,
                         ::testing::Values(Outcome{native::AdOutcome::Rewarded, true, nullptr},
                                           Outcome{native::AdOutcome::Closed, false, nullptr},
                                           Outcome{native::AdOutcome::NotReady, false, "No RewardedVideo!"},
                                           Outcome{native::AdOutcome::NoPermission, false, "No Permission!"}),
                         [](const ::testing::TestParamInfo<Outcome>& info) { return OutcomeName(info.param.outcome); });

}  // namespace
}  // namespace bvtest
