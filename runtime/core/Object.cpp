/*
 * Gives each Object a slot in one process-wide paged table and takes it back on destruction. The
 * constructor publishes the page list that the inline liveness check reads, and the destructor
 * raises the slot's generation, so ids taken earlier are stale before the slot is used again.
 * Nothing here locks.
 */
#include "runtime/core/Object.h"

#include <cassert>
#include <memory>
#include <vector>

namespace rt {
namespace {

using Slot = detail::ObjectSlot;

struct ObjectTable {
    // Pages are never freed or moved: registrations keep pointers to their owner's slot.
    std::vector<std::unique_ptr<Slot[]>> pages;
    std::uint32_t used = 1;  // slot 0 stays empty so that a zero id is never valid
    std::vector<Slot*> pageList;  // what detail::g_objectPages shows
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
    std::uint64_t nextSerial = 1;
};

ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();
    return *table;
}

Slot& SlotAt(std::uint32_t index) {
    // The high bits pick the page and the low 10 bits the slot in it: index 1025 is page 1, slot
    // 1.
    return Table().pages[index >> detail::kObjectPageBits][index & (detail::kObjectPageSize - 1)];
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = t.used++;
        if ((index >> detail::kObjectPageBits) >= t.pages.size()) {
            t.pages.push_back(std::make_unique<Slot[]>(detail::kObjectPageSize));
            t.pageList.push_back(t.pages.back().get());
            // The push may have moved pageList's storage, so its address is published again. The
            // pages themselves stay where they are.
            detail::g_objectPages = t.pageList.data();
            detail::g_objectPageCount = t.pageList.size();
        }
    }
    Slot& slot = SlotAt(index);
    slot.object = this;
    m_id = ObjectId{index, slot.generation};
    m_serial = t.nextSerial++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = SlotAt(m_id.index);
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    // After the counter wraps, 0 is skipped, so the generation of a default ObjectId never matches
    // a slot.
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(m_id.index);
    --t.live;
}

Object* Object::Find(ObjectId id) { return IsLive(id) ? SlotAt(id.index).object : nullptr; }

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace rt
