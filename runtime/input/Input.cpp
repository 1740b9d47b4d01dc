/*
 * Collects device changes as they are reported and turns them into a picture that stays the same
 * for a whole frame. The report functions write the reported half of InputState: current values
 * plus flags for what changed since the last latch. Latch copies that half into the latched half
 * and clears the flags, and key, button, pointer position, scroll and touch reads use only the
 * latched half. Named axes and buttons are looked up in small tables and go through the same
 * latched key reads. Nothing new becomes visible until Latch runs, so Install must have hooked it
 * into the engine, or the caller must call it directly.
 */
#include "runtime/input/Input.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace rt {
namespace {

constexpr int kButtons = 3;

struct Finger {
    int id;
    Vec2 pos;
    // Position at the previous latch, the base for the next deltaPosition.
    Vec2 lastLatched;
    bool down;   // still touching
    bool began;  // went down since the last latch
    bool ended;  // lifted since the last latch
    bool canceled;
    TouchType type;
    bool ignored = false;  // multi-touch off: went down while another finger was down
};

// A "now" array alone would lose a press and release that both fall between two latches. The
// "Since" arrays remember such changes until Latch has used them.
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
    Vec2 scrollSince;
    bool touchSupported = false;

    // latched
    std::array<bool, std::size_t(Key::Count)> key{}, keyDown{}, keyUp{};
    Vec2 mouse;
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    std::vector<Touch> touches;
    Vec2 scroll;
    bool multiTouch = true;
    std::set<std::string, std::less<>> unknownNames;  // reported once each
};

InputState& S() { return RunState::Get().State<InputState>(); }

// Finds only fingers that can still take reports. One that has lifted and already reported Began
// is skipped while it waits to report Ended, so a new touch with the same id gets its own entry.
// The pointer goes into the vector and is invalid after a push_back or erase.
Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.id == id && (f.down || f.began)) return &f;
    return nullptr;
}

}  // namespace

