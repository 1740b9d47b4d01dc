#pragma once
// The heads-up display over every level: the level number, the stage arrows, the tip button
// (lit once help for the level was bought) and the menu button. Its view adopts the in-level
// panels that ask for it and is the layer dragged bag items move in.

#include "framework/input/GVButtonScale.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUICtrlTemplate.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Value.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Text.h"

#include <functional>
#include <memory>
#include <string_view>

class GameUI : public GVUIBaseView {
public:
    rt::Ref<GVButtonScale> TipBtn;
    rt::Ref<GVButtonScale> MenuBtn;
    rt::Ref<rt::SceneObject> StageBtnBox;
    rt::Ref<GVButtonScale> PreStageBtn;
    rt::Ref<GVButtonScale> NextStageBtn;
    rt::Ref<rt::Text> LevelTxt_zh;
    rt::Ref<rt::Text> LevelTxt_en;
    std::shared_ptr<rt::Sprite> TipLight;

    static void RegisterType(rt::TypeRegistry& registry);
};

class GameUICtrl : public GVUICtrlTemplate<GameUI> {
public:
    using GVUICtrlTemplate::GVUICtrlTemplate;

    int VisbleTag() const { return m_VisbleTag; }

    void onUpdateStageBtn(int code);
    void onUpdateTipBtn();
    void onVisbleStageBtnBox(bool visible, int mask);
    void onGameTouchBan(bool enabled);
    void onAddChild(GVUIBaseView* view);
    void onClickPreStage();
    void onClickNextStage();

protected:
    void created() override;
    void destoryed() override;

private:
    void ChangeStage(int step);

    int m_VisbleTag = 0;
    rt::Args m_stepArgs{rt::Value(0)};
};

// Makes the view's object a child of the adopting view's object, keeping its local placement.
// A tag argument that is not a view is one error line naming the tag; nothing changes.
void BVAdoptView(GVUIBaseView* parent, std::string_view tag, const rt::Args& args);

// Runs f on every click of the button; nothing for a button the template left unset.
void BVOnClick(const rt::Ref<GVButtonScale>& button, std::function<void()> f);
