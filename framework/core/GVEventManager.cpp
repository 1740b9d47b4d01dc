/*
 * Keeps each registration as one heap entry shared by two indexes, by owner and by tag. A raise
 * finds the tag's list through a small cache and walks it, while removal looks the entry up by
 * owner, flags it and queues it. Update later unlinks the queued entries from both indexes and
 * frees them, which is why handlers may change registrations while a raise walks a list. Tag lists
 * stay in the map even when they become empty, and both the cache and a running raise rely on
 * that.
 */
#include "framework/core/GVEventManager.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <exception>

namespace {
const rt::Args kNoArgs;
}

namespace {
std::uint64_t Load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
std::uint32_t Load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
std::uint64_t Mix(std::uint64_t h, std::uint64_t k) {
    h = (h ^ k) * 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 31);
}
}  // namespace

std::size_t GVEventManager::TagHash::operator()(std::string_view s) const noexcept {
    // Fixed-size loads only (the tail overlaps the last full word), so no byte loop.
    const char* p = s.data();
    const std::size_t n = s.size();
    // The length goes into the seed because short tags can give the same bytes below: "a" and "aa"
    // both read as a, a, a.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    if (n >= 8) {
        std::size_t i = 0;
        // For 11 bytes the loop mixes bytes 0 to 7 and the last load takes 3 to 10; for exactly 8
        // the loop does not run.
        for (; i + 8 < n; i += 8) h = Mix(h, Load64(p + i));
        h = Mix(h, Load64(p + n - 8));
    } else if (n >= 4) {
        h = Mix(h, (std::uint64_t(Load32(p)) << 32) | Load32(p + n - 4));
    } else if (n > 0) {
        h = Mix(
            h, (std::uint64_t(std::uint8_t(p[0])) << 16) | (std::uint64_t(std::uint8_t(p[n / 2])) << 8) | std::uint8_t(p[n - 1]));
    }
    h *= 0x94d049bb133111ebull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

namespace {
// Gathers the differences of all words and tests them once, with an overlapping last load. Below 8
// bytes that load would start before the buffer, hence memcmp.
bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n < 8) return std::memcmp(a, b, n) == 0;
    std::uint64_t diff = 0;
    for (std::size_t i = 0; i + 8 < n; i += 8) diff |= Load64(a + i) ^ Load64(b + i);
    return (diff | (Load64(a + n - 8) ^ Load64(b + n - 8))) == 0;
}
}  // namespace

// Tries the address and length of the caller's text first, so repeated raises from the same buffer
// can skip the hash. The top kTagCacheBits bits of the product choose the slot, and a tag that
// lands on a taken slot replaces its occupant.
GVEventManager::TagMap::value_type* GVEventManager::FindTagList(std::string_view tag) {
    const auto key = (reinterpret_cast<std::uintptr_t>(tag.data()) >> 3) ^ (std::uintptr_t(tag.size()) << 40);
    TagCacheSlot& slot = m_tagCache[(std::uint64_t(key) * 0x9e3779b97f4a7c15ull) >> (64 - kTagCacheBits)];
    // The same address can hold other text by now, so the bytes are compared with the node's own
    // key as well.
    if (slot.node && slot.data == tag.data() && slot.size == tag.size() &&
        SameBytes(slot.node->first.data(), tag.data(), tag.size()))
        return slot.node;
    auto it = m_tagMaps.find(tag);
    // A miss is not cached, so a tag registered later is found without AddEvent having to touch
    // the cache.
    if (it == m_tagMaps.end()) return nullptr;
    // The node pointer survives rehashing, since unordered_map does not move its elements, and no
    // tag is erased from m_tagMaps.
    slot = TagCacheSlot{tag.data(), tag.size(), &*it};
    return &*it;
}

GVEventManager::~GVEventManager() {
    // Every entry stands in exactly one target list, marked ones included.
    for (auto& [target, list] : m_targetMaps)
        for (GVEventEntry* e : list) delete e;
    if (s_sp == this) s_sp = nullptr;
}

GVEventEntry* GVEventManager::FindInTarget(const EntryList& list, std::string_view tag) const {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->tag == tag) return *it;
    return nullptr;
}

void GVEventManager::AddEvent(std::string_view tag, GVEventHandler handler, rt::OwnerKey target) {
    assert(!target.IsNull() && "AddEvent needs an owner");
    assert(handler && "AddEvent needs a handler");
    if (target.IsNull() || !handler) return;

    EntryList& targetList = m_targetMaps[target];
    if (GVEventEntry* found = FindInTarget(targetList, tag)) {
        if (found->isDirty) {
            // The entry must leave the removal queue too, or the next flush would free it while it
            // is live again.
            found->isDirty = false;
            auto it = std::find(m_removeList.begin(), m_removeList.end(), found);
            if (it != m_removeList.end()) m_removeList.erase(it);
        }
        return;
    }

    auto* entry = new GVEventEntry();
    entry->Init(tag, target, std::move(handler));
    auto tagIt = m_tagMaps.find(tag);
    if (tagIt == m_tagMaps.end()) tagIt = m_tagMaps.emplace(std::string(tag), EntryList{}).first;
    tagIt->second.push_back(entry);
    targetList.push_back(entry);
}

