#include "native/StandIn.h"

#include "native/State.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Java.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace native {
namespace detail {

void AdvanceLoads(float dt);

// Created on first use and never deleted, so no static destructor ends it while other exit code
// may still call in.
State& S() {
    static State* s = new State();
    return *s;
}

void Queue(std::string method, rt::Args args) { S().queued.push_back(Callback{std::move(method), std::move(args)}); }

namespace {

void JoinRewardThread() {
    State& s = S();
    // Joining a thread that was never started or is already joined throws, hence the check; it
    // lets callers join without knowing whether a reward ran.
    if (s.rewardThread.joinable()) s.rewardThread.join();
}

AdKind FullKind() {
    State& s = S();
    auto it = s.ads.find(s.fullId);
    // An id missing from ads counts as an interstitial, so closing it gives no reward.
    return it == s.ads.end() ? AdKind::Interstitial : it->second.config.kind;
}

void Deliver() {
    State& s = S();
    if (s.queued.empty()) return;
    // Handlers may queue more callbacks while these run. The swap sends those to the other vector,
    // where they wait for the next Frame; looping over queued itself would break when a push_back
    // reallocates it.
    s.delivering.swap(s.queued);
    for (const Callback& c : s.delivering) {
        // Checked before each callback: once there is no listener, the rest are dropped by the
        // clear below.
        if (s.listener.IsNone()) break;
        rt::platform::Java::Invoke(s.listener, c.method, c.args);
    }
    s.delivering.clear();
}

// The right and top edges are outside, so a point on the border of two touching rectangles hits
// just one.
bool Inside(const rt::Rect& r, rt::Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// The taps that start and end on the same button count, as on a phone.
void Press(rt::Vec2 p) {
    State& s = S();
    s.pressedClose = false;
    s.pressedDialog = 0;
    s.pressedButton = -1;
    // The advert covers the dialogs, so while it shows a press can reach its close button and
    // nothing else.
    if (s.full == Full::Showing) {
        s.pressedClose = Inside(CloseButtonRect(), p);
        return;
    }
    if (s.dialogs.empty()) return;
    const Dialog& d = s.dialogs.back();
    // The id is kept, not the index, so that Release can tell when another dialog has come to the
    // top since the press.
    s.pressedDialog = d.id;
    const auto buttons = DialogButtons(d);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (Inside(buttons[i], p)) s.pressedButton = int(i);
}

void Release(rt::Vec2 p) {
    State& s = S();
    if (s.full == Full::Showing) {
        // Closing before the countdown ends is early: with 2 seconds left a rewarded advert
        // reports "closed", with 0 left "complete".
        if (s.pressedClose && Inside(CloseButtonRect(), p)) CloseFullScreen(s.fullLeft > 0);
        s.pressedClose = false;
        return;
    }
    // Dialog ids start at 1, so a pressedDialog of 0 matches none and a release without its press
    // does nothing.
    if (s.dialogs.empty() || s.dialogs.back().id != s.pressedDialog) return;
    const Dialog& d = s.dialogs.back();
    const auto buttons = DialogButtons(d);
    if (buttons.empty()) {
        // AnswerDialog erases the element d refers to, so d must not be read after either call.
        AnswerDialog(s.dialogs.size() - 1, 0);
    } else if (s.pressedButton >= 0 && Inside(buttons[std::size_t(s.pressedButton)], p)) {
        AnswerDialog(s.dialogs.size() - 1, std::size_t(s.pressedButton));
    }
    s.pressedDialog = 0;
    s.pressedButton = -1;
}

}  // namespace

// While a full-screen advert plays the game is in the background, as on a phone: no focus, the
// pause notification, and its music and sounds held.
void Hold(bool held) {
    rt::Audio::Backend().SetPaused(held);
    if (held) {
        rt::Application::SetFocus(false);
        rt::Application::NotifyPause(true);
    } else {
        rt::Application::NotifyPause(false);
        rt::Application::SetFocus(true);
    }
}

void CloseFullScreen(bool early) {
    State& s = S();
    if (s.full == Full::None) return;
    const bool wasShowing = s.full == Full::Showing;
    const std::string id = s.fullId;
    // The kind is looked up through fullId, so this has to come before fullId is cleared.
    const bool rewarded = FullKind() == AdKind::Rewarded;
    s.full = Full::None;
    s.fullId.clear();
    if (rewarded) {
        // As on a phone, the reward comes from the SDK's own thread.
        JoinRewardThread();
        const std::string type = early ? "closed" : "complete";
        // The thread works on copies of the listener, id and type. The main thread waits for it in
        // the join below, so a reward handler that itself waits for the main thread would hang.
        s.rewardThread = std::thread([listener = s.listener, id, type] {
            if (!listener.IsNone()) rt::platform::Java::Invoke(listener, "onAdRewarded", {id, type, 1.0f});
        });
        // Joined at once: no reward is ever in flight across a reset or the program's end.
        JoinRewardThread();
        if (!early) Queue("onAdCompleted", {id});
    }
    // The closing callbacks are queued, not called, so after a full watch the listener gets
    // onAdRewarded now, then onAdCompleted and onAdClosed, in that order, on the next Frame.
    Queue("onAdClosed", {id});
    // An advert closed while still Opening never held the game, so there is nothing to release.
    if (wasShowing) Hold(false);
}

void UpdateBlocker() {
    State& s = S();
    std::vector<rt::Rect> rects;
    if (!s.dialogs.empty() || s.full != Full::None) {
        rects.push_back({0, 0, float(rt::Device::ScreenWidth()), float(rt::Device::ScreenHeight())});
    } else {
        for (const auto& [id, ad] : s.ads)
            if (ad.shown && ad.loaded && (ad.config.kind == AdKind::Banner || ad.config.kind == AdKind::Box))
                rects.push_back(AdRect(id, ad));
    }
    rt::SceneObject* root = s.blocker.Get();
    // The blocker is built the first time there is something to cover.
    if (!root && rects.empty()) return;
    if (!root) {
        // Taps on what the stand-ins show never reach the game: transparent hit areas on an
        // overlay canvas above every other.
        root = rt::SceneObject::CreateWith<rt::RectTransform>("NativeOverlayBlocker");
        root->SetHidden(true);
        auto* canvas = root->AddComponent<rt::Canvas>();
        canvas->SetSortingLayer("GVUILayer");
        canvas->SetSortingOrder(32767);
        root->AddComponent<rt::GraphicRaycaster>();
        rt::KeepAcrossScenes(root);
        s.blocker = root;
    }
    auto* rootRect = static_cast<rt::RectTransform*>(root->GetTransform());
    // Hit areas are reused and never removed: going from three rectangles to one leaves two
    // children inactive for later.
    std::size_t n = root->Children().size();
    while (n < rects.size()) {
        rt::SceneObject* child = rt::SceneObject::CreateWith<rt::RectTransform>("Hit", rootRect);
        auto* image = child->AddComponent<rt::Image>();
        image->SetColor({0, 0, 0, 0});
        ++n;
    }
    for (std::size_t i = 0; i < root->Children().size(); ++i) {
        rt::SceneObject* child = root->Children()[i].get();
        const bool used = i < rects.size();
        child->SetActive(used);
        if (!used) continue;
        auto* rt = static_cast<rt::RectTransform*>(child->GetTransform());
        // Anchors and pivot at the bottom left let the screen rectangle's position and size be
        // used unchanged.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({rects[i].width, rects[i].height});
        rt->SetAnchoredPosition({rects[i].x, rects[i].y});
    }
}

}  // namespace detail

using namespace detail;

bool ParseAdOutcome(std::string_view text, AdOutcome& out) {
    // Comparing with AdOutcomeName keeps the spellings in one place, but a new outcome must also
    // be added to this list to be parsed. On failure out is left as it was.
    for (AdOutcome o : {AdOutcome::Rewarded, AdOutcome::Closed, AdOutcome::NotReady, AdOutcome::NoPermission})
        if (text == AdOutcomeName(o)) {
            out = o;
            return true;
        }
    return false;
}

const char* AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Rewarded: return "rewarded";
        case AdOutcome::Closed: return "closed";
        case AdOutcome::NotReady: return "not-ready";
        case AdOutcome::NoPermission: return "no-permission";
    }
    return "?";
}

