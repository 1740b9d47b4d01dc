#pragma once
// The one re-entrancy rule of every callback list in the runtime:
// a dispatch calls only the entries present when it started; removals during a dispatch mark
// the entry and the list is compacted when the outermost dispatch ends; additions join at the
// end and are not called by the dispatch in progress.

#include <cstddef>
#include <utility>
#include <vector>

namespace rt {

template <class T>
class DispatchList {
public:
    void Add(T value) { m_items.push_back(Slot{std::move(value), false}); }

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
        bool removed;
    };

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
    int m_depth = 0;
    bool m_dirty = false;
};

}  // namespace rt
