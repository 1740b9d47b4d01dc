#pragma once
// The tip of a level in every language, and the tip table.

#include "game/data/BVTabReader.h"
#include "game/data/CCfg1KeyMgrTemplate.h"

#include <string>
#include <string_view>

class TipVo : public ITabItemWith1Key<int> {
public:
    int LevelID = 0;  // key: the AnswerID of the levels it serves
    BVTabLangMap LangTxt;

    const int& GetKey1() const override { return LevelID; }
    // The text of `lang`, else the "en" text, else an empty text.
    const std::string& GetLang(std::string_view lang) const;

    static BVTabFieldList<TipVo> TabFields();
};

class TipVoCfgMgr : public CCfg1KeyMgrTemplate<TipVoCfgMgr, int, TipVo> {
public:
    static constexpr std::string_view ManagerName = "TipVoCfgMgr";
    static constexpr std::string_view ResourcePath = "Configs/TipCfg";
};

// Shared by the tip and the answer records.
const std::string& BVLangText(const BVTabLangMap& texts, std::string_view lang);
