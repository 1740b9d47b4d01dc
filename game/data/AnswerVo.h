#pragma once
// One page of a level's answer, and the answer table (pages grouped by level, in text order).

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1GroupMgrTemplate.h"
#include "game/data/TipVo.h"

#include <string>
#include <string_view>

class AnswerVo : public ITabItemWith1Key<int> {
public:
    int LevelID = 0;     // group key: the AnswerID of the levels it serves
    std::string TipImg;  // the page's picture
    BVTabLangMap LangTxt;

    const int& GetKey1() const override { return LevelID; }
    // The text of `lang`, else the "en" text, else an empty text.
    const std::string& GetLang(std::string_view lang) const { return BVLangText(LangTxt, lang); }

    static BVTabFieldList<AnswerVo> TabFields();
};

class AnswerVoCfgMgr : public CCfg1GroupMgrTemplate<AnswerVoCfgMgr, int, AnswerVo> {
public:
    static constexpr std::string_view ManagerName = "AnswerVoCfgMgr";
    static constexpr std::string_view ResourcePath = "Configs/AnswerCfg";
};