void Register() {
    rt::RunState::Get().AddReset("native", &Reset);
    RegisterAds();
    RegisterDialogs();
    rt::platform::JavaClassDef player{rt::platform::kPlayerClass, {}, {}, {}};
    player.staticFields.push_back({"currentActivity", [] {
                                       return rt::Value(std::shared_ptr<rt::Boxed>(
                                           std::make_shared<rt::platform::JavaObject>("android.app.Activity")));
                                   }});
    rt::platform::Java::RegisterClass(std::move(player));
}

void Install() {
    State& s = S();
    // The latch is installed before this hook, so the hook reads this frame's taps.
    s.inputHook = rt::Engine::Get().AddPhaseHook(rt::Phase::Input, [] { ReadPointer(); });
}

void Reset() {
    State& s = S();
    // The join has to come before the state is replaced, since assigning over a std::thread that
    // is still joinable ends the program.
    JoinRewardThread();
    const Settings keep = s.settings;
    const int nextDialog = s.nextDialogId;
    // This and the next two steps read the old state, so they come before it is overwritten: the
    // game is released, the blocker destroyed and the hook removed while their handles are still
    // known.
    if (s.full == Full::Showing) Hold(false);
    if (rt::SceneObject* b = s.blocker.Get()) rt::Destroy(b);
    if (s.inputHook) rt::Engine::Get().RemovePhaseHook(s.inputHook);
    s = State();
    s.settings = keep;
    s.nextDialogId = nextDialog;
}

