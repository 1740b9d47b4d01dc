/*
 * Stores records in a map of maps, so a record is found by both keys and all records under the
 * first key can be walked in order of the second. GetConfig and Has go through the virtual
 * GetGroup, so overriding that one changes what they see too. Init and Validate share Fill, which
 * stops at the first repeated pair.
 */
#pragma once
// Table manager with records under a pair of keys: key1 to (key2 to record).

#include "framework/core/GVSingleton.h"
#include "game/data/BVTabLoad.h"
#include "game/data/IConfigManager.h"
#include "game/data/ITabItem.h"

#include <map>
#include <memory>
#include <type_traits>

template <class TManager, class TKey1, class TKey2, class TItem>
class CCfg2KeyMgrTemplate : public GVSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItemWith2Key<TKey1, TKey2>, TItem>, "a pair-keyed record implements ITabItemWith2Key");

public:
    using ItemPtr = std::shared_ptr<TItem>;
    using Group = std::map<TKey2, ItemPtr, std::less<>>;
    using Table = std::map<TKey1, Group, std::less<>>;
    using Key1Arg = BVTabKeyArg<TKey1>;
    using Key2Arg = BVTabKeyArg<TKey2>;

    virtual const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override { return Fill(m_ItemTable, text, BVTabDiag()); }

    virtual ItemPtr GetConfig(Key1Arg key1, Key2Arg key2) const {
        const Group* group = GetGroup(key1);
        if (!group) return nullptr;
        auto it = group->find(key2);
        return it == group->end() ? nullptr : it->second;
    }
    // The group of key1 (key2 to record), or null.
    virtual const Group* GetGroup(Key1Arg key1) const {
        // The pointer leads into the live table and is good only until the next Init clears it.
        // GetConfig's shared record has no such limit.
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    virtual bool Has(Key1Arg key1, Key2Arg key2) const {
        const Group* group = GetGroup(key1);
        return group && group->find(key2) != group->end();
    }
    const Group* operator[](Key1Arg key1) const { return GetGroup(key1); }
    // The indexer by both keys (a two-argument operator[] needs C++23).
    ItemPtr operator()(Key1Arg key1, Key2Arg key2) const { return GetConfig(key1, key2); }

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
        // A false result from here leaves the old contents whole, unlike the false for a repeated
        // pair further down, which comes after the clear.
        if (!rows) return false;
        table.clear();
        for (auto& row : *rows) {
            if (!BVTabAccept(TManager::ManagerName, row, diag)) continue;
            const TKey1& key1 = row.item->GetKey1();
            const TKey2& key2 = row.item->GetKey2();
            auto git = table.find(key1);
            // Only the pair must be unique. Rows (1,1), (1,2), (1,1), (2,1) stop at the third:
            // group 1 keeps two records, key 2 is absent and the load returns false.
            if (git != table.end() && git->second.find(key2) != git->second.end()) {
                // A repeated pair stops the load: what came before stays, the rest is not read.
                diag(TManager::ManagerName, "multi key1:{}, key2:{}, line:{}", key1, key2, row.line);
                return false;
            }
            // The group is created just before its first record goes in, so a group that GetGroup
            // returns has at least one entry.
            if (git == table.end()) git = table.try_emplace(key1).first;
            git->second.emplace(key2, row.item);
        }
        return true;
    }
};
