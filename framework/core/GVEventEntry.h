#pragma once
// One registration on the event bus: the listener of one tag for one owner.

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <functional>
#include <string>
#include <string_view>

// Called with the raised tag and the raise's argument array. The same array object reaches every
// listener of one raise, so a listener must not keep a reference to it past the call. Removal goes
// by (tag, owner), never by handler, so a capturing lambda is the usual form.
using GVEventHandler = std::function<void(std::string_view tag, const rt::Args& args)>;

struct GVEventEntry {
    std::string tag;
    rt::OwnerKey target;
    GVEventHandler func;
    bool isDirty = false;  // a removal is pending: never called again, dropped by the next flush

    void Init(std::string_view Tag, rt::OwnerKey Target, GVEventHandler Handler) {
        tag.assign(Tag);
        target = Target;
        func = std::move(Handler);
    }
    void Destory() {
        isDirty = false;
        func = nullptr;
    }
    void Execute(const rt::Args& args) const { func(tag, args); }
};
