#pragma once
// One level of the level sequence, and the level table.

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1KeyMgrTemplate.h"

#include <memory>
#include <string>
#include <vector>

class LevelVo : public ITabItemWith1Key<std::string> {
public:
    std::string ID;      // key
    std::string Path;    // the level's scene
    int Order = 0;       // position in the level sequence
    int AnswerID = 0;    // key of the level's tip and answer pages
    std::string NextID;  // empty for the last level
    int LockType = 0;    // 0: normal level; otherwise passed over by the fixed-number opening
    std::string Img;

    const std::string& GetKey1() const override { return ID; }
    std::shared_ptr<LevelVo> Clone() const { return std::make_shared<LevelVo>(*this); }

    static BVTabFieldList<LevelVo> TabFields();
};

class LevelVoCfgMgr : public CCfg1KeyMgrTemplate<LevelVoCfgMgr, std::string, LevelVo> {
public:
    static constexpr std::string_view ManagerName = "LevelVoCfgMgr";
    static constexpr std::string_view ResourcePath = "Configs/LevelCfg";

    bool Init(std::optional<std::string_view> text) override;

    // Every level, ascending by Order; levels of equal Order keep the order of the text.
    const std::vector<std::shared_ptr<LevelVo>>& LevelVoLists() const { return m_LevelVoLists; }

private:
    std::vector<std::shared_ptr<LevelVo>> m_LevelVoLists;
};
