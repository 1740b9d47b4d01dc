#pragma once
// The registry of UI controllers by UI id, and the router of the UI bus tags to them.
//
// The six tag handlers are registered on the bus when the manager is built, so SP() must be
// first read after the director has created the bus. Controllers are owned by the manager from
// registration until RemoveUICtrl (or the end of the program).

#include "framework/core/GVSingleton.h"
#include "framework/ui/GVUIBaseCtrl.h"
#include "runtime/core/Value.h"

#include <map>
#include <memory>
#include <vector>

class GVUIMananger : public GVSingleton<GVUIMananger> {
public:
    // An id may be registered once: a second registration is refused (error line, false) and
    // the first controller stays. A null controller is a caller error (assert, false).
    bool RegisterUICtrl(int uiName, std::unique_ptr<GVUIBaseCtrl> ctrl);
    // Destroys the controller's view, then unregisters the controller. It is not called again;
    // it is freed with the manager, since it may be the very caller (a hook of its own).
    void RemoveUICtrl(int uiName);
    GVUIBaseCtrl* GetUICtrl(int uiName) const;

private:
    friend class GVSingleton<GVUIMananger>;
    GVUIMananger();
    ~GVUIMananger();

    // The controller named by args[0]; null (and nothing happens) for an unknown id.
    GVUIBaseCtrl* Target(std::string_view tag, const rt::Args& args) const;

    std::map<int, std::unique_ptr<GVUIBaseCtrl>> m_UIDics;
    std::vector<std::unique_ptr<GVUIBaseCtrl>> m_removed;
};
