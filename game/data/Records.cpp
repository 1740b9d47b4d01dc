/*
 * Ties the column names of the config texts to the members of the record types and holds the
 * record logic that goes beyond plain loading. The TabFields tables are what a row's text is
 * matched against, so a name there must agree with the text. Two managers extend the keyed load
 * with a sorted list, which shares its records with the lookup table and is rebuilt only after
 * that load succeeds.
 */
#include "game/data/AchievementVo.h"
#include "game/data/AnswerVo.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/LevelVo.h"
#include "game/data/TipVo.h"

#include <fmt/format.h>

#include <algorithm>

BVTabFieldList<LevelVo> LevelVo::TabFields() {
    // Static, so the array is built on the first call and outlives it.
    static const BVTabField<LevelVo> fields[] = {
        {"ID", &LevelVo::ID},         {"Path", &LevelVo::Path},
        {"Order", &LevelVo::Order},   {"AnswerID", &LevelVo::AnswerID},
        {"NextID", &LevelVo::NextID}, {"LockType", &LevelVo::LockType},
        {"Img", &LevelVo::Img},
    };
    return fields;
}

BVTabFieldList<TipVo> TipVo::TabFields() {
    static const BVTabField<TipVo> fields[] = {{"LevelID", &TipVo::LevelID}, {"LangTxt", &TipVo::LangTxt}};
    return fields;
}

BVTabFieldList<AnswerVo> AnswerVo::TabFields() {
    static const BVTabField<AnswerVo> fields[] = {
        {"LevelID", &AnswerVo::LevelID}, {"TipImg", &AnswerVo::TipImg}, {"LangTxt", &AnswerVo::LangTxt}};
    return fields;
}

BVTabFieldList<BagItemVo> BagItemVo::TabFields() {
    static const BVTabField<BagItemVo> fields[] = {
        {"ID", &BagItemVo::ID},
        {"IconUrl", &BagItemVo::IconUrl},
        {"IsUse", &BagItemVo::IsUse},
        {"UseTarget", &BagItemVo::UseTarget},
        {"IsShow", &BagItemVo::IsShow},
        {"ShowUrl", &BagItemVo::ShowUrl},
        {"IsCanCombine", &BagItemVo::IsCanCombine},
        {"CombineItemID", &BagItemVo::CombineItemID},
        {"IsCanDecompose", &BagItemVo::IsCanDecompose},
        {"DecomposeItemID", &BagItemVo::DecomposeItemID},
        {"IsPile", &BagItemVo::IsPile},
        {"NumPile", &BagItemVo::NumPile},
        {"Sound", &BagItemVo::Sound},
        {"CustomTemplate", &BagItemVo::CustomTemplate},
        {"Triggers", &BagItemVo::Triggers},
    };
    return fields;
}

BVTabFieldList<BagItemCombineVo> BagItemCombineVo::TabFields() {
    static const BVTabField<BagItemCombineVo> fields[] = {
        {"ID", &BagItemCombineVo::ID},
        {"ItemID", &BagItemCombineVo::ItemID},
        {"Items", &BagItemCombineVo::Items},
        {"ItemNums", &BagItemCombineVo::ItemNums},
    };
    return fields;
}

bool BagItemCombineVo::TabCheck(std::string& why) const {
    // Two empty arrays pass as well. With 2 Items and 1 ItemNums under key 7 the reason reads "key
    // 7 has 2 Items but 1 ItemNums"; on success why is left untouched.
    if (Items.size() == ItemNums.size()) return true;
    why = fmt::format("key {} has {} Items but {} ItemNums", ID, Items.size(), ItemNums.size());
    return false;
}

BVTabFieldList<AchievementVo> AchievementVo::TabFields() {
    static const BVTabField<AchievementVo> fields[] = {{"ID", &AchievementVo::ID}, {"Path", &AchievementVo::Path}};
    return fields;
}

const std::string& BVLangText(const BVTabLangMap& texts, std::string_view lang) {
    // The function returns a reference, so the empty fallback needs static storage; a local string
    // would be gone on return.
    static const std::string none;
    // An entry that exists but is empty is returned as it is; only a missing language falls back
    // to "en".
    if (auto it = texts.find(lang); it != texts.end()) return it->second;
    if (auto it = texts.find(std::string_view("en")); it != texts.end()) return it->second;
    return none;
}

const std::string& TipVo::GetLang(std::string_view lang) const { return BVLangText(LangTxt, lang); }

bool LevelVoCfgMgr::Init(std::optional<std::string_view> text) {
    // Collected apart from the table because the table is sorted by the text ID and has lost the
    // order of the rows, which decides between levels of equal Order.
    std::vector<std::shared_ptr<LevelVo>> inserted;
    if (!Load(text, &inserted)) return false;
    // Orders 2, 1, 2 come out as second, first, third row; a plain sort could swap the two with
    // Order 2.
    std::stable_sort(inserted.begin(), inserted.end(),
                     [](const std::shared_ptr<LevelVo>& a, const std::shared_ptr<LevelVo>& b) { return a->Order < b->Order; });
    // Replaced only now, so a failed Load leaves the old list beside the old table.
    m_LevelVoLists = std::move(inserted);
    return true;
}

bool AchievementVoCfgMgr::Init(std::optional<std::string_view> text) {
    if (!Load(text, nullptr)) return false;
    // The table is keyed by ID, so its order is already the list's order.
    m_AchievementVoLists.clear();
    m_AchievementVoLists.reserve(m_ItemTable.size());
    for (const auto& [id, vo] : m_ItemTable) m_AchievementVoLists.push_back(vo);
    return true;
}
