#pragma once
// Native dialogs: shown through the native dialog library, answered by messages from the native
// side to the scene object "GVDialogManager" (OnSubmit / OnCancel with the id as decimal text).

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {
class TypeRegistry;
}

// One dialog waiting for its answer. The handler gets true for accepted, false for closed,
// cancelled or dismissed, and is called at most once.
class GVNativeDialog {
public:
    int ID = -1;
    std::string Title;
    std::string Msg;
    std::string Close;
    std::function<void(bool)> Handle;

    void onClose(bool b);
    // Dismisses the dialog if it was shown.
    void Destroy();
};

class GVDialogManager : public rt::Component {
public:
    static constexpr const char* DialogClass = "com.dalmere.gvnative.dialog.GVDialogManager";

    static void RegisterType(rt::TypeRegistry& r);
    // Creates the hidden, kept object "GVDialogManager" on first use.
    static GVDialogManager* SP();
    // Destroys the manager and forgets its dialogs (the run state's reset).
    static void Reset();

    void Init() {}
    std::shared_ptr<GVNativeDialog> ShowDialog(const std::string& title, const std::string& msg, std::function<void(bool)> handle);
    std::shared_ptr<GVNativeDialog> ShowDialogClose(const std::string& title, const std::string& msg, const std::string& close,
                                                    std::function<void(bool)> handle);
    std::shared_ptr<GVNativeDialog> ShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                                                 const std::string& close, std::function<void(bool)> handle);
    void DissmissDialog(int id);

    // The native side's answers.
    void OnSubmit(const std::string& idStr);
    void OnCancel(const std::string& idStr);

    bool IsWaiting(int id) const { return _delegates.count(id) != 0; }

    std::string DisLable;
    std::string OKLable;
    std::string CancelLable;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<GVNativeDialog> Enter(std::shared_ptr<GVNativeDialog> dialog, int id);
    void Answer(const std::string& idStr, bool accepted);

    std::map<int, std::shared_ptr<GVNativeDialog>> _delegates;
    static inline rt::Ref<GVDialogManager> s_SP;
};
