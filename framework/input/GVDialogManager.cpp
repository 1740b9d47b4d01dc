/*
 * Shows native dialogs and routes their answers back to C++ handlers. A Show call gets an id from
 * the Java side and files the dialog under it in _delegates; the answer arrives later as text
 * through OnSubmit or OnCancel, or the dialog is dismissed from code. Both ways take the dialog
 * out of the map before running its handler, so an id is answered once.
 */
#include "framework/input/GVDialogManager.h"

#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/platform/Java.h"

#include <charconv>

using rt::platform::Java;

// The handler is moved to a local and the member cleared before the call, so a nested onClose
// finds nothing to run. The explicit null is needed because a moved-from std::function has an
// unspecified value.
void GVNativeDialog::onClose(bool b) {
    if (!Handle) return;
    auto handle = std::move(Handle);
    Handle = nullptr;
    handle(b);
}

void GVNativeDialog::Destroy() {
    // -1 is the id before Enter has assigned one. For a dialog still waiting, this leads to its
    // handler being called with false.
    if (ID != -1) GVDialogManager::SP()->DissmissDialog(ID);
}

void GVDialogManager::RegisterType(rt::TypeRegistry& r) {
    // The native side's messages find the answer methods by these names, so renaming one here cuts
    // off its answers.
    r.Register<GVDialogManager>("GVDialogManager")
        .Method("OnSubmit", &GVDialogManager::OnSubmit)
        .Method("OnCancel", &GVDialogManager::OnCancel);
}

GVDialogManager* GVDialogManager::SP() {
    // A manager already being destroyed is not handed out; a new one takes its place.
    if (GVDialogManager* m = s_SP.Get(); m && !m->IsDestroying()) return m;
    rt::RunState::Get().AddReset("GVDialogManager", &GVDialogManager::Reset);
    rt::SceneObject* go = rt::SceneObject::Create("GVDialogManager");
    go->SetHidden(true);
    auto* m = go->AddComponent<GVDialogManager>();
    // Kept across scenes so that dialogs still waiting can be answered after a scene change.
    rt::KeepAcrossScenes(go);
    s_SP = m;
    return m;
}

void GVDialogManager::Reset() {
    if (GVDialogManager* m = s_SP.Get()) {
        // Waiting dialogs are dropped without calling their handlers.
        m->_delegates.clear();
        rt::Destroy(m->Owner());
    }
    s_SP.Reset();
}

void GVDialogManager::OnCreate() {
    const std::string& language = rt::Device::Language();
    // Two language names select the Chinese texts; any other gets the English ones.
    if (language == "Chinese" || language == "ChineseSimplified") {
        DisLable = "您喜欢这个游戏吗？请给这款游戏评分吧！";
        OKLable = "立刻评价";
        CancelLable = "残忍拒绝";
    } else {
        DisLable = "Do you like this game？Please rate this game！";
        OKLable = "OK";
        CancelLable = "Cancel";
    }
}

// Shares the dialog between the map and the caller. An id that is already present has its entry
// replaced.
std::shared_ptr<GVNativeDialog> GVDialogManager::Enter(std::shared_ptr<GVNativeDialog> dialog, int id) {
    dialog->ID = id;
    _delegates[id] = dialog;
    return dialog;
}

namespace {
std::shared_ptr<GVNativeDialog> NewDialog(const std::string& title, const std::string& msg, const std::string& close,
                                          std::function<void(bool)> handle) {
    auto d = std::make_shared<GVNativeDialog>();
    d->Title = title;
    d->Msg = msg;
    d->Close = close;
    d->Handle = std::move(handle);
    return d;
}
}  // namespace

std::shared_ptr<GVNativeDialog> GVDialogManager::ShowDialog(const std::string& title, const std::string& msg,
                                                            std::function<void(bool)> handle) {
    auto d = NewDialog(title, msg, "", std::move(handle));
    // The native call returns the id that the answer will carry, which makes it the map key.
    return Enter(d, Java::CallStatic(DialogClass, "GVShowDialog", {title, msg}).AsInt());
}

std::shared_ptr<GVNativeDialog> GVDialogManager::ShowDialogClose(const std::string& title, const std::string& msg,
                                                                 const std::string& close, std::function<void(bool)> handle) {
    auto d = NewDialog(title, msg, close, std::move(handle));
    return Enter(d, Java::CallStatic(DialogClass, "GVShowDialogClose", {title, msg, close}).AsInt());
}

std::shared_ptr<GVNativeDialog> GVDialogManager::ShowDialogOK(const std::string& title, const std::string& msg,
                                                              const std::string& ok, const std::string& close,
                                                              std::function<void(bool)> handle) {
    auto d = NewDialog(title, msg, close, std::move(handle));
    // The ok label goes to the native call alone; the dialog object has no field for it.
    return Enter(d, Java::CallStatic(DialogClass, "GVShowDialogOK", {title, msg, ok, close}).AsInt());
}

void GVDialogManager::DissmissDialog(int id) {
    // The native side is told first, even for an id the map does not know; such an id then ends in
    // the warning.
    Java::CallStatic(DialogClass, "GVDissmissDialog", {id});
    auto it = _delegates.find(id);
    if (it == _delegates.end()) {
        rt::Log::Warningf("undefined id:{}", id);
        return;
    }
    // Out of the map before the handler runs, so a handler that dismisses again only logs.
    auto dialog = std::move(it->second);
    _delegates.erase(it);
    dialog->onClose(false);
}

void GVDialogManager::OnSubmit(const std::string& idStr) { Answer(idStr, true); }
void GVDialogManager::OnCancel(const std::string& idStr) { Answer(idStr, false); }

// Shared by both answers: parses the id, takes the dialog out of the map and runs its handler.
void GVDialogManager::Answer(const std::string& idStr, bool accepted) {
    int id = 0;
    const char* end = idStr.data() + idStr.size();
    const auto [ptr, ec] = std::from_chars(idStr.data(), end, id);
    // The whole text must be a number that fits an int: "12" looks up dialog 12, while "12x" stops
    // before the end and is treated as unknown.
    auto it = ec == std::errc() && ptr == end ? _delegates.find(id) : _delegates.end();
    if (it == _delegates.end()) {
        rt::Log::Warningf("undefined id:{}", idStr);
        return;
    }
    auto dialog = std::move(it->second);
    // Erased before the handler runs, so IsWaiting is already false inside it and a repeated
    // answer only logs.
    _delegates.erase(it);
    dialog->onClose(accepted);
}
