#pragma once
// Table manager holding the records as a plain list in text order.

#include "framework/core/GVSingleton.h"
#include "game/data/BVTabLoad.h"
#include "game/data/IConfigManager.h"
#include "game/data/ITabItem.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <class TManager, class TItem>
class CCfgListMgrTemplate : public GVSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItem, TItem>, "a list record implements ITabItem");

public:
    using ItemPtr = std::shared_ptr<TItem>;
    using Table = std::vector<ItemPtr>;

    virtual const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override { return Fill(m_ItemTable, text, BVTabDiag()); }

    // The record at a 0-based position. A position outside the list is the caller's error: null.
    ItemPtr operator[](std::size_t index) const {
        assert(index < m_ItemTable.size() && "list table position out of range");
        return index < m_ItemTable.size() ? m_ItemTable[index] : nullptr;
    }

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
        if (!rows) return false;
        table.clear();
        table.reserve(rows->size());
        for (auto& row : *rows) {
            if (BVTabAccept(TManager::ManagerName, row, diag)) table.push_back(std::move(row.item));
        }
        return true;
    }
};
