#pragma once
// One item that can be in the bag, and the bag item table.

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1KeyMgrTemplate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BagItemVo : public ITabItemWith1Key<int> {
public:
    int ID = 0;  // key: the item id of pick-up and drop events
    std::string IconUrl;
    bool IsUse = false;
    // Scene objects the item can be used on. Absent (not just empty) when the text has none.
    std::optional<std::vector<std::string>> UseTarget;
    bool IsShow = false;
    std::string ShowUrl;
    bool IsCanCombine = false;
    int CombineItemID = 0;
    bool IsCanDecompose = false;
    int DecomposeItemID = 0;
    bool IsPile = false;
    int NumPile = 0;
    std::string Sound;
    std::string CustomTemplate;  // drag view template; empty: the bag's default
    // Scene objects at which the dragged item plays its enter animation; absent when none.
    std::optional<std::vector<std::string>> Triggers;

    const int& GetKey1() const override { return ID; }
    // A new record with every field copied, arrays included; the bag works on clones.
    std::shared_ptr<BagItemVo> Clone() const { return std::make_shared<BagItemVo>(*this); }

    static BVTabFieldList<BagItemVo> TabFields();
};

class BagItemVoCfgMgr : public CCfg1KeyMgrTemplate<BagItemVoCfgMgr, int, BagItemVo> {
public:
    static constexpr std::string_view ManagerName = "BagItemVoCfgMgr";
    static constexpr std::string_view ResourcePath = "Configs/BagItemCfg";
};
