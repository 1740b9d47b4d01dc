/*
 * Loads records into an ordered map with one shared record per key and answers lookups from it.
 * Init goes through Load to Fill, and a derived manager can call Load itself to also collect the
 * accepted records in text order, which the map does not keep. Validate runs the same Fill on a
 * scratch table. A repeated key does not fail the load: the first record stays and the later one
 * is reported.
 */
#pragma once
// Table manager with one record per key. TManager names itself for diagnostics through
// `static constexpr std::string_view ManagerName`.

#include "framework/core/GVSingleton.h"
#include "game/data/BVTabLoad.h"
#include "game/data/IConfigManager.h"
#include "game/data/ITabItem.h"

#include <cassert>
#include <map>
#include <memory>
#include <type_traits>

template <class TManager, class TKey, class TItem>
class CCfg1KeyMgrTemplate : public GVSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItemWith1Key<TKey>, TItem>, "a one-key record implements ITabItemWith1Key");

public:
    using ItemPtr = std::shared_ptr<TItem>;
    using Table = std::map<TKey, ItemPtr, std::less<>>;
    using KeyArg = BVTabKeyArg<TKey>;

    virtual const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override { return Load(text, nullptr); }

    // The stored record, or null.
    virtual ItemPtr GetConfig(KeyArg key) const {
        // The result shares ownership, so a record already fetched outlives a reload that clears
        // the table.
        auto it = m_ItemTable.find(key);
        return it == m_ItemTable.end() ? nullptr : it->second;
    }
    virtual bool Has(KeyArg key) const { return m_ItemTable.find(key) != m_ItemTable.end(); }
    ItemPtr operator[](KeyArg key) const { return GetConfig(key); }

    // Init's checks into a scratch table (BVTabValidateInto).
    static bool Validate(std::string_view text, std::vector<std::string>& errors) {
        return BVTabValidateInto<Table>(text, errors,
                                        [](Table& t, std::string_view s, const BVTabDiag& d) { return Fill(t, s, nullptr, d); });
    }
    static bool Validate(std::string_view text, std::string& error) { return BVTabValidateJoined(text, error, &Validate); }

protected:
    // Init's work; `inserted` (when given) receives the records taken, in text order, for
    // managers that build further views of them.
    bool Load(std::optional<std::string_view> text, std::vector<ItemPtr>* inserted) {
        return Fill(m_ItemTable, text, inserted, BVTabDiag());
    }

    Table m_ItemTable;

private:
    static bool Fill(Table& table, std::optional<std::string_view> text, std::vector<ItemPtr>* inserted, const BVTabDiag& diag) {
        auto rows = BVTabBeginLoad<TItem>(TManager::ManagerName, text, !table.empty(), diag);
        // Nothing has been cleared or collected yet, so a failure here leaves both the table and
        // the caller's list as they were.
        if (!rows) return false;
        table.clear();
        for (auto& row : *rows) {
            if (!BVTabAccept(TManager::ManagerName, row, diag)) continue;
            const TKey& key = row.item->GetKey1();
            // With a taken key try_emplace changes nothing and reports added as false. The record
            // is copied as a pointer, not moved, because key refers into it and is still read for
            // the message below.
            auto [it, added] = table.try_emplace(key, row.item);
            if (!added) {
                diag(TManager::ManagerName, "multi key:{}, line:{}", key, row.line);
                continue;
            }
            // Reached only by records the table took, so the list and the table hold the same
            // objects.
            if (inserted) inserted->push_back(it->second);
        }
        return true;
    }
};
