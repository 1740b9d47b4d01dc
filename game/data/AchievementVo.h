#pragma once
// One achievement, and the achievement table.

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1KeyMgrTemplate.h"

#include <memory>
#include <string>
#include <vector>

class AchievementVo : public ITabItemWith1Key<int> {
public:
    int ID = 0;        // key: the id the achievement action raises
    std::string Path;  // the achievement's picture

    const int& GetKey1() const override { return ID; }

    static BVTabFieldList<AchievementVo> TabFields();
};

class AchievementVoCfgMgr : public CCfg1KeyMgrTemplate<AchievementVoCfgMgr, int, AchievementVo> {
public:
    static constexpr std::string_view ManagerName = "AchievementVoCfgMgr";
    static constexpr std::string_view ResourcePath = "Configs/AchievementCfg";

    bool Init(std::optional<std::string_view> text) override;

    // Every achievement, ascending by ID: the gallery pages through it.
    const std::vector<std::shared_ptr<AchievementVo>>& AchievementVoLists() const { return m_AchievementVoLists; }

private:
    std::vector<std::shared_ptr<AchievementVo>> m_AchievementVoLists;
};
