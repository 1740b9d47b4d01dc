#pragma once
// Checks of the bag's two tables against each other, the item atlas and the drag templates, for
// the content validator. Each problem is one message naming the record:
// - items: an IconUrl the item atlas "SpriteAtlas/ItemAtlas" lacks; a CustomTemplate that does
//   not load or whose root has no BVItemDragEntry; a combinable item whose CombineItemID names
//   no recipe;
// - recipes: a result or ingredient that is no item; an ingredient named twice; a combinable
//   ingredient whose CombineItemID is another recipe (the recipe would then complete or not
//   depending on the order of pick-ups); an amount above what one slot of that item can hold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Either list may be null to skip that table's messages. A table text that does not load
// leaves out the checks that need it (its own check reports it); an absent text is an empty
// table. The atlas and templates are looked up under the current content root.
void BVCheckBagTables(std::optional<std::string_view> items, std::optional<std::string_view> recipes,
                      std::vector<std::string>* itemErrors, std::vector<std::string>* recipeErrors);
