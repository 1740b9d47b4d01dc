/*
 * Builds a map from a key to the list of records that carry it, for tables where keys may repeat.
 * Init and Validate run the same Fill, Init on the live table and Validate on a scratch one, so
 * checking a text leaves loaded data alone. Lookups hand out pointers into the live table, and
 * these dangle once a later Init clears it.
 */
#pragma once
// Table manager grouping records under one key; each group keeps the text order of its records.

#include "framework/core/GVSingleton.h"
#include "game/data/BVTabLoad.h"
#include "game/data/IConfigManager.h"
#include "game/data/ITabItem.h"

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

template <class TManager, class TKey1, class TItem>
class CCfg1GroupMgrTemplate : public GVSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItemWith1Key<TKey1>, TItem>, "a grouped record implements ITabItemWith1Key");

public:
    using ItemPtr = std::shared_ptr<TItem>;
    using List = std::vector<ItemPtr>;
    using Table = std::map<TKey1, List, std::less<>>;
    using Key1Arg = BVTabKeyArg<TKey1>;

    virtual const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override { return Fill(m_ItemTable, text, BVTabDiag()); }

    // The records of key1 in text order, or null.
    virtual const List* GetGroup(Key1Arg key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    const List* operator[](Key1Arg key1) const { return GetGroup(key1); }

    // Init's checks into a scratch table (BVTabValidateInto).
    static bool Validate(std::string_view text, std::vector<std::string>& errors) {
        return BVTabValidateInto<Table>(text, errors, &Fill);
    }
    static bool Validate(std::string_view text, std::string& error) { return BVTabValidateJoined(text, error, &Validate); }

protected:
    Table m_ItemTable;

private:
    static bool Fill(Table& table, std::optional<std::string_view> text, const BVTabDiag& diag) {
        auto rows = BVTabBeginLoad<TItem>(TManager::ManagerName, text, !table.empty(), diag);
        // Returning before the clear keeps the former table when the load cannot begin.
        if (!rows) return false;
        table.clear();
        for (auto& row : *rows) {
            if (!BVTabAccept(TManager::ManagerName, row, diag)) continue;
            // A group is created only for an accepted row, so no stored list is empty. Rows with
            // keys 5, 3, 5 leave the first and third under 5 and the second under 3.
            auto it = table.find(row.item->GetKey1());
            if (it == table.end()) it = table.try_emplace(row.item->GetKey1()).first;
            it->second.push_back(row.item);
        }
        return true;
    }
};
