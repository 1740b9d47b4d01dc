#pragma once
// One record of a channel configuration, and the channel table (keyed by ID).

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1KeyMgrTemplate.h"

#include <memory>
#include <string>

class ChannelInfoVo : public ITabItemWith1Key<int> {
public:
    // What a placeholder is made into.
    static constexpr int TypeAddComponent = 0;
    static constexpr int TypeReplaceByTemplate = 1;

    int ID = 0;          // key; the id placeholders carry
    int Type = -1;       // TypeAddComponent, TypeReplaceByTemplate, anything else: nothing
    std::string Info;    // the component's type name, or the template's resource path
    BVTabLangMap Others; // parameters for the added component

    const int& GetKey1() const override { return ID; }

    static BVTabFieldList<ChannelInfoVo> TabFields();
};

class ChannelInfoVoCfgMgr : public CCfg1KeyMgrTemplate<ChannelInfoVoCfgMgr, int, ChannelInfoVo> {
public:
    static constexpr std::string_view ManagerName = "ChannelInfoVoCfgMgr";
};