void Configure(const Settings& settings) { S().settings = settings; }
const Settings& CurrentSettings() { return S().settings; }

// Delivery comes first, so what the steps below queue waits for the next Frame. An opening advert
// starts to show in one Frame and counts down from the next: with 5 seconds and a dt of 0.5, it
// reaches 0 in the tenth Frame after that.
void Frame(float dt) {
    State& s = S();
    JoinRewardThread();
    Deliver();
    if (s.full == Full::Opening) {
        // Paused as when minimised: no frames, no focus.
        s.full = Full::Showing;
        Hold(true);
        UpdateBlocker();
    } else if (s.full == Full::Showing) {
        s.fullLeft -= dt;
        if (s.fullLeft <= 0) {
            s.fullLeft = 0;
            // A rewarded advert set to end as Closed closes itself even without autoClose, and is
            // reported as early although its countdown ran out. Other kinds ignore that outcome.
            const bool closedEarly = FullKind() == AdKind::Rewarded && s.settings.outcome == AdOutcome::Closed;
            if (s.settings.autoClose || closedEarly) {
                CloseFullScreen(closedEarly);
                UpdateBlocker();
            }
        }
    }
    AdvanceLoads(dt);
}

bool GamePaused() { return S().full == Full::Showing; }

void ReadPointer() {
    State& s = S();
    if (s.full != Full::Showing && s.dialogs.empty()) return;
    // Down is handled before up, so a click that starts and ends within one frame still counts.
    if (rt::Input::GetMouseButtonDown(0)) Press(rt::Input::MousePosition());
    if (rt::Input::GetMouseButtonUp(0)) Release(rt::Input::MousePosition());
    for (int i = 0; i < rt::Input::TouchCount(); ++i) {
        const rt::Touch t = rt::Input::GetTouch(i);
        if (t.phase == rt::TouchPhase::Began) Press(t.position);
        if (t.phase == rt::TouchPhase::Ended) Release(t.position);
    }
}

bool RunFrame(float dt) {
    Frame(dt);
    if (GamePaused()) {
        // Without an engine tick the input hook does not run, so the latch and the read are done
        // here; otherwise the advert's close button could not be pressed.
        rt::Input::Latch();
        ReadPointer();
        return false;
    }
    rt::Engine::Get().Tick(dt);
    return true;
}

void VisibleAds(std::vector<AdView>& out) {
    State& s = S();
    out.clear();
    for (const auto& [id, ad] : s.ads) {
        if (!ad.shown || !ad.loaded || (ad.config.kind != AdKind::Banner && ad.config.kind != AdKind::Box)) continue;
        out.push_back(AdView{id, ad.config.kind, AdRect(id, ad), false, 0, {}});
    }
    // Added last, so it is drawn over the banners and boxes.
    if (s.full == Full::Showing) {
        const auto it = s.ads.find(s.fullId);
        const AdKind kind = it == s.ads.end() ? AdKind::Interstitial : it->second.config.kind;
        out.push_back(AdView{s.fullId, kind, AdRect(s.fullId, it == s.ads.end() ? Ad{} : it->second), true, s.fullLeft,
                             CloseButtonRect()});
    }
}

void OpenDialogs(std::vector<DialogView>& out) {
    out.clear();
    // Oldest first, so the last one drawn is the one that takes the taps.
    for (const Dialog& d : S().dialogs) out.push_back(DialogView{d.id, d.title, d.message, DialogBox(d), d.buttons, DialogButtons(d)});
}

}  // namespace native
