/*
 * Runs the tip panel, which sells a text tip and then the answer for rewarded videos, and the
 * answer panel, which pages through pictures. Each controller wires its buttons in created(), and
 * showed() refills the view from the current level and the stored user data. A buy click notes the
 * level's ids and starts a video; its handler stores the purchase first and touches the view only
 * if that level is still current. Page clicks step m_page, then call updatePageBtn before
 * updateTip, because the first puts an overstep back into range for the second.
 */
#include "game/panels/HelpPanels.h"

#include "framework/input/GVImageGray.h"
#include "game/ads/AdsUtils.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/TipVo.h"
#include "game/data/UIConfig.h"
#include "game/flow/BVBus.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/LevelManager.h"
#include "game/panels/GameUI.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

#include <array>

namespace {

void SetShown(const rt::Ref<GVButtonScale>& button, bool shown) {
    if (GVButtonScale* b = button.Get()) b->Owner()->SetActive(shown);
}

// A null parent or an index out of range gives null, so lookups can be chained: one missing object
// makes each deeper lookup null too.
rt::SceneObject* ChildAt(rt::SceneObject* o, int index) {
    if (!o || index < 0 || index >= int(o->Children().size())) return nullptr;
    return o->Children()[std::size_t(index)].get();
}

const std::string& TipText(int answerID, const std::string& lang) {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string none;
    auto tip = TipVoCfgMgr::SP()->GetConfig(answerID);
    if (!tip) {
        rt::Log::Warningf("TipPanel: no tip for answer id {}; the text stays empty", answerID);
        return none;
    }
    return tip->GetLang(lang);
}

}  // namespace

void BVShowAdopted(GVUIBaseView& view) {
    if (!view.Owner()) return;
    // Without a parent the view only sends the request and is not activated here; later shows find
    // the parent and just activate.
    if (!view.Owner()->Parent())
        BVRaise(BVEvent::BVUI_GameUI_AddChild, rt::Args{rt::Value(&view)});
    else
        view.Owner()->SetActive(true);
}

void BVPopIn(rt::RectTransform* box) {
    if (!box) return;
    // Back to zero on each call, so that reopening plays the pop again. z is 1 at both ends, so
    // only width and height grow.
    box->SetLocalScale(rt::Vec3{0, 0, 1});
    rt::TweenSpec tween;
    tween.property = rt::TweenProperty::Scale;
    tween.to = rt::Vec3{1, 1, 1};
    tween.duration = 0.3f;
    tween.ease = rt::Ease::OutBack;
    tween.unscaledTime = true;
    rt::Tweener::Start(*box->Owner(), tween);
}

// Starts from the view's own object: tipTxt, for instance, is reached through child 0, child 1,
// child 2, then child 0. All six are looked up before any is checked, which the null results of
// ChildAt allow.
bool TipPanel::BindByPosition() {
    // The places of the six fields, as the template must hold them.
    rt::SceneObject* root = Owner();
    rt::SceneObject* boxObj = ChildAt(root, 0);
    rt::SceneObject* inner = ChildAt(boxObj, 1);
    rt::SceneObject* tipBoxObj = ChildAt(inner, 2);
    rt::SceneObject* tipTxtObj = ChildAt(tipBoxObj, 0);
    box = boxObj ? boxObj->GetComponent<rt::RectTransform>() : nullptr;
    tipBox = tipBoxObj;
    tipTxt = tipTxtObj ? tipTxtObj->GetComponent<rt::Text>() : nullptr;
    auto button = [&](int i) -> GVButtonScale* {
        rt::SceneObject* o = ChildAt(inner, i);
        return o ? o->GetComponent<GVButtonScale>() : nullptr;
    };
    getTipBtn = button(3);
    getAnswerBtn = button(4);
    showAnswerBtn = button(5);
    // Ordered from the outside in, because only the first missing place is reported: without child
    // 0 all six are null, and the error names the box, the cause.
    const std::array<std::pair<bool, const char*>, 6> places{{
        {box.Get() != nullptr, "box (child 0: a rectangle)"},
        {tipBox.Get() != nullptr, "tipBox (child 2 of child 1 of box)"},
        {tipTxt.Get() != nullptr, "tipTxt (a text on child 0 of tipBox)"},
        {getTipBtn.Get() != nullptr, "getTipBtn (child 3 of child 1 of box)"},
        {getAnswerBtn.Get() != nullptr, "getAnswerBtn (child 4 of child 1 of box)"},
        {showAnswerBtn.Get() != nullptr, "showAnswerBtn (child 5 of child 1 of box)"},
    }};
    m_bound = true;
    for (const auto& [found, what] : places)
        if (!found) {
            rt::Log::Errorf("TipPanel: the template has no {}; the panel stays closed", what);
            m_bound = false;
            break;
        }
    return m_bound;
}

