// Window events become application notifications and key state.

#include "app/frontend/Events.h"
#include "runtime/core/Application.h"
#include "runtime/core/RunState.h"
#include "runtime/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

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

TEST_F(EventsTest, AThrowingListenerLosesNeitherTheEventNorTheProgram) {
    rt::Application::OnPause([](bool) { throw std::runtime_error("pause handler"); });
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

}  // namespace
