/*
 * Builds the whole gallery on the first frame: it creates the pages, fills them with slots in
 * table order, sizes the row and only then starts the page view. The progress store decides for
 * each slot whether it gets a picture path or an empty string. Afterwards the page view holds the
 * current page; the buttons pass their clicks to it and are refreshed through its page-change
 * event.
 */
#include "game/flow/AchievementScene.h"

#include "game/ads/BVADSManager.h"
#include "game/data/AchievementVo.h"
#include "game/data/BVUserDataManager.h"
#include "game/flow/LevelManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"

void AchievementScene::OnFirstFrame() {
    BVADSManager::HideBanner(BVADSManager::BannerAdsID);
    // m_Num is a registered field and the divisor of the page count, so zero or less must be
    // replaced before the division.
    if (m_Num < 1) {
        rt::Log::Errorf("AchievementScene: m_Num {} is below 1, using {}", m_Num, DefaultNum);
        m_Num = DefaultNum;
    }
    GVPageView* view = m_PageView.Get();
    rt::RectTransform* content = view ? view->Content() : nullptr;
    if (!view || !content || !m_PageTemplate || !m_ItemTemplate) {
        rt::Log::Error("AchievementScene: the gallery needs its page view with content and its page and item templates");
        return;
    }
    // The view must not start on its own here; Init is called below once the pages exist and are
    // laid out.
    view->autoInit = false;
    const auto& list = AchievementVoCfgMgr::SP()->AchievementVoLists();
    const int n = int(list.size());
    // Rounds up so that a partly filled last page counts: with 12 slots, 25 achievements give 36 /
    // 12 = 3 pages, 24 give 35 / 12 = 2, and none give 0.
    m_pages = (n + m_Num - 1) / m_Num;
    BVUserDataManager* store = BVUserDataManager::SP();
    m_Items.clear();
    m_Items.reserve(list.size());
    int placed = 0;
    for (int p = 0; p < m_pages; ++p) {
        rt::SceneObject* page = rt::Content::Instantiate(m_PageTemplate->Path(), content);
        if (!page) return;  // the loader has said why
        // placed runs on across pages, so the last page stops early: 25 achievements fill 12, 12
        // and 1 slots.
        for (int s = 0; s < m_Num && placed < n; ++s, ++placed) {
            rt::SceneObject* slot = rt::Content::Instantiate(m_ItemTemplate->Path(), page->GetTransform());
            AchievementItem* item = slot ? slot->GetComponent<AchievementItem>() : nullptr;
            if (!item) {
                rt::Log::Error("AchievementScene: the item template \"" + m_ItemTemplate->Path() + "\" has no AchievementItem");
                // Leaving here skips the listener and Init below, so the page view is not started
                // on a half-built gallery.
                return;
            }
            const AchievementVo& vo = *list[std::size_t(placed)];
            item->SetAchievementImage(store->IsAchievement(vo.ID) ? vo.Path : std::string());
            m_Items.emplace_back(item);
        }
        // The grid is applied after the page has its slots, since it can only arrange children
        // that exist.
        if (auto* grid = page->GetComponent<rt::LayoutGroup>()) grid->Apply();
    }
    // Pages side by side, one view wide: the row is laid out now, before Init reads it.
    const rt::Vec2 viewSize = view->Viewport() ? view->Viewport()->Size() : rt::Vec2{};
    // With 3 pages in a view 800 wide the content becomes 2400 wide and keeps the height of the
    // view.
    content->SetSizeDelta({viewSize.x * float(m_pages), viewSize.y});
    if (auto* row = content->Owner()->GetComponent<rt::LayoutGroup>()) row->Apply();
    // Added before Init, so a page change raised during Init already reaches the buttons.
    view->onPageChange.AddListener({this, &AchievementScene::UpdateButtons});
    view->Init(m_Page);
    // Sets the buttons for the opening page without relying on Init to raise a page change.
    UpdateButtons();
}

void AchievementScene::OnUpdate() {
    if (rt::Input::GetKeyDown(rt::Key::Escape)) ClickBack();
}

// Each button is enabled only while there is a page in its direction, so both are off when there
// is a single page.
void AchievementScene::UpdateButtons() {
    GVPageView* view = m_PageView.Get();
    if (!view) return;
    if (GVButtonScale* pre = m_PreBtn.Get()) pre->Setinteractable(view->HasPrevPage());
    if (GVButtonScale* next = m_NextBtn.Get()) next->Setinteractable(view->HasNextPage());
}

// The buttons are not updated here; that follows from the view's onPageChange.
void AchievementScene::PrevPage() {
    if (GVPageView* view = m_PageView.Get()) view->PrevPage();
}

void AchievementScene::NextPage() {
    if (GVPageView* view = m_PageView.Get()) view->NextPage();
}

void AchievementScene::ClickBack() { BVLoadScene(BackScene); }

void AchievementScene::RegisterType(rt::TypeRegistry& r) {
    r.Register<AchievementScene>("AchievementScene")
        .Field("m_PageTemplate", &AchievementScene::m_PageTemplate)
        .Field("m_ItemTemplate", &AchievementScene::m_ItemTemplate)
        .Field("m_PageView", &AchievementScene::m_PageView)
        .Field("m_PreBtn", &AchievementScene::m_PreBtn)
        .Field("m_NextBtn", &AchievementScene::m_NextBtn)
        .Field("m_Num", &AchievementScene::m_Num)
        .Method("ClickBack", &AchievementScene::ClickBack)
        .Method("PrevPage", &AchievementScene::PrevPage)
        .Method("NextPage", &AchievementScene::NextPage);
}
