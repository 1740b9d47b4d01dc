#pragma once
// The game's config tables as a whole: their text resources in loading order, loading them all,
// and checking a table text without loading it (for the content validator).

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct BVConfigTable {
    std::string_view ResourcePath;  // e.g. "Configs/LevelCfg"
    std::string_view ManagerName;   // e.g. "LevelVoCfgMgr"
    bool (*Init)(std::optional<std::string_view> text);                // Init of the manager's SP()
    bool (*Validate)(std::string_view text, std::string& error);       // Init's checks, nothing stored
};

// BagItemCfg, LevelCfg, TipCfg, AnswerCfg, AchievementCfg, BagItemCombineCfg: the order the
// launch sequence loads them in.
std::span<const BVConfigTable> BVConfigTables();

// Loads every table from its text resource in that order; results are not needed (failures
// are logged and leave the table empty).
void BVInitConfigTables();

// Checks a shipped table text as Init would read it, storing nothing. False when the path is not
// a game table or when Init would fail or write any diagnostic (a dropped repeated key counts);
// `error` then holds the diagnostic lines, one per line.
bool BVValidateConfigText(std::string_view resourcePath, std::string_view text, std::string& error);

// The same for the text of the BVConfig asset.
bool BVValidateConfigAsset(std::string_view text, std::string& error);
