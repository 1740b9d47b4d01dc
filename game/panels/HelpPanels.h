#pragma once
// Help for a stuck player, each step paid for by a rewarded video: the tip panel (a text tip,
// then the answer to buy or show) and the answer panel (pictures with captions to page through).
// Both are adopted by the HUD or by the lose panel.

#include "framework/input/GVButtonScale.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUICtrlTemplate.h"
#include "game/data/AnswerVo.h"
#include "game/panels/BVLevelPause.h"
#include "runtime/core/Registry.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

// Shows itself by asking to be adopted while it has no parent, and activating itself after.
void BVShowAdopted(GVUIBaseView& view);

// The controller of a help panel (tip, answer, settings, guide): the level stands still while
// its view is open where the player can see it (shown, with a parent, active).
template <class TView>
class BVHelpPanelCtrl : public GVUICtrlTemplate<TView> {
    using Base = GVUICtrlTemplate<TView>;

public:
    using Base::Base;

    bool Show() override {
        const bool shown = Base::Show();
        HoldWhileOpen();
        return shown;
    }
    void Hide() override {
        Base::Hide();
        HoldWhileOpen();
    }
    void DestoryUI() override {
        Base::DestoryUI();
        HoldWhileOpen();
    }

private:
    void HoldWhileOpen() {
        const TView* v = this->View();
        const bool open = this->IsShow() && v && v->Owner()->Parent() && v->Owner()->ActiveInHierarchy();
        BVLevelPause::Hold(this->UIVo().UIID, open);
    }
};

class TipPanel : public GVUIBaseView {
public:
    rt::Ref<rt::RectTransform> box;
    rt::Ref<rt::SceneObject> tipBox;
    rt::Ref<rt::Text> tipTxt;
    rt::Ref<GVButtonScale> getTipBtn;
    rt::Ref<GVButtonScale> getAnswerBtn;
    rt::Ref<GVButtonScale> showAnswerBtn;

    // Finds the six fields by their place in the template; a missing place is one error naming
    // it, and false.
    bool BindByPosition();
    bool Bound() const { return m_bound; }

    void Show() override;
    void CloseView() override;

    static void RegisterType(rt::TypeRegistry& registry);

private:
    bool m_bound = false;
};

class TipPanelCtrl : public BVHelpPanelCtrl<TipPanel> {
public:
    using BVHelpPanelCtrl::BVHelpPanelCtrl;

    void onClickGetTip();
    void onClickGetAnswer();
    void onShowAnswer();
    void onTipHandle(std::string_view tag, const rt::Args& args);
    void onAnswerHandle(std::string_view tag, const rt::Args& args);

protected:
    void created() override;
    void showed() override;

private:
    void updateTip(bool isTip, int answerID);
    void updateAnswer(bool isAnswer);
    // Starts the video for the current level; false (nothing happens) while one runs or
    // without a level.
    bool BuyFor(void (TipPanelCtrl::*handler)(std::string_view, const rt::Args&));

    // The level whose buy button was pressed: the reward goes to it, whatever is shown by then.
    std::string m_buyLevelID;
    int m_buyAnswerID = 0;
};

class AnswerPanel : public GVUIBaseView {
public:
    rt::Ref<rt::RectTransform> Box;
    rt::Ref<rt::Image> TipImg;
    rt::Ref<rt::Text> TipText;
    rt::Ref<GVButtonScale> NextBtn;
    rt::Ref<GVButtonScale> PreBtn;

    void Show() override { BVShowAdopted(*this); }

    static void RegisterType(rt::TypeRegistry& registry);
};

class AnswerPanelCtrl : public BVHelpPanelCtrl<AnswerPanel> {
public:
    using BVHelpPanelCtrl::BVHelpPanelCtrl;

    int Page() const { return m_page; }
    void onClickNextBtn();
    void onClickPreBtn();

protected:
    void created() override;
    void showed() override;
    void destoryed() override { m_Lists.clear(); }

private:
    void updatePageBtn();
    void updateTip();

    int m_page = 0;
    std::vector<std::shared_ptr<AnswerVo>> m_Lists;
};

// Pops a panel's box in: scale 0 to 1 in 0.3 seconds, OutBack, on real time (the level may be
// paused under it).
void BVPopIn(rt::RectTransform* box);
