#pragma once
// The stand-ins' shared state (main thread only, except the reward thread, which touches
// nothing here but its own copies).

#include "native/StandIn.h"
#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace rt {
class SceneObject;
}

namespace native::detail {

struct AdConfig {
    AdKind kind = AdKind::Banner;
    float loadDelay = 1.f;  // unscaled seconds
    int failures = 0;       // loads that fail before one succeeds
    rt::Vec2 size{640, 100};  // design pixels (banner, box)
    float countdown = 5.f;    // full screen
};

struct Ad {
    AdConfig config;
    bool known = false;  // configured; other ids fail every load
    bool created = false;
    bool loading = false;
    float loadLeft = 0;
    int failuresLeft = 0;
    bool loaded = false;
    bool shown = false;  // banner and box: wanted on screen (drawn once loaded)
    bool hasPosition = false;
    rt::Vec2 position;  // ForceUpdatePosition: pixels from the top left
};

enum class Full { None, Opening, Showing };

struct Callback {
    std::string method;
    rt::Args args;
};

struct Dialog {
    int id = 0;
    std::string title, message;
    std::vector<std::string> buttons;
    std::vector<bool> submits;  // per button: OnSubmit (true) or OnCancel
    bool quit = false;          // the stand-in's own "Quit?" dialog
};

struct State {
    Settings settings;
    float scaleFactor = 1.f;
    rt::Value listener;
    std::map<std::string, AdConfig, std::less<>> configs;
    std::map<std::string, Ad, std::less<>> ads;
    std::vector<Callback> queued, delivering;

    Full full = Full::None;
    std::string fullId;
    float fullLeft = 0;
    std::thread rewardThread;

    std::vector<Dialog> dialogs;
    int nextDialogId = 1;  // never reused, across runs too
    int pressedDialog = 0, pressedButton = -1;
    bool pressedClose = false;

    rt::Ref<rt::SceneObject> blocker;
    int inputHook = 0;
};

State& S();
void Queue(std::string method, rt::Args args);
void CloseFullScreen(bool early);
void Hold(bool held);
// Layout shared by drawing and hit tests.
rt::Rect DialogBox(const Dialog& d);
std::vector<rt::Rect> DialogButtons(const Dialog& d);
rt::Rect AdRect(const std::string& id, const Ad& ad);
rt::Rect CloseButtonRect();
void RegisterAds();
void RegisterDialogs();
int OpenDialog(std::string title, std::string message, std::vector<std::string> buttons, std::vector<bool> submits,
               bool quit = false);
void AnswerDialog(std::size_t index, std::size_t button);
void UpdateBlocker();

}  // namespace native::detail
