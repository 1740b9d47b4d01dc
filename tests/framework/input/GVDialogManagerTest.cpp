// Native dialogs through the desktop dialog library, answered by taps on the device.

#include "framework/input/GVDialogManager.h"
#include "framework/input/GVInputTypes.h"
#include "native/StandIn.h"
#include "runtime/core/Device.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Java.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Shows dialogs through GVDialogManager and answers them either by simulated mouse clicks on the
// native dialog or by calling the manager's answer methods with an id as text. On the click path
// the button press is read in one frame and the answer comes back as a message in a later one, so
// the tests run frames between showing, tapping and checking. The manager, the native side and the
// input state outlive a single test, which is why the fixture resets them around each one.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        GVRegisterInputTypes();
        rt::Input::ResetForTests();
        rt::Input::Install();
        native::Register();
        native::Install();
        rt::platform::Java::Install();
    }
    ~DialogTest() override {
        GVDialogManager::Reset();
        native::Reset();
        rt::platform::Java::Reset();
        rt::Input::ResetForTests();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) native::RunFrame(1.f / 60.f);
    }
    // A click on the button of that label of the dialog on top, as a player makes it.
    void Tap(const std::string& label) {
        std::vector<native::DialogView> dialogs;
        // Reads the dialogs as they are laid out now, so a frame must have run since the dialog
        // was shown.
        native::OpenDialogs(dialogs);
        // A fatal assertion in a helper leaves only the helper; the calling test carries on and
        // fails on its own checks.
        ASSERT_FALSE(dialogs.empty());
        const native::DialogView& d = dialogs.back();
        // A label that matches no button leaves the click in the middle of the dialog.
        rt::Vec2 at = d.box.Center();
        for (std::size_t i = 0; i < d.buttons.size(); ++i)
            if (d.buttons[i] == label) at = d.buttonRects[i].Center();
        rt::Input::ReportMousePosition(at);
        rt::Input::ReportMouseButton(0, true);
        // Press and release need separate frames so that each is seen as a change of the button.
        Frames();
        rt::Input::ReportMouseButton(0, false);
        Frames(2);  // the release answers; the answer arrives as a message in the next frame
    }
    // As a member it exists before the constructor body runs and until after the destructor body,
    // so the setup and the resets both happen inside its lifetime.
    rt::test::Harness h;
};

TEST_F(DialogTest, TapsAnswerTheDialogsOnceWithFreshIds) {
    std::vector<std::string> answers;
    auto ok = GVDialogManager::SP()->ShowDialogOK("Rate", "Like it?", "OK", "Later",
                                                  [&](bool b) { answers.push_back(b ? "ok" : "no"); });
    Frames();
    Tap("OK");
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
    EXPECT_FALSE(GVDialogManager::SP()->IsWaiting(ok->ID));

    auto closing = GVDialogManager::SP()->ShowDialogClose("", "Nothing here", "close",
                                                          [&](bool b) { answers.push_back(b ? "ok" : "no"); });
    // The first dialog is already answered, yet its id is not handed out again; a late answer can
    // therefore not reach a newer dialog.
    EXPECT_GT(closing->ID, ok->ID);
    Frames();
    Tap("close");
    // The single button of a close dialog answers false.
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "no"}));
    std::vector<native::DialogView> open;
    native::OpenDialogs(open);
    EXPECT_TRUE(open.empty());
    // An answer for a finished dialog would log a warning, so an empty list shows that none
    // arrived twice.
    EXPECT_TRUE(h.Log().Warnings().empty()) << h.Log().Dump();
}

TEST_F(DialogTest, DismissReportsOnceAndALaterAnswerOnlyLogs) {
    int falses = 0;
    // A true would add 100, so the count of 1 proves both a single call and the value false.
    auto d = GVDialogManager::SP()->ShowDialog("t", "m", [&](bool b) { falses += b ? 100 : 1; });
    d->Destroy();
    EXPECT_EQ(falses, 1);
    GVDialogManager::SP()->OnSubmit(std::to_string(d->ID));
    EXPECT_EQ(falses, 1);
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Warning, "undefined id:" + std::to_string(d->ID)));

    // A handler that dismisses its own dialog still reports once.
    int calls = 0;
    std::shared_ptr<GVNativeDialog> self;
    // The handler captures self by reference and runs only at OnCancel below, when self has been
    // assigned.
    self = GVDialogManager::SP()->ShowDialogClose("", "m", "close", [&](bool) {
        ++calls;
        // The id has to be retired before the handler is called; otherwise this dismissal would
        // report again from inside the report.
        GVDialogManager::SP()->DissmissDialog(self->ID);
    });
    GVDialogManager::SP()->OnCancel(std::to_string(self->ID));
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogTest, AnswersThatAreNoDecimalIdOnlyLog) {
    int calls = 0;
    auto d = GVDialogManager::SP()->ShowDialogClose("", "m", "close", [&](bool) { ++calls; });
    const std::string id = std::to_string(d->ID);
    // The whole text has to be a plain number: trailing letters, a leading space, nothing at all,
    // a lone sign and a fraction are refused, even where a lenient parser would read the id.
    for (const std::string& text : {id + "x", " " + id, std::string(), std::string("-"), id + ".0"}) {
        // Cleared in each round so that the warning found belongs to this text.
        h.Log().Clear();
        GVDialogManager::SP()->OnSubmit(text);
        EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Warning, "undefined id:" + text)) << text;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(GVDialogManager::SP()->IsWaiting(d->ID));
}

TEST_F(DialogTest, TheRatingLabelsFollowTheLanguage) {
    rt::Device::SetLanguage("ChineseSimplified");
    EXPECT_EQ(GVDialogManager::SP()->OKLable, "立刻评价");
    // The labels are chosen when the manager is created, so a new language shows only in a fresh
    // instance.
    GVDialogManager::Reset();
    h.Step();
    rt::Device::SetLanguage("French");
    // French has no labels of its own here and gets the English ones.
    EXPECT_EQ(GVDialogManager::SP()->OKLable, "OK");
    EXPECT_EQ(GVDialogManager::SP()->CancelLable, "Cancel");
}

}  // namespace
