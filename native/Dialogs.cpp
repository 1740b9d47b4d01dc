// The native dialog library stand-in: modal boxes the front end draws, answered by a tap.

#include "native/State.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Java.h"

#include <algorithm>

namespace native::detail {

using rt::platform::Java;
using rt::platform::JavaObject;
using rt::platform::JType;

// New dialogs go to the back of the list, and the back one is what Press and Release work on, so a
// second dialog keeps taps from the first until it is answered or dismissed. The returned id is
// the one AnswerDialog sends back, which lets the caller match an answer to its dialog.
int OpenDialog(std::string title, std::string message, std::vector<std::string> buttons, std::vector<bool> submits,
               bool quit) {
    State& s = S();
    Dialog d;
    d.id = s.nextDialogId++;
    d.title = std::move(title);
    d.message = std::move(message);
    d.buttons = std::move(buttons);
    d.submits = std::move(submits);
    d.quit = quit;
    s.dialogs.push_back(std::move(d));
    UpdateBlocker();
    return s.dialogs.back().id;
}

void AnswerDialog(std::size_t index, std::size_t button) {
    State& s = S();
    if (index >= s.dialogs.size()) return;
    // Copied, because the erase below destroys the element while its submits, quit flag and id are
    // still needed.
    const Dialog d = s.dialogs[index];
    s.dialogs.erase(s.dialogs.begin() + std::ptrdiff_t(index));
    UpdateBlocker();
    // A dialog without buttons is answered with button 0, and 0 < 0 fails, so it counts as a
    // cancel.
    const bool submit = button < d.submits.size() && d.submits[button];
    if (d.quit) {
        // OK leaves the game as closing the window does.
        if (submit) {
            rt::Application::NotifyQuit();
            rt::Application::RequestQuit();
        }
        return;
    }
    Java::SendMessage(kDialogReceiver, submit ? "OnSubmit" : "OnCancel", std::to_string(d.id));
}

rt::Rect DialogBox(const Dialog& d) {
    const float k = S().scaleFactor;
    const float W = float(rt::Device::ScreenWidth()), H = float(rt::Device::ScreenHeight());
    // On narrow screens the 84% wins: a width of 600 pixels at scale 1 gives 504 rather than 540.
    const float w = std::min(W * 0.84f, 540 * k);
    const float h = (d.title.empty() ? 220 : 280) * k;
    return {(W - w) / 2, (H - h) / 2, w, h};
}

std::vector<rt::Rect> DialogButtons(const Dialog& d) {
    const float k = S().scaleFactor;
    const rt::Rect box = DialogBox(d);
    std::vector<rt::Rect> out;
    const std::size_t n = d.buttons.size();
    // An empty list tells Release that a tap anywhere answers, and returning here keeps n = 0 out
    // of the division below.
    if (n == 0) return out;
    const float margin = 20 * k, h = 64 * k;
    // The n buttons share what n + 1 margins leave: in a box 540 wide at scale 1, two buttons get
    // (540 - 60) / 2 = 240 each and start 20 and 280 from the box's left edge.
    const float w = (box.width - margin * float(n + 1)) / float(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back({box.x + margin + float(i) * (w + margin), box.y + margin, w, h});
    return out;
}

void RegisterDialogs() {
    rt::platform::JavaClassDef def{kDialogClass, {}, {}, {}};
    def.staticMethods = {
        {"GVShowDialog", {JType::String, JType::String},
         [](JavaObject*, const rt::Args& a) {
             // No button: a tap anywhere takes it away (an answer of cancel).
             return rt::Value(OpenDialog(a[0].AsString(), a[1].AsString(), {}, {}));
         }},
        {"GVShowDialogClose", {JType::String, JType::String, JType::String},
         [](JavaObject*, const rt::Args& a) {
             return rt::Value(OpenDialog(a[0].AsString(), a[1].AsString(), {a[2].AsString()}, {false}));
         }},
        {"GVShowDialogOK", {JType::String, JType::String, JType::String, JType::String},
         [](JavaObject*, const rt::Args& a) {
             return rt::Value(
                 OpenDialog(a[0].AsString(), a[1].AsString(), {a[2].AsString(), a[3].AsString()}, {true, false}));
         }},
        {"GVDissmissDialog", {JType::Int},
         [](JavaObject*, const rt::Args& a) {
             State& s = S();
             // Dismissing by id sends neither OnSubmit nor OnCancel, and an id that is already
             // gone removes nothing.
             std::erase_if(s.dialogs, [&](const Dialog& d) { return d.id == a[0].AsInt(); });
             UpdateBlocker();
             return rt::Value();
         }},
    };
    Java::RegisterClass(std::move(def));
}

}  // namespace native::detail
