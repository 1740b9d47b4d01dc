#include "runtime/core/Object.h"

#include <cassert>
#include <vector>

namespace rt {
namespace {

using Slot = detail::ObjectSlot;

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that a zero id is never valid
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
    std::uint64_t nextSerial = 1;
};

ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
        detail::g_objectSlots = t.slots.data();
        detail::g_objectSlotCount = t.slots.size();
    }
    t.slots[index].object = this;
    m_id = ObjectId{index, t.slots[index].generation};
    m_serial = t.nextSerial++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[m_id.index];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(m_id.index);
    --t.live;
}

Object* Object::Find(ObjectId id) { return IsLive(id) ? Table().slots[id.index].object : nullptr; }

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace rt
