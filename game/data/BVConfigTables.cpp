/*
 * Gathers the game's config tables in one array of function pointers, so that loading and checking
 * need not know the table types. BVInitConfigTables runs each entry's Init in array order, while
 * the validators find one entry by path and call its Validate. The BVConfig asset is no table and
 * is checked through BVConfig::FromJson.
 */
#include "game/data/BVConfigTables.h"

#include <nlohmann/json.hpp>

#include "game/data/AchievementVo.h"
#include "game/data/AnswerVo.h"
#include "game/data/BVConfig.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/LevelVo.h"
#include "game/data/TipVo.h"
#include "runtime/content/Resources.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

// Makes the entry from the manager's static members. The lambda captures nothing, so it converts
// to the plain function pointer, and SP() is not called until Init is.
template <class M>
constexpr BVConfigTable Entry() {
    return BVConfigTable{M::ResourcePath, M::ManagerName,
                         [](std::optional<std::string_view> text) { return M::SP()->Init(text); }, &M::Validate};
}

constexpr BVConfigTable kTables[] = {
    Entry<BagItemVoCfgMgr>(), Entry<LevelVoCfgMgr>(),       Entry<TipVoCfgMgr>(),
    Entry<AnswerVoCfgMgr>(),  Entry<AchievementVoCfgMgr>(), Entry<BagItemCombineVoCfgMgr>(),
};

}  // namespace

std::span<const BVConfigTable> BVConfigTables() { return kTables; }

void BVInitConfigTables() {
    // The optional text goes to Init as it came, so each manager handles a missing resource
    // itself.
    for (const BVConfigTable& t : kTables) t.Init(rt::Resources::LoadText(t.ResourcePath));
}

namespace {

bool ValidateTable(std::string_view path, std::string_view text, std::vector<std::string>& errors) {
    // Entries carry no extension: "Configs/LevelCfg.json" is looked up as "Configs/LevelCfg".
    if (path.ends_with(".json")) path.remove_suffix(5);
    for (const BVConfigTable& t : kTables) {
        if (t.ResourcePath == path) return t.Validate(text, errors);
    }
    errors.push_back(fmt::format("\"{}\" is not a game config table", path));
    return false;
}

}  // namespace

bool BVValidateConfigTable(std::string_view path, const std::string& text, std::vector<std::string>& errors) {
    return ValidateTable(path, text, errors);
}

bool BVValidateConfigText(std::string_view resourcePath, std::string_view text, std::string& error) {
    std::vector<std::string> lines;
    const bool ok = ValidateTable(resourcePath, text, lines);
    // Joining no lines gives an empty text, which also clears whatever `error` held before.
    error = fmt::format("{}", fmt::join(lines, "\n"));
    return ok;
}

bool BVValidateConfigAsset(std::string_view text, std::string& error) {
    // FromJson writes `error` only on failure, so an old message has to be cleared here.
    error.clear();
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // value() would throw on a member of another JSON type: compare against the expected text.
    auto is = [&](const char* member, std::string_view expected) {
        auto it = doc.find(member);
        return it != doc.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
    };
    // The document's own kind is tested first, so the member tests run only on an object.
    if (doc.is_discarded() || !doc.is_object() || !is("kind", "asset") || !is("type", "BVConfig") || !doc.contains("fields")) {
        error = "BVConfig asset: expects {\"kind\": \"asset\", \"type\": \"BVConfig\", \"fields\": {...}}";
        return false;
    }
    return BVConfig::FromJson(doc["fields"], "BVConfig", error) != nullptr;
}
