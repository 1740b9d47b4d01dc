#pragma once
// The game's config tables as a whole: their text resources in loading order, loading them all,
// and checking a table text without loading it (for the content validator).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct BVConfigTable {
    std::string_view ResourcePath;                                              // e.g. "Configs/LevelCfg"
    std::string_view ManagerName;                                               // e.g. "LevelVoCfgMgr"
    bool (*Init)(std::optional<std::string_view> text);                         // Init of the manager's SP()
    bool (*Validate)(std::string_view text, std::vector<std::string>& errors);  // Init's checks, nothing stored
};

// BagItemCfg, LevelCfg, TipCfg, AnswerCfg, AchievementCfg, BagItemCombineCfg: the order the
// launch sequence loads them in.
std::span<const BVConfigTable> BVConfigTables();

// Loads every table from its text resource in that order; results are not needed (failures
// are logged and leave the table empty).
void BVInitConfigTables();

// Checks a table text as the Init of the table at `path` (a resource path such as
// "Configs/LevelCfg"; a trailing ".json" is accepted) would read it, without touching the live
// managers. Appends one message per problem: every diagnostic Init would write (a dropped record
// or repeated key counts), or one message when `path` names no game table. True when none.
bool BVValidateConfigTable(std::string_view path, const std::string& text, std::vector<std::string>& errors);

// The same with the messages as lines of one text (empty when the text is good).
bool BVValidateConfigText(std::string_view resourcePath, std::string_view text, std::string& error);

// The same for the text of the BVConfig asset.
bool BVValidateConfigAsset(std::string_view text, std::string& error);
