/*
 * Cross-checks the bag's item table and recipe table, whose rows name each other. Both texts are
 * loaded into tables first; a text that fails to load ends the checks that need it, without a
 * message from here. CheckItems then looks at each item's picture, drag template and recipe, and
 * CheckRecipes at each recipe's result, ingredients and amounts. Problems are appended to the
 * caller's lists, and a null list skips that side.
 */
#include "game/actions/BVBagCheck.h"

#include "game/actions/BagPanel.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/flow/BVAtlasManager.h"
#include "runtime/content/Resources.h"
#include "runtime/render/Sprite.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace {

// The table of a text, or null when the text does not load (its own check says why).
template <class M>
std::unique_ptr<M> Load(std::optional<std::string_view> text) {
    auto table = std::make_unique<M>();
    // No text gives an empty table, not null: the checks still run, and every reference into the
    // absent table is reported as unknown.
    if (!text) return table;
    std::string ignored;
    if (!M::Validate(*text, ignored) || !table->Init(*text)) return nullptr;
    return table;
}

// Why a drag visual template cannot serve, or empty when its root carries BVItemDragEntry.
std::string DragTemplateProblem(const std::string& path) {
    if (!rt::Resources::IsSafePath(path)) return "is not a resource path";
    auto file = rt::Resources::Find(path, {".json"});
    auto text = file ? rt::Resources::ReadFile(*file) : std::nullopt;
    if (!text) return "names no template";
    // Parsing without exceptions turns malformed JSON into a value that is no object, so such a
    // file ends at the last message below.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_object())
        if (auto c = root.find("components"); c != root.end() && c->is_array())
            for (const nlohmann::json& component : *c)
                if (component.is_object() && component.value("type", "") == "BVItemDragEntry") return {};
    return "has no BVItemDragEntry on its root";
}

// recipes may be null when its text did not load; only the recipe reference is then left
// unchecked.
void CheckItems(const BagItemVoCfgMgr& items, const BagItemCombineVoCfgMgr* recipes, std::vector<std::string>& errors) {
    auto atlas = rt::Resources::Load<rt::SpriteAtlas>(BVAtlasManager::ItemAtlas);
    bool atlasReported = false;
    std::map<std::string, std::string> templates;  // path -> problem, each template read once
    auto problemOf = [&](const std::string& path) -> const std::string& {
        auto it = templates.find(path);
        // References into a std::map stay valid when more entries are added, so the returned
        // problem text can be held by the caller.
        if (it == templates.end()) it = templates.emplace(path, DragTemplateProblem(path)).first;
        return it->second;
    };
    bool usesDefault = false;
    for (const auto& [id, item] : items.ItemTable()) {
        if (!atlas) {
            if (!atlasReported)
                errors.push_back(fmt::format("the item atlas \"{}\" does not load: no item has a picture", BVAtlasManager::ItemAtlas));
            // Without an atlas every item would fail alike, so one message stands for all; the
            // loop goes on for the template and recipe checks.
            atlasReported = true;
        } else if (!atlas->GetSprite(item->IconUrl)) {
            errors.push_back(fmt::format("item {}: IconUrl \"{}\" is not in the item atlas \"{}\"", id, item->IconUrl,
                                         BVAtlasManager::ItemAtlas));
        }
        if (item->CustomTemplate.empty()) {
            usesDefault = true;
        } else if (const std::string& why = problemOf(item->CustomTemplate); !why.empty()) {
            errors.push_back(fmt::format("item {}: CustomTemplate \"{}\" {}", id, item->CustomTemplate, why));
        }
        if (item->IsCanCombine && recipes && !recipes->Has(item->CombineItemID))
            errors.push_back(fmt::format("item {}: combinable, but its CombineItemID {} names no recipe", id, item->CombineItemID));
    }
    // The default template matters only if some item leaves CustomTemplate empty, and it is
    // reported once, not for each such item.
    if (usesDefault)
        if (const std::string& why = problemOf(BagItem::DragItemTemplatePath); !why.empty())
            errors.push_back(fmt::format("the default drag visual \"{}\" {}", BagItem::DragItemTemplatePath, why));
}

void CheckRecipes(const BagItemCombineVoCfgMgr& recipes, const BagItemVoCfgMgr& items, std::vector<std::string>& errors) {
    for (const auto& [id, recipe] : recipes.ItemTable()) {
        if (!items.Has(recipe->ItemID)) errors.push_back(fmt::format("recipe {}: its result {} is no item", id, recipe->ItemID));
        std::set<int> seen;
        // triggered: some ingredient can start a combination. allItems: each ingredient was found
        // in the item table.
        bool triggered = false, allItems = true;
        for (std::size_t i = 0; i < recipe->Items.size(); ++i) {
            const int ingredient = recipe->Items[i];
            const int amount = recipe->ItemNums[i];  // the table refuses arrays of different lengths
            if (!seen.insert(ingredient).second) {
                errors.push_back(fmt::format("recipe {}: ingredient {} is named twice", id, ingredient));
                // A repeated ingredient gets this one message; its amount is not judged. With
                // ingredients 3, 4, 3 the third entry stops here.
                continue;
            }
            if (amount < 1) errors.push_back(fmt::format("recipe {}: ingredient {} is needed {} times (at least 1)", id, ingredient, amount));
            auto item = items.GetConfig(ingredient);
            if (!item) {
                errors.push_back(fmt::format("recipe {}: ingredient {} is no item", id, ingredient));
                // An unknown ingredient might have been the combinable one, so the "never runs"
                // message below is held back.
                allItems = false;
                continue;
            }
            if (item->IsCanCombine) {
                // Set even if the item belongs to another recipe: that gets its own message, and
                // "never runs" is not added to it.
                triggered = true;
                if (item->CombineItemID != id)
                    errors.push_back(fmt::format("recipe {}: ingredient {} is combinable with recipe {}, not this one", id,
                                                 ingredient, item->CombineItemID));
            }
            // An item that does not pile takes one per slot, whatever its NumPile says. With
            // IsPile and NumPile 5, an amount of 5 passes and 6 is reported.
            const int limit = item->IsPile ? item->NumPile : 1;
            if (amount > limit)
                errors.push_back(fmt::format("recipe {}: ingredient {} is needed {} times, but one slot holds at most {}", id,
                                             ingredient, amount, limit));
        }
        if (!triggered && allItems && !recipe->Items.empty())
            errors.push_back(fmt::format("recipe {}: none of its ingredients is combinable, so it never runs", id));
    }
}

}  // namespace

void BVCheckBagTables(std::optional<std::string_view> itemsText, std::optional<std::string_view> recipesText,
                      std::vector<std::string>* itemErrors, std::vector<std::string>* recipeErrors) {
    const auto items = Load<BagItemVoCfgMgr>(itemsText);
    const auto recipes = Load<BagItemCombineVoCfgMgr>(recipesText);
    if (itemErrors && items) CheckItems(*items, recipes.get(), *itemErrors);
    // Recipes cannot be judged without items, so both tables must have loaded; the item check
    // above needs only its own.
    if (recipeErrors && items && recipes) CheckRecipes(*recipes, *items, *recipeErrors);
}