// Callers check isDirty first, as an entry queued twice would be freed twice. They also set
// m_isRemoveDirty, without which Update returns before looking at the queue.
void GVEventManager::MarkForRemoval(GVEventEntry* entry) {
    entry->isDirty = true;
    m_removeList.push_back(entry);
}

void GVEventManager::RemoveEvent(std::string_view tag, rt::OwnerKey target) {
    auto it = m_targetMaps.find(target);
    if (it == m_targetMaps.end()) return;
    GVEventEntry* entry = FindInTarget(it->second, tag);
    if (!entry || entry->isDirty) return;
    MarkForRemoval(entry);
    m_isRemoveDirty = true;
}

void GVEventManager::RemoveAllEvent(rt::OwnerKey target) {
    auto it = m_targetMaps.find(target);
    if (it == m_targetMaps.end() || it->second.empty()) return;
    EntryList& list = it->second;
    for (auto e = list.rbegin(); e != list.rend(); ++e)
        if (!(*e)->isDirty) MarkForRemoval(*e);
    m_isRemoveDirty = true;
}

void GVEventManager::ExecuteEvent(std::string_view tag) { ExecuteEvent(tag, kNoArgs); }

void GVEventManager::ExecuteEvent(std::string_view tag, const rt::Args& args) {
    const TagMap::value_type* node = FindTagList(tag);
    if (!node) return;
    // The node is stable, the vector may grow (listeners added meanwhile): index it afresh on
    // every step. Entries below the starting length stay in place until the flush.
    const EntryList& list = node->second;
    const std::string_view key = node->first;  // equal to every entry's tag, and outlives the raise
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_dispatchDepth);
    // With three listeners i runs 2, 1, 0; one added by a handler lands at index 3 and is not
    // visited.
    for (std::size_t i = list.size(); i-- > 0;) {
        GVEventEntry* entry = list[i];
        if (entry->isDirty) continue;
        if (!entry->target.IsAlive()) {
            RemoveAllEvent(entry->target);
            continue;
        }
        try {
            entry->func(key, args);
        } catch (const std::exception& ex) {
            rt::Log::Errorf("GVEventManager: listener of \"{}\" (owner {}) threw: {}", entry->tag, entry->target.Address(),
                            ex.what());
        } catch (...) {
            rt::Log::Errorf("GVEventManager: listener of \"{}\" (owner {}) threw a non-standard exception", entry->tag,
                            entry->target.Address());
        }
    }
}

// Fills the gap with the last element instead of shifting the rest: taking A out of [A, B, C]
// leaves [C, B].
void GVEventManager::SwapRemove(EntryList& list, GVEventEntry* entry) {
    if (list.size() == 1) {
        assert(list.front() == entry);
        list.clear();
        return;
    }
    auto it = std::find(list.begin(), list.end(), entry);
    assert(it != list.end());
    if (it == list.end()) return;
    if (it != list.end() - 1) *it = list.back();
    list.pop_back();
}

void GVEventManager::Update() {
    if (!m_isRemoveDirty) return;
    assert(m_dispatchDepth == 0 && "the bus flush runs outside any raise");
    if (m_dispatchDepth != 0) return;

    for (auto r = m_removeList.rbegin(); r != m_removeList.rend(); ++r) {
        GVEventEntry* entry = *r;
        // Both lookups read their keys from the entry, so they have to come before it is freed.
        auto tagIt = m_tagMaps.find(entry->tag);
        auto targetIt = m_targetMaps.find(entry->target);
        if (tagIt == m_tagMaps.end() || targetIt == m_targetMaps.end()) continue;
        SwapRemove(targetIt->second, entry);
        SwapRemove(tagIt->second, entry);
        // An owner's map item goes with its last entry; the tag's item stays, because cached nodes
        // may point to it.
        if (targetIt->second.empty()) m_targetMaps.erase(targetIt);
        entry->Destory();
        delete entry;
    }
    m_removeList.clear();
    m_isRemoveDirty = false;
}

std::size_t GVEventManager::ListenerCount(std::string_view tag) const {
    auto it = m_tagMaps.find(tag);
    return it == m_tagMaps.end() ? 0 : it->second.size();
}

bool GVEventManager::HasTagList(std::string_view tag) const { return m_tagMaps.find(tag) != m_tagMaps.end(); }

bool GVEventManager::IsTargetKnown(rt::OwnerKey target) const { return m_targetMaps.contains(target); }
