#pragma once
// A recipe that merges bag items into a new one, and the combination table.

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1KeyMgrTemplate.h"

#include <string>
#include <vector>

class BagItemCombineVo : public ITabItemWith1Key<int> {
public:
    int ID = 0;                 // key: the CombineItemID of the items that trigger it
    int ItemID = 0;             // the item produced
    std::vector<int> Items;     // ingredient item ids
    std::vector<int> ItemNums;  // stack count needed of each ingredient, parallel to Items

    const int& GetKey1() const override { return ID; }
    // The combine step reads both arrays by the same index: a recipe whose arrays differ in
    // length is refused when the table loads.
    bool TabCheck(std::string& why) const;

    static BVTabFieldList<BagItemCombineVo> TabFields();
};

class BagItemCombineVoCfgMgr : public CCfg1KeyMgrTemplate<BagItemCombineVoCfgMgr, int, BagItemCombineVo> {
public:
    static constexpr std::string_view ManagerName = "BagItemCombineVoCfgMgr";
    static constexpr std::string_view ResourcePath = "Configs/BagItemCombineCfg";
};