void Input::ReportKey(Key key, bool down) {
    auto& s = S();
    const auto k = std::size_t(key);
    // Drops Key::Count and out-of-range values; a negative one becomes huge in the cast and fails
    // here too.
    if (k >= s.keyNow.size()) return;
    // Only a real change sets a flag, so repeated down reports for a held key do not count as new
    // presses.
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

void Input::ReportScroll(Vec2 delta) { S().scrollSince += delta; }

void Input::ReportTouchDown(int fingerId, Vec2 screen, TouchType type) {
    if (FindFinger(fingerId)) return;
    // Appending keeps the list in the order the fingers went down, which Latch relies on to choose
    // the first touch.
    S().fingers.push_back(Finger{fingerId, screen, screen, true, true, false, false, type});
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

Vec2 Input::MouseScrollDelta() { return S().scroll; }
bool Input::TouchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }

namespace {
struct AxisKeys {
    std::string_view name;
    Key negative, positive;
};
constexpr AxisKeys kAxes[] = {{"Horizontal", Key::Left, Key::Right}, {"Vertical", Key::Down, Key::Up}};
struct ButtonKey {
    std::string_view name;
    Key key;
};
constexpr ButtonKey kButtonKeys[] = {{"Submit", Key::Return}, {"Cancel", Key::Escape}};

// Names are remembered without their kind, so one already reported as an axis is not reported
// again as a button.
void ReportUnknown(std::string_view kind, std::string_view name) {
    auto& names = S().unknownNames;
    if (names.find(name) != names.end()) return;
    names.emplace(name);
    Log::Errorf("Input: there is no {} \"{}\"", kind, name);
}

// Whether any key of a named button or axis passes the test; known = false for an unknown name.
template <class F>
bool AnyKey(std::string_view name, F test, bool& known) {
    // The test is one of the latched key getters. With GetKeyDown, an axis name gives true when
    // either key goes down, even if the other is already held.
    known = true;
    for (const AxisKeys& a : kAxes)
        if (a.name == name) return test(a.negative) || test(a.positive);
    for (const ButtonKey& b : kButtonKeys)
        if (b.name == name) return test(b.key);
    known = false;
    return false;
}
}  // namespace

float Input::GetAxisRaw(std::string_view axis) {
    // Opposite keys cancel out: with Left and Right both held the result is 1 - 1 = 0.
    for (const AxisKeys& a : kAxes)
        if (a.name == axis) return (GetKey(a.positive) ? 1.f : 0.f) - (GetKey(a.negative) ? 1.f : 0.f);
    ReportUnknown("axis", axis);
    return 0;
}

bool Input::GetButton(std::string_view button) {
    bool known = false;
    const bool down = AnyKey(button, &Input::GetKey, known);
    if (!known) ReportUnknown("button", button);
    return down;
}

bool Input::GetButtonDown(std::string_view button) {
    bool known = false;
    const bool down = AnyKey(button, &Input::GetKeyDown, known);
    if (!known) ReportUnknown("button", button);
    return down;
}

int Input::TouchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // A bad index gives a default Touch, whose phase is Began, so callers should keep the index
    // below TouchCount().
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::Latch() {
    auto& s = S();
    for (std::size_t k = 0; k < s.key.size(); ++k) {
        // A key tapped between two latches has keyDown, keyUp and key all true for one frame. At
        // the next latch all three are false, unless something new was reported.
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
    s.scroll = s.scrollSince;
    // Scroll is a sum of movements, not a state, so it must start again from zero or the same
    // movement would count every frame.
    s.scrollSince = {};
    s.touches.clear();
    if (!s.multiTouch) {
        // One finger at a time: any finger that comes down while another one is down is
        // ignored until it lifts, so it never turns into a press when the first one lifts.
        bool tracked = false;
        // The first finger not yet ignored is the one being tracked, and the later ones are
        // marked. The mark stays with the finger, so when the tracked one is gone a marked finger
        // does not take its place.
        for (auto& f : s.fingers) {
            if (f.ignored) continue;
            if (tracked) f.ignored = true;
            tracked = true;
        }
    }
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        // A new finger has no earlier frame to compare with. Down at x = 10 and moved to 15 before
        // the latch, it reports Began at 15 with no delta; moved on to 18, it then reports a delta
        // of 3.
        t.deltaPosition = f.began ? Vec2{} : f.pos - f.lastLatched;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else
            t.phase = (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
        t.type = f.type;
        // A finger that went down and up between two frames reports Began now and Ended next.
        if (f.began) {
            // Only one flag is cleared per latch, so a quick tap keeps its ended flag and stays in
            // the list for one more frame.
            f.began = false;
        } else if (f.ended) {
            f.ended = false;
        }
        f.lastLatched = f.pos;
        // The skip comes after the flags are updated, so that unreported fingers also run through
        // their phases and get erased once lifted.
        if (!s.multiTouch && (f.ignored || !s.touches.empty())) continue;
        s.touches.push_back(t);
    }
    // Keeps the order of the remaining fingers. A finger goes only once it has lifted and both its
    // phases have been used up.
    std::erase_if(s.fingers, [](const Finger& f) { return !f.down && !f.began && !f.ended; });
    if (s.touchSupported && !s.touches.empty()) {
        // The first touch is the primary button, as on a phone.
        const Touch& t = s.touches.front();
        const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Overwrites only the latched values. The reported mouse state is untouched and shows
        // again at the first latch without a touch.
        s.mouse = t.position;
        s.button[0] = !lifted;
        s.buttonDown[0] = t.phase == TouchPhase::Began;
        s.buttonUp[0] = lifted;
    }
}

void Input::Install() {
    // Once per engine: a second latch in the same frame would turn every press into a hold.
    // Hook ids are never reused, so removing an id from before an Engine::Reset does nothing.
    static int s_hook = 0;
    Engine::Get().RemovePhaseHook(s_hook);
    s_hook = Engine::Get().AddPhaseHook(Phase::Input, &Input::Latch);
}

// Also clears settings such as multi-touch and touch support, and the names already reported. The
// installed phase hook stays.
void Input::ResetForTests() { S() = InputState{}; }

}  // namespace rt
