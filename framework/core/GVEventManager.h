#pragma once
// The framework's publish/subscribe bus.
//
// Listeners register per (tag, owner); a raise calls every live listener of its tag at once,
// newest registration first (after removals the order is shuffled by swap-removal; nobody may
// rely on an order). Removal only marks the entry, which stops it being called at once; the
// lists change in Update(), which the director calls once per frame, so callbacks may add and
// remove registrations freely, their own included.
//
// Owners are identified by rt::OwnerKey. Entries of an rt::Object owner that has been freed are
// never called; the first raise that meets one marks all of that owner's entries for removal.
//
// A listener that throws is logged as one error line (tag, owner, message) and the raise goes on
// with the next listener.
//
// Main thread only.

#include "framework/core/GVEventEntry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GVEventManager {
public:
    GVEventManager() = default;
    ~GVEventManager();
    GVEventManager(const GVEventManager&) = delete;
    GVEventManager& operator=(const GVEventManager&) = delete;

    // The bus the director created at start-up (null before). Construction does not publish:
    // the director calls SetSP(new GVEventManager()) once; tests use their own instances.
    // Destroying the published instance unpublishes it.
    static GVEventManager* SP() { return s_sp; }
    static void SetSP(GVEventManager* bus) { s_sp = bus; }

    // A second AddEvent for a live (target, tag) pair keeps the first handler; one for a pair
    // whose removal is pending cancels the removal (again keeping the first handler).
    void AddEvent(std::string_view tag, GVEventHandler handler, rt::OwnerKey target);
    void RemoveEvent(std::string_view tag, rt::OwnerKey target);
    void RemoveAllEvent(rt::OwnerKey target);

    // Listeners added during the raise are not called by it; listeners removed during it are
    // skipped if it has not reached them yet. Raises may nest.
    void ExecuteEvent(std::string_view tag, const rt::Args& args);
    void ExecuteEvent(std::string_view tag);

    // Flush of pending removals. Called outside any raise only; a call from inside a listener is
    // ignored (the flush happens at the next call).
    void Update();

    // Read-only views for diagnostics and tests.
    std::size_t ListenerCount(std::string_view tag) const;  // entries in the tag's list, marked ones included
    bool HasTagList(std::string_view tag) const;
    bool IsTargetKnown(rt::OwnerKey target) const;
    bool IsRemovalPending() const { return m_isRemoveDirty; }

private:
    // Lookup by string_view without building a std::string, so a raise never allocates.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    using EntryList = std::vector<GVEventEntry*>;

    GVEventEntry* FindInTarget(const EntryList& list, std::string_view tag) const;
    void MarkForRemoval(GVEventEntry* entry);
    static void SwapRemove(EntryList& list, GVEventEntry* entry);

    std::unordered_map<rt::OwnerKey, EntryList, rt::OwnerKey::Hash> m_targetMaps;
    std::unordered_map<std::string, EntryList, TagHash, std::equal_to<>> m_tagMaps;
    EntryList m_removeList;
    bool m_isRemoveDirty = false;
    int m_dispatchDepth = 0;  // raises in progress; the flush must not run inside one

    static inline GVEventManager* s_sp = nullptr;
};
