// The content validator's checks of the bag tables against each other, the item atlas and the
// drag templates of the shipped content.

#include "game/BVGame.h"
#include "game/actions/BVBagCheck.h"
#include "runtime/content/Resources.h"
#include "runtime/core/RunState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the bag table checker on small in-memory tables and on the shipped ones, with the real
// content root set so that icon and template names resolve against shipped content. The tests
// start from a sound pair of tables, put one fault into one of them, and expect exactly one
// message in the error list of the table at fault.
class BagCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RunState::Get().Reset();
        // The macro has to expand to a string literal, because it is joined to "/content" at
        // compile time.
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        // Dropped after the root is set, so nothing cached by an earlier test is served here.
        rt::Resources::ClearCache();
        BVRegisterGame();
    }
    void TearDown() override {
        rt::RunState::Get().Reset();
        rt::Resources::ClearCache();
    }
};

// A key, a pile of coins (3 a slot), two halves that make the photo by recipe 1.
constexpr const char* kItems = R"([
  {"ID": 1, "IconUrl": "it_key_brass"},
  {"ID": 2, "IconUrl": "it_photo_l", "IsCanCombine": true, "CombineItemID": 1},
  {"ID": 3, "IconUrl": "it_photo_r", "IsCanCombine": true, "CombineItemID": 1},
  {"ID": 4, "IconUrl": "it_photo"},
  {"ID": 6, "IconUrl": "it_coin", "IsPile": true, "NumPile": 3, "CustomTemplate": "DragItemWiggle"}
])";
// Items and ItemNums pair up by position: one of item 2 and one of item 3 make item 4. Both halves
// point back with CombineItemID 1, so the two tables agree.
constexpr const char* kRecipes = R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 1]}])";

// Passes null for the recipe list, so only item messages come back. The recipe table still
// matters, since a combinable item is looked up in it.
std::vector<std::string> ItemErrors(std::string_view items, std::string_view recipes = kRecipes) {
    std::vector<std::string> errors;
    BVCheckBagTables(items, recipes, &errors, nullptr);
    return errors;
}
std::vector<std::string> RecipeErrors(std::string_view recipes, std::string_view items = kItems) {
    std::vector<std::string> errors;
    BVCheckBagTables(items, recipes, nullptr, &errors);
    return errors;
}

TEST_F(BagCheckTest, SoundTablesAndTheShippedOnesPass) {
    EXPECT_THAT(ItemErrors(kItems), IsEmpty());
    EXPECT_THAT(RecipeErrors(kRecipes), IsEmpty());
    // Both lists are filled by one call here, unlike in the helpers.
    std::vector<std::string> items, recipes;
    BVCheckBagTables(rt::Resources::LoadText("Configs/BagItemCfg"), rt::Resources::LoadText("Configs/BagItemCombineCfg"), &items,
                     &recipes);
    EXPECT_THAT(items, IsEmpty());
    EXPECT_THAT(recipes, IsEmpty());
}

TEST_F(BagCheckTest, EachFaultOfAnItemIsOneMessageNamingIt) {
    struct Case {
        const char* item;  // replaces the key
        const char* message;
    } cases[] = {
        {R"({"ID": 1, "IconUrl": "it_key_bras"})", "item 1: IconUrl \"it_key_bras\" is not in the item atlas \"SpriteAtlas/ItemAtlas\""},
        {R"({"ID": 1, "IconUrl": ""})", "item 1: IconUrl \"\" is not in the item atlas \"SpriteAtlas/ItemAtlas\""},
        {R"({"ID": 1, "IconUrl": "it_key_brass", "CustomTemplate": "BagItem"})",
         "item 1: CustomTemplate \"BagItem\" has no BVItemDragEntry on its root"},
        {R"({"ID": 1, "IconUrl": "it_key_brass", "CustomTemplate": "NoSuchVisual"})",
         "item 1: CustomTemplate \"NoSuchVisual\" names no template"},
        {R"({"ID": 1, "IconUrl": "it_key_brass", "CustomTemplate": "../content/Resources/DragItem"})",
         "item 1: CustomTemplate \"../content/Resources/DragItem\" is not a resource path"},
        {R"({"ID": 1, "IconUrl": "it_key_brass", "IsCanCombine": true, "CombineItemID": 7})",
         "item 1: combinable, but its CombineItemID 7 names no recipe"},
    };
    for (const Case& c : cases) {
        std::string items = kItems;
        // 36 is the length of the key's JSON object, so the swap leaves the comma and the other
        // items intact. The searched text must match kItems exactly: if it is not found, replace
        // throws std::out_of_range.
        items.replace(items.find(R"({"ID": 1, "IconUrl": "it_key_brass"})"), 36, c.item);
        EXPECT_THAT(ItemErrors(items), ElementsAre(c.message)) << c.item;
    }
}

