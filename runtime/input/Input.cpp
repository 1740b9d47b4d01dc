#include "runtime/input/Input.h"

#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"

#include <algorithm>
#include <array>

namespace rt {
namespace {

constexpr int kButtons = 3;

struct Finger {
    int id;
    Vec2 pos;
    Vec2 lastLatched;
    bool down;   // still touching
    bool began;  // went down since the last latch
    bool ended;  // lifted since the last latch
    bool canceled;
};

struct InputState {
    // reported
    std::array<bool, std::size_t(Key::Count)> keyNow{};
    std::array<bool, std::size_t(Key::Count)> keyPressedSince{};  // went down (maybe up again) since last latch
    Vec2 mouseNow;
    bool mousePresent = true;
    std::array<bool, kButtons> buttonNow{};
    std::array<bool, kButtons> buttonPressedSince{};
    std::array<bool, kButtons> buttonReleasedSince{};
    std::array<bool, std::size_t(Key::Count)> keyReleasedSince{};
    std::vector<Finger> fingers;

    // latched
    std::array<bool, std::size_t(Key::Count)> key{}, keyDown{}, keyUp{};
    Vec2 mouse;
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    std::vector<Touch> touches;
    bool multiTouch = true;
};

InputState& S() { return RunState::Get().State<InputState>(); }

Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.id == id && (f.down || f.began)) return &f;
    return nullptr;
}

}  // namespace

void Input::ReportKey(Key key, bool down) {
    auto& s = S();
    const auto k = std::size_t(key);
    if (k >= s.keyNow.size()) return;
    if (down && !s.keyNow[k]) s.keyPressedSince[k] = true;
    if (!down && s.keyNow[k]) s.keyReleasedSince[k] = true;
    s.keyNow[k] = down;
}

void Input::ReportMousePosition(Vec2 screen) { S().mouseNow = screen; }
void Input::ReportMousePresent(bool present) { S().mousePresent = present; }

void Input::ReportMouseButton(int button, bool down) {
    auto& s = S();
    if (button < 0 || button >= kButtons) return;
    if (down && !s.buttonNow[std::size_t(button)]) s.buttonPressedSince[std::size_t(button)] = true;
    if (!down && s.buttonNow[std::size_t(button)]) s.buttonReleasedSince[std::size_t(button)] = true;
    s.buttonNow[std::size_t(button)] = down;
}

void Input::ReportTouchDown(int fingerId, Vec2 screen) {
    if (FindFinger(fingerId)) return;
    S().fingers.push_back(Finger{fingerId, screen, screen, true, true, false, false});
}

void Input::ReportTouchMove(int fingerId, Vec2 screen) {
    if (Finger* f = FindFinger(fingerId)) f->pos = screen;
}

void Input::ReportTouchUp(int fingerId, Vec2 screen, bool canceled) {
    if (Finger* f = FindFinger(fingerId)) {
        f->pos = screen;
        f->down = false;
        f->ended = true;
        f->canceled = canceled;
    }
}

bool Input::GetKey(Key key) { return std::size_t(key) < S().key.size() && S().key[std::size_t(key)]; }
bool Input::GetKeyDown(Key key) { return std::size_t(key) < S().keyDown.size() && S().keyDown[std::size_t(key)]; }
bool Input::GetKeyUp(Key key) { return std::size_t(key) < S().keyUp.size() && S().keyUp[std::size_t(key)]; }

bool Input::MousePresent() { return S().mousePresent; }
Vec2 Input::MousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().button[std::size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().buttonDown[std::size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().buttonUp[std::size_t(b)]; }

int Input::TouchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::Latch() {
    auto& s = S();
    for (std::size_t k = 0; k < s.key.size(); ++k) {
        s.keyDown[k] = s.keyPressedSince[k];
        s.keyUp[k] = s.keyReleasedSince[k];
        s.key[k] = s.keyNow[k] || s.keyPressedSince[k];
        s.keyPressedSince[k] = s.keyReleasedSince[k] = false;
    }
    s.mouse = s.mouseNow;
    for (std::size_t b = 0; b < s.button.size(); ++b) {
        s.buttonDown[b] = s.buttonPressedSince[b];
        s.buttonUp[b] = s.buttonReleasedSince[b];
        s.button[b] = s.buttonNow[b] || s.buttonPressedSince[b];
        s.buttonPressedSince[b] = s.buttonReleasedSince[b] = false;
    }
    s.touches.clear();
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.began ? Vec2{} : f.pos - f.lastLatched;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else
            t.phase = (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
        // A finger that went down and up between two frames reports Began now and Ended next.
        if (f.began) {
            f.began = false;
        } else if (f.ended) {
            f.ended = false;
        }
        f.lastLatched = f.pos;
        if (!s.multiTouch && !s.touches.empty()) continue;
        s.touches.push_back(t);
    }
    std::erase_if(s.fingers, [](const Finger& f) { return !f.down && !f.began && !f.ended; });
}

void Input::Install() {
    // Once per engine: a second latch in the same frame would turn every press into a hold.
    // Hook ids are never reused, so removing an id from before an Engine::Reset does nothing.
    static int s_hook = 0;
    Engine::Get().RemovePhaseHook(s_hook);
    s_hook = Engine::Get().AddPhaseHook(Phase::Input, &Input::Latch);
}

void Input::ResetForTests() { S() = InputState{}; }

}  // namespace rt