// An unbound panel is neither adopted nor activated, so the code behind it may use the six fields
// without null checks once Bound() is true.
void TipPanel::Show() {
    if (m_bound) BVShowAdopted(*this);
}

void TipPanel::CloseView() {
    BVRaise(BVEvent::ShowRectADS);
    GVUIBaseView::CloseView();
}

void TipPanelCtrl::created() {
    TipPanel* view = View();
    // With an incomplete template no button is wired; showed, updateTip and updateAnswer test
    // Bound() for the same case.
    if (!view->BindByPosition()) return;
    BVOnClick(view->getTipBtn, [this] { onClickGetTip(); });
    BVOnClick(view->getAnswerBtn, [this] { onClickGetAnswer(); });
    BVOnClick(view->showAnswerBtn, [this] { onShowAnswer(); });
}

void TipPanelCtrl::showed() {
    TipPanel* view = View();
    if (!view || !view->Bound()) return;
    const std::shared_ptr<LevelVo>& level = LevelManager::SP()->CurLevelVo();
    if (!level) {
        // A scene opened on its own: nothing to buy for.
        rt::Log::Warning("TipPanel: no current level; no tip to buy");
        updateTip(false, 0);
        updateAnswer(false);
        // Both hides must follow the two updates, which turn these buttons on when nothing has
        // been bought.
        SetShown(view->getTipBtn, false);
        SetShown(view->getAnswerBtn, false);
    } else {
        // A level without a record counts as nothing bought.
        const std::optional<UserLevelData> record = BVUserDataManager::SP()->GetLevelData(level->ID);
        updateTip(record && record->IsTip, level->AnswerID);
        updateAnswer(record && record->IsAnswer);
    }
    BVPopIn(view->box.Get());
}

// Switches between two states: before the purchase the tip button shows and the answer button is
// grey and dead; after it the text replaces the tip button and the answer can be bought.
void TipPanelCtrl::updateTip(bool isTip, int answerID) {
    TipPanel* view = View();
    if (!view || !view->Bound()) return;
    // Looked up only for a bought tip, so a missing tip text gives no warning before that.
    if (isTip) view->tipTxt->SetText(TipText(answerID, BVHelpUtils::SystemLanguage()));
    view->tipBox->SetActive(isTip);
    SetShown(view->getTipBtn, !isTip);
    GVButtonScale* answer = view->getAnswerBtn.Get();
    answer->Setinteractable(isTip);
    std::vector<GVImageGray*> grays;
    answer->Owner()->GetComponentsInChildren<GVImageGray>(grays, true);
    for (GVImageGray* g : grays) g->SetIsGray(!isTip);
}

// The two buttons share one role, so exactly one of them is shown: buy the answer, or show it once
// owned.
void TipPanelCtrl::updateAnswer(bool isAnswer) {
    TipPanel* view = View();
    if (!view || !view->Bound()) return;
    SetShown(view->getAnswerBtn, !isAnswer);
    SetShown(view->showAnswerBtn, isAnswer);
}

bool TipPanelCtrl::BuyFor(void (TipPanelCtrl::*handler)(std::string_view, const rt::Args&)) {
    const std::shared_ptr<LevelVo>& level = LevelManager::SP()->CurLevelVo();
    // One video at a time: a second tap while one runs would replace the first reward.
    if (!level || AdsUtils::SP()->Waiting()) return false;
    // Copied before the video starts, so the handler finds them even if the level changes
    // meanwhile.
    m_buyLevelID = level->ID;
    m_buyAnswerID = level->AnswerID;
    AdsUtils::SP()->ShowRewardedVideo(AdsRewardHandler(this, handler));
    return true;
}

void TipPanelCtrl::onClickGetTip() { BuyFor(&TipPanelCtrl::onTipHandle); }
void TipPanelCtrl::onClickGetAnswer() { BuyFor(&TipPanelCtrl::onAnswerHandle); }

namespace {
// An empty argument list counts as no reward, just like a false first argument.
bool Earned(const rt::Args& args) { return !args.empty() && args[0].AsBool(); }
// The view shows the level that was bought for.
bool ShowsLevel(const std::string& id) {
    const std::shared_ptr<LevelVo>& level = LevelManager::SP()->CurLevelVo();
    return level && level->ID == id;
}
}  // namespace

void TipPanelCtrl::onTipHandle(std::string_view, const rt::Args& args) {
    if (!Earned(args)) return;
    // Stored before the view is looked at: the reward is kept even when the panel is gone or
    // another level is current.
    BVUserDataManager::SP()->ChangeLevelDataTip(m_buyLevelID);
    if (View() && ShowsLevel(m_buyLevelID)) updateTip(true, m_buyAnswerID);
}