TEST_F(BagCheckTest, EachFaultOfARecipeIsOneMessageNamingIt) {
    struct Case {
        const char* recipes;
        const char* message;
    } cases[] = {
        {R"([{"ID": 1, "ItemID": 40, "Items": [2, 3], "ItemNums": [1, 1]}])", "recipe 1: its result 40 is no item"},
        {R"([{"ID": 1, "ItemID": 4, "Items": [2, 30], "ItemNums": [1, 1]}])", "recipe 1: ingredient 30 is no item"},
        {R"([{"ID": 1, "ItemID": 4, "Items": [2, 3, 2], "ItemNums": [1, 1, 1]}])", "recipe 1: ingredient 2 is named twice"},
        {R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 1]}, {"ID": 2, "ItemID": 1, "Items": [3, 6], "ItemNums": [1, 1]}])",
         "recipe 2: ingredient 3 is combinable with recipe 1, not this one"},
        {R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [2, 1]}])",
         "recipe 1: ingredient 2 is needed 2 times, but one slot holds at most 1"},
        {R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 0]}])", "recipe 1: ingredient 3 is needed 0 times (at least 1)"},
        {R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 1]}, {"ID": 2, "ItemID": 1, "Items": [6, 4], "ItemNums": [3, 1]}])",
         "recipe 2: none of its ingredients is combinable, so it never runs"},
    };
    // ElementsAre with one message also fails on extra ones, so a fault must not set off a second
    // check. The rows with two recipes keep recipe 1 sound and put the fault in recipe 2.
    for (const Case& c : cases) EXPECT_THAT(RecipeErrors(c.recipes), ElementsAre(c.message)) << c.recipes;

    // The coins pile up to 3, so a recipe may use all three.
    const char* coins = R"([{"ID": 1, "ItemID": 4, "Items": [2, 3, 6], "ItemNums": [1, 1, 3]}])";
    // Three equals the coin's NumPile, so the limit is inclusive. The coin is not combinable
    // itself, which passes because items 2 and 3 are.
    EXPECT_THAT(RecipeErrors(coins), IsEmpty());
}

TEST_F(BagCheckTest, ATableThatDoesNotLoadLeavesTheChecksThatNeedItToItsOwnCheck) {
    EXPECT_THAT(RecipeErrors(kRecipes, "not a table"), IsEmpty());
    // The recipe text is cut off and cannot be parsed, so CombineItemID 1 is not reported as
    // missing.
    EXPECT_THAT(ItemErrors(R"([{"ID": 2, "IconUrl": "it_photo_l", "IsCanCombine": true, "CombineItemID": 1}])", "[{"), IsEmpty());
    // No recipe table at all: a combinable item has nothing to combine by.
    std::vector<std::string> errors;
    // An absent table differs from a broken one: nullopt counts as having no recipes, so the same
    // item is now an error.
    BVCheckBagTables(R"([{"ID": 2, "IconUrl": "it_photo_l", "IsCanCombine": true, "CombineItemID": 1}])", std::nullopt, &errors,
                     nullptr);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("names no recipe")));
}

}  // namespace
