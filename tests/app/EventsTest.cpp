// Window events become application notifications and key state.

#include "app/frontend/Events.h"
#include "runtime/core/Application.h"
#include "runtime/core/RunState.h"
#include "runtime/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Records what the application's listeners hear while a test feeds hand-made SDL events to the
// pump. The listeners capture this, so none may be called once the fixture is gone; the run state
// is reset both before and after each test. Googletest builds a new fixture for each test, so the
// pump's pause, geometry and touch emulation settings start afresh.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RunState::Get().Reset();
        rt::Application::OnFocus([this](bool f) { focus.push_back(f); });
        rt::Application::OnPause([this](bool p) { pause.push_back(p); });
        rt::Application::OnQuit([this] { ++quits; });
    }
    void TearDown() override { rt::RunState::Get().Reset(); }
    static SDL_Event Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        return e;
    }
    // A held key arrives from SDL as further key-down events with repeat set; that flag is the
    // only thing that tells them from a new press.
    static SDL_Event Key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    app::EventPump pump;
    std::vector<bool> focus, pause;
    int quits = 0;
};

// Focus is checked straight after each event, without a Latch: notifications go out inside
// HandleEvent, while the input state tested further down changes at the latch.
TEST_F(EventsTest, FocusChangesReachTheApplication) {
    pump.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(rt::Application::HasFocus());
    pump.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(rt::Application::HasFocus());
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(EventsTest, MinimisingPausesOnceAndRestoringResumes) {
    // SDL reports a minimise as "minimised" and "hidden"; the game must hear one pause.
    pump.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    // Four events give two notifications: the pump is already paused when "hidden" comes, and of
    // "shown" and "restored" only one may report the resume.
    pump.HandleEvent(Window(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(pump.Paused());
    pump.HandleEvent(Window(SDL_WINDOWEVENT_SHOWN));
    pump.HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(pump.Paused());
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
}

TEST_F(EventsTest, ClosingTheWindowNotifiesQuitOnceAndEndsTheLoop) {
    pump.HandleEvent(Window(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.HandleEvent(quit);  // SDL sends both when the last window closes
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(rt::Application::QuitRequested());
}

// SetUp registered the recording listeners before these throwing ones, so each notification has
// both kinds. HandleEvent must still return true and finish its own work, here the paused flag and
// the quit request.
TEST_F(EventsTest, AThrowingListenerLosesNeitherTheEventNorTheProgram) {
    rt::Application::OnPause([](bool) { throw std::runtime_error("pause handler"); });
    // An int is not a std::exception, so a handler catching only that type would let this one
    // escape.
    rt::Application::OnQuit([] { throw 7; });
    EXPECT_TRUE(pump.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_TRUE(pump.Paused());
    EXPECT_TRUE(pump.HandleEvent(Window(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(rt::Application::QuitRequested());  // the window still closes
    EXPECT_EQ(quits, 1);
}

TEST_F(EventsTest, EscapeIsTheBackKeyForOneFrame) {
    pump.HandleEvent(Key(SDLK_ESCAPE, true));
    pump.HandleEvent(Key(SDLK_ESCAPE, true, true));  // auto-repeat is not a new press
    // Latch starts a new input frame from the events gathered so far. The first one shows the
    // press as down; the second, with no new events, drops "down" while the key still counts as
    // held.
    rt::Input::Latch();
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Escape));
    rt::Input::Latch();
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Escape));
    EXPECT_TRUE(rt::Input::GetKey(rt::Key::Escape));
    pump.HandleEvent(Key(SDLK_ESCAPE, false));
    rt::Input::Latch();
    EXPECT_TRUE(rt::Input::GetKeyUp(rt::Key::Escape));
    EXPECT_FALSE(pump.HandleEvent(Key(SDLK_q, true)));  // unmapped keys are left alone
}

// SDL puts the mouse's id in which; SDL_TOUCH_MOUSEID there marks a mouse event that SDL derived
// from a touch.
SDL_Event MouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST_F(EventsTest, MouseAndWheelBecomeFramePixelsFromTheBottomLeft) {
    // A 640x1136 frame shown in the middle of a 400x568 window, 284 points high.
    pump.SetFrameGeometry({400, 568}, rt::Rect{60, 0, 284, 568}, {640, 1136});
    // The click is 71 points into the 284-point-wide image, a quarter of it, giving x = 640 / 4 =
    // 160. Its y of 142 is a quarter of 568, or 284 frame pixels from the top; counted from the
    // bottom that is 1136 - 284 = 852.
    pump.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 60 + 71, 142));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    pump.HandleEvent(wheel);
    rt::Input::Latch();
    EXPECT_EQ(rt::Input::MousePosition(), (rt::Vec2{160, 852}));
    EXPECT_TRUE(rt::Input::GetMouseButtonDown(0));
    EXPECT_EQ(rt::Input::MouseScrollDelta(), (rt::Vec2{0, 2}));
    // Touch emulation is off unless a test turns it on, so the click stays a mouse button and
    // makes no finger.
    EXPECT_EQ(rt::Input::TouchCount(), 0);
}

TEST_F(EventsTest, WithTouchEmulationTheLeftButtonIsFingerZero) {
    pump.SetTouchEmulation(true);
    // Window and frame have the same size here, so only the vertical flip remains: y = 136 from
    // the top becomes 1136 - 136 = 1000.
    pump.SetFrameGeometry({640, 1136}, rt::Rect{0, 0, 640, 1136}, {640, 1136});
    pump.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 100, 136));
    rt::Input::Latch();
    ASSERT_EQ(rt::Input::TouchCount(), 1);
    EXPECT_EQ(rt::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(rt::Input::GetTouch(0).position, (rt::Vec2{100, 1000}));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 136;
    pump.HandleEvent(motion);
    // What SDL makes up from real fingers is dropped: the fingers come as themselves.
    pump.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID));
    // The made-up release must not lift the finger: had it counted, the phase below would be Ended
    // instead of Moved.
    rt::Input::Latch();
    ASSERT_EQ(rt::Input::TouchCount(), 1);
    EXPECT_EQ(rt::Input::GetTouch(0).phase, rt::TouchPhase::Moved);
    // This release comes from the ordinary mouse (which is 0), so it does end the touch.
    pump.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 120, 136));
    rt::Input::Latch();
    EXPECT_EQ(rt::Input::GetTouch(0).phase, rt::TouchPhase::Ended);
    EXPECT_FALSE(rt::Input::GetMouseButtonUp(0));  // the button itself was never reported
}

}  // namespace