void TipPanelCtrl::onAnswerHandle(std::string_view, const rt::Args& args) {
    if (!Earned(args)) return;
    BVUserDataManager::SP()->ChangeLevelDataAnswer(m_buyLevelID);
    if (!View() || !ShowsLevel(m_buyLevelID)) return;
    updateAnswer(true);
    onShowAnswer();
}

void TipPanelCtrl::onShowAnswer() {
    // The answer panel is asked for first, so its hold on the level can be in place before the tip
    // panel gives up its own.
    BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(BVUIConfig::AnswerPanel)});
    BVRaise(GVUIEvent::UIHide, rt::Args{rt::Value(BVUIConfig::TipPanel)});
}

void AnswerPanelCtrl::created() {
    // Reset here and not in showed, so a panel hidden and shown again keeps its page.
    m_page = 0;
    AnswerPanel* view = View();
    BVOnClick(view->NextBtn, [this] { onClickNextBtn(); });
    BVOnClick(view->PreBtn, [this] { onClickPreBtn(); });
}

void AnswerPanelCtrl::showed() {
    // Emptied first, so that without a level or a page group no pages of an earlier level remain.
    m_Lists.clear();
    const std::shared_ptr<LevelVo>& level = LevelManager::SP()->CurLevelVo();
    if (!level)
        rt::Log::Warning("AnswerPanel: no current level; no pages");
    else if (const auto* pages = AnswerVoCfgMgr::SP()->GetGroup(level->AnswerID))
        m_Lists = *pages;
    else
        rt::Log::Warningf("AnswerPanel: no answer pages for answer id {}", level->AnswerID);
    updatePageBtn();
    updateTip();
    if (AnswerPanel* view = View()) BVPopIn(view->Box.Get());
}

// With 3 pages, page 0 shows only Next, page 1 both and page 2 only Pre; a step to 3 is set back
// to 2, a step to -1 to 0.
void AnswerPanelCtrl::updatePageBtn() {
    AnswerPanel* view = View();
    if (!view) return;
    const int n = int(m_Lists.size());
    if (n < 2) {
        SetShown(view->NextBtn, false);
        SetShown(view->PreBtn, false);
    } else if (m_page <= 0) {
        m_page = 0;
        SetShown(view->NextBtn, true);
        SetShown(view->PreBtn, false);
    } else if (m_page < n - 1) {
        SetShown(view->NextBtn, true);
        SetShown(view->PreBtn, true);
    } else {
        m_page = n - 1;
        SetShown(view->NextBtn, false);
        SetShown(view->PreBtn, true);
    }
}

void AnswerPanelCtrl::updateTip() {
    AnswerPanel* view = View();
    if (!view) return;
    // Never a page past the end: with no pages, an empty caption and no picture.
    if (m_page < 0 || m_page >= int(m_Lists.size())) {
        if (rt::Text* t = view->TipText.Get()) t->SetText("");
        if (rt::Image* img = view->TipImg.Get()) img->SetSprite(nullptr);
        return;
    }
    const AnswerVo& page = *m_Lists[std::size_t(m_page)];
    if (rt::Image* img = view->TipImg.Get()) {
        std::shared_ptr<rt::Sprite> sprite = rt::Resources::Load<rt::Sprite>(page.TipImg);
        if (!sprite) rt::Log::Warningf("AnswerPanel: no picture at \"{}\"", page.TipImg);
        // Set even when loading failed: a null sprite removes the picture of the page before.
        img->SetSprite(std::move(sprite));
    }
    if (rt::Text* t = view->TipText.Get()) t->SetText(page.GetLang(BVHelpUtils::SystemLanguage()));
}

void AnswerPanelCtrl::onClickPreBtn() {
    // May reach -1 for a moment; updatePageBtn corrects it before updateTip uses it as an index.
    --m_page;
    updatePageBtn();
    updateTip();
}

void AnswerPanelCtrl::onClickNextBtn() {
    ++m_page;
    updatePageBtn();
    updateTip();
}

// Registers no fields, unlike AnswerPanel below, because BindByPosition finds them by place.
void TipPanel::RegisterType(rt::TypeRegistry& registry) { registry.Register<TipPanel>("TipPanel").Base<GVUIBaseView>().Method("CloseView", &TipPanel::CloseView); }

void AnswerPanel::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<AnswerPanel>("AnswerPanel")
        .Base<GVUIBaseView>()
        .Field("Box", &AnswerPanel::Box)
        .Field("TipImg", &AnswerPanel::TipImg)
        .Field("TipText", &AnswerPanel::TipText)
        .Field("NextBtn", &AnswerPanel::NextBtn)
        .Field("PreBtn", &AnswerPanel::PreBtn)
        .Method("CloseView", &AnswerPanel::CloseView);
}
