#pragma once
// The desktop stand-ins of the phone-side components: the plugin SDK (adverts, analytics, other
// SDKs) and the native dialog library. The game reaches them only through rt::platform::Java;
// the executable and the tests register them, drive their time and draw what they show.
//
// One frame of the desktop loop is RunFrame(dt): the stand-ins' own time first (between game
// frames: callbacks caused by the last frame are delivered, loads and countdowns advance), then
// a game frame, unless a full-screen advert pauses the game as a phone does. See README.md.

#include "runtime/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace native {

inline constexpr const char* kSdkClass = "com.gorvin.gvpluginsdk.GVPluginSDK";
inline constexpr const char* kAdsWrapperClass = "com.gorvin.gvpluginsdk.GVADSWrapper";
inline constexpr const char* kAnalysisWrapperClass = "com.gorvin.gvpluginsdk.GVAnalysisWrapper";
inline constexpr const char* kOtherSdkWrapperClass = "com.gorvin.gvpluginsdk.GVOtherSDKWrapper";
inline constexpr const char* kDialogClass = "com.dalmere.gvnative.dialog.GVDialogManager";
// Answers to dialogs go to the scene object of this name.
inline constexpr const char* kDialogReceiver = "GVDialogManager";

// How the rewarded video ends.
enum class AdOutcome {
    Rewarded,      // watched to the end: reward type "complete"
    Closed,        // closed early: reward type "closed"
    NotReady,      // its loads fail
    NoPermission,  // the player may not get it
};
// "rewarded", "closed", "not-ready", "no-permission"; false for anything else.
bool ParseAdOutcome(std::string_view text, AdOutcome& out);
const char* AdOutcomeName(AdOutcome outcome);

struct Settings {
    AdOutcome outcome = AdOutcome::Rewarded;
    // Close each full-screen advert by itself when its countdown ends (headless runs and tests:
    // nobody is there to press its close button).
    bool autoClose = false;
};

// Registers the Java classes (the SDK, its wrappers, the dialog library, the player class).
void Register();
// After each rt::Engine::Reset: the input hook that reads taps on what the stand-ins show.
void Install();
// A new run: the reward thread is joined, adverts, dialogs and the listener are forgotten, the
// game is no longer paused. Settings stay.
void Reset();
void Configure(const Settings& settings);
const Settings& CurrentSettings();

// The stand-ins' time (unscaled seconds), on the main thread between game frames.
void Frame(float unscaledDt);
// True while a full-screen advert shows: the game gets no frames.
bool GamePaused();
// Reads this frame's taps and clicks (rt::Input, latched) on dialogs and adverts.
void ReadPointer();
// Frame, then a game frame or (paused) only the input latch and ReadPointer. True when the game
// had its frame.
bool RunFrame(float dt);

// ---- what the front end draws (screen pixels, origin bottom left)

enum class AdKind { Banner, Box, Interstitial, Rewarded };

struct AdView {
    std::string id;
    AdKind kind = AdKind::Banner;
    rt::Rect rect;
    bool fullScreen = false;
    float secondsLeft = 0;  // full screen: countdown
    rt::Rect closeButton;   // full screen
};

struct DialogView {
    int id = 0;
    std::string title, message;
    rt::Rect box;
    std::vector<std::string> buttons;
    std::vector<rt::Rect> buttonRects;
};

// Fills the lists (cleared first) in drawing order.
void VisibleAds(std::vector<AdView>& out);
void OpenDialogs(std::vector<DialogView>& out);

}  // namespace native
