#pragma once
// The one container of callback lists in the runtime, and its one re-entrancy rule:
// a dispatch calls only the entries present when it started; removals during a dispatch mark
// the entry and the list is compacted when the outermost dispatch ends; additions join at the
// end and are not called by the dispatch in progress.
//
// Add returns a Connection: Disconnect() takes that entry out again (under the same rule), does
// nothing the second time, and is safe after the list itself is gone. Keep a ScopedConnection to
// disconnect when the subscriber goes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

namespace detail {
// What a connection reaches its list through; the list clears it when it goes.
struct DispatchLink {
    virtual ~DispatchLink() = default;
    virtual bool RemoveId(std::uint64_t id) = 0;
    virtual bool HasId(std::uint64_t id) const = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::shared_ptr<detail::DispatchLink*> link, std::uint64_t id) : m_link(std::move(link)), m_id(id) {}

    // Takes the entry out of its list; false when it was gone already (or the list is).
    bool Disconnect() {
        auto link = m_link.lock();
        m_link.reset();
        return link && *link && (*link)->RemoveId(m_id);
    }
    bool Connected() const {
        auto link = m_link.lock();
        return link && *link && (*link)->HasId(m_id);
    }

private:
    std::weak_ptr<detail::DispatchLink*> m_link;
    std::uint64_t m_id = 0;
};

// Disconnects on destruction (and when another connection is assigned).
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_c(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : m_c(std::exchange(o.m_c, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            m_c.Disconnect();
            m_c = std::exchange(o.m_c, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_c.Disconnect(); }

    bool Connected() const { return m_c.Connected(); }
    void Disconnect() { m_c.Disconnect(); }
    // Forgets the connection without disconnecting it.
    Connection Release() { return std::exchange(m_c, {}); }

private:
    Connection m_c;
};

template <class T>
class DispatchList : private detail::DispatchLink {
public:
    DispatchList() = default;
    // A copy has the entries but not the connections, which stay with the original.
    DispatchList(const DispatchList& o) : m_items(o.Live()), m_nextId(o.m_nextId) {}
    DispatchList& operator=(const DispatchList& o) {
        if (this != &o) {
            Clear();
            for (const Slot& s : o.m_items)
                if (!s.removed) m_items.push_back(s);
            m_nextId = std::max(m_nextId, o.m_nextId);
        }
        return *this;
    }
    // A move takes the connections along. Not during a dispatch of either list.
    DispatchList(DispatchList&& o) noexcept : m_items(std::move(o.m_items)), m_nextId(o.m_nextId), m_self(std::move(o.m_self)) {
        if (m_self) *m_self = static_cast<detail::DispatchLink*>(this);
        o.m_items.clear();
    }
    DispatchList& operator=(DispatchList&& o) noexcept {
        if (this != &o) {
            if (m_self) *m_self = nullptr;
            m_items = std::move(o.m_items);
            o.m_items.clear();
            m_nextId = o.m_nextId;
            m_dirty = false;
            m_self = std::move(o.m_self);
            if (m_self) *m_self = static_cast<detail::DispatchLink*>(this);
        }
        return *this;
    }
    ~DispatchList() override {
        if (m_self) *m_self = nullptr;
    }

    Connection Add(T value) {
        const std::uint64_t id = m_nextId++;
        m_items.push_back(Slot{std::move(value), id, false});
        if (!m_self) m_self = std::make_shared<detail::DispatchLink*>(static_cast<detail::DispatchLink*>(this));
        return Connection(m_self, id);
    }

    // Removes the last entry equal to value; returns whether one was found.
    bool Remove(const T& value) {
        return RemoveLastIf([&](const T& v) { return v == value; });
    }

    template <class Pred>
    bool RemoveLastIf(Pred pred) {
        for (std::size_t i = m_items.size(); i-- > 0;) {
            if (!m_items[i].removed && pred(m_items[i].value)) {
                MarkRemoved(i);
                return true;
            }
        }
        return false;
    }

    template <class Pred>
    void RemoveAllIf(Pred pred) {
        for (std::size_t i = m_items.size(); i-- > 0;) {
            if (!m_items[i].removed && pred(m_items[i].value)) MarkRemoved(i);
        }
    }

    bool Contains(const T& value) const {
        for (const Slot& s : m_items)
            if (!s.removed && s.value == value) return true;
        return false;
    }

    // Calls f(value) for every entry present now and not removed by the time it is reached.
    template <class F>
    void ForEach(F&& f) {
        // Unwinds the depth even when f throws, or the list would never compact again.
        struct DepthGuard {
            DispatchList& list;
            ~DepthGuard() {
                if (--list.m_depth == 0 && list.m_dirty) list.Compact();
            }
        };
        ++m_depth;
        DepthGuard guard{*this};
        const std::size_t n = m_items.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (m_items[i].removed) continue;
            T copy = m_items[i].value;  // f may add entries and move the storage
            f(copy);
        }
    }

    std::size_t Size() const {
        std::size_t n = 0;
        for (const Slot& s : m_items) n += s.removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Size() == 0; }
    void Clear() {
        if (m_depth == 0) {
            m_items.clear();
            m_dirty = false;
        } else {
            for (std::size_t i = 0; i < m_items.size(); ++i) MarkRemoved(i);
        }
    }

private:
    struct Slot {
        T value;
        std::uint64_t id;
        bool removed;
    };

    std::vector<Slot> Live() const {
        std::vector<Slot> out;
        for (const Slot& s : m_items)
            if (!s.removed) out.push_back(s);
        return out;
    }

    bool RemoveId(std::uint64_t id) override {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].id == id && !m_items[i].removed) {
                MarkRemoved(i);
                return true;
            }
        return false;
    }
    bool HasId(std::uint64_t id) const override {
        for (const Slot& s : m_items)
            if (s.id == id && !s.removed) return true;
        return false;
    }

    void MarkRemoved(std::size_t i) {
        if (m_depth == 0) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            m_items[i].removed = true;
            m_dirty = true;
        }
    }

    void Compact() {
        std::size_t w = 0;
        for (std::size_t r = 0; r < m_items.size(); ++r) {
            if (!m_items[r].removed) {
                if (w != r) m_items[w] = std::move(m_items[r]);
                ++w;
            }
        }
        m_items.resize(w);
        m_dirty = false;
    }

    std::vector<Slot> m_items;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;
    bool m_dirty = false;
    // Made by the first Add; connections hold it weakly and find the list through it.
    std::shared_ptr<detail::DispatchLink*> m_self;
};

}  // namespace rt
