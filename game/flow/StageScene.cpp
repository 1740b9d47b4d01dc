/*
 * Fills the box with one button per level and remembers which one is selected. The level list
 * comes from the static cache behind Lists and the progress from the user data, and every finished
 * button reports its taps to OnItemSelected. That handler either moves the selection or hands the
 * level's id to the level manager.
 */
#include "game/flow/StageScene.h"

#include "game/ads/BVADSManager.h"
#include "game/data/BVUserDataManager.h"
#include "game/flow/LevelManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"

const std::vector<std::shared_ptr<LevelVo>>& StageScene::Lists() {
    if (!m_Lists) m_Lists = LevelVoCfgMgr::SP()->LevelVoLists();
    return *m_Lists;
}

void StageScene::OnFirstFrame() {
    BVADSManager::HideBanner(BVADSManager::BannerAdsID);
    m_SelectedItem = nullptr;
    rt::RectTransform* box = m_Box.Get();
    if (!m_ItemTemplate || !box) {
        rt::Log::Error("StageScene: the level select needs its item template and its box");
        return;
    }
    const auto& levels = Lists();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelVo& level = *levels[i];
        rt::SceneObject* button = rt::Content::Instantiate(m_ItemTemplate->Path(), box);
        if (!button) return;  // the loader has said why
        StageItem* item = button->GetComponent<StageItem>();
        if (!item) {
            // A template without a StageItem would fail the same way for every level, so the loop
            // stops here and removes the button it just made.
            rt::Log::Error("StageScene: the item template \"" + m_ItemTemplate->Path() + "\" has no StageItem");
            rt::Destroy(button);
            return;
        }
        // A level with no stored entry counts as locked. Shown numbers start at 1, so the level at
        // index 0 gets number 1.
        const auto entry = BVUserDataManager::SP()->GetLevelData(level.ID);
        item->InitData(level.ID, int(i) + 1, entry ? entry->Type : StageItem::Locked);
        item->OnSelectedHanld = StageItemSelectedHandle(this, &StageScene::OnItemSelected);
    }
}

void StageScene::OnItemSelected(StageItem* item) {
    if (!item) return;
    StageItem* selected = m_SelectedItem.Get();
    if (selected == item) {
        // Copied: entering the level replaces this scene.
        const std::string id = item->LevelID();
        LevelManager::SP()->CreateLevel(id);
        return;
    }
    // The old button is reset before m_SelectedItem moves on, so the selection rests on one
    // button. The reference may be empty, as on the first tap.
    if (selected) selected->SetSelectType(0);
    m_SelectedItem = item;
    item->SetSelectType(1);
}

void StageScene::onClickHome() { BVLoadScene(HomeScene); }

void StageScene::onClickAchievement() { BVLoadScene("AchievementScene"); }

void StageScene::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<StageScene>("StageScene")
        .Field("m_ItemTemplate", &StageScene::m_ItemTemplate)
        .Field("m_Box", &StageScene::m_Box)
        .Field("m_SelectedItem", &StageScene::m_SelectedItem)
        .Method("onClickHome", &StageScene::onClickHome)
        .Method("onClickAchievement", &StageScene::onClickAchievement);
}
