#pragma once
// The game layer's tags on the framework's event bus, and the tags of its execute registry.
// Each bus tag's value is the tag string itself; the arguments of each tag, its senders and its
// receivers are listed beside it.

#include <string_view>

struct BVEvent {
    // bool: scene touches and stage buttons enabled. Raised by BVTouchBan (not global: the
    // negation of its Ban), BVGameWin and BVGameLose (false); GameUICtrl enables the buttons.
    static constexpr std::string_view GameTouchBan = "GameTouchBan";
    // bool: BVTouchBan's BanBag; false from BVGameWin and BVGameLose. No receiver.
    static constexpr std::string_view GameBagBan = "GameBagBan";
    // none. BVGameWin, BVGameLose; LevelScene clears the level one frame later.
    static constexpr std::string_view GameOver = "GameOver";
    // int item id. BVPickUpItem; BagPanelCtrl queues the item.
    static constexpr std::string_view PickUpItem = "PickUpItem";
    // int item id, bool delete all. BVDeleteBagItem; BagPanelCtrl.
    static constexpr std::string_view DeleteItem = "DeleteItem";
    // none. The close-up's OK button; BagPanelCtrl puts the front queued item into the bag.
    static constexpr std::string_view BagAddItem = "BagAddItem";
    // the BagItem slot being dragged. BagItem::StartDrag; BagPanelCtrl.
    static constexpr std::string_view BagDragItem = "BagDragItem";
    // bool: the dragged item is used up. BVItemDragEntry::OnDrop; BagPanelCtrl.
    static constexpr std::string_view BagItemDrop = "BagItemDrop";
    // one int (relative stage delta) or two ints (0, absolute stage). HUD arrows, BVSetStage;
    // LevelScene in levels with more than one stage.
    static constexpr std::string_view ChangeStage = "ChangeStage";
    // none. BVGameWin; LevelManager records the win.
    static constexpr std::string_view LevelWin = "LevelWin";
    // int achievement id. The achievement action; AchievementMgr.
    static constexpr std::string_view Achievement = "Achievement";
    // none. TipPanel when it closes; GameLosePanelCtrl shows the rectangle advert again.
    static constexpr std::string_view ShowRectADS = "ShowRectADS";
    // int stage-button code -1, 0, 1 or 2. The stage transition; GameUICtrl.
    static constexpr std::string_view BVUI_GameUI_UpdateStageBtn = "BVUI_GameUI_UpdateStageBtn";
    // bool visible, int reason mask (1 stage switch, 2 camera). Stage transition,
    // BVCameraVisbleStageBox; GameUICtrl.
    static constexpr std::string_view BVUI_GameUI_VisbleStageBtnBox = "BVUI_GameUI_VisbleStageBtnBox";
    // a UI view. The show operation of BagItemPanel, TipPanel, AnswerPanel, SetUpPanel when the
    // view has no parent; GameUICtrl and GameLosePanelCtrl adopt it.
    static constexpr std::string_view BVUI_GameUI_AddChild = "BVUI_GameUI_AddChild";
    // none. The progress store when a tip or an answer is unlocked; GameUICtrl.
    static constexpr std::string_view BVUI_GameUI_UpdateTipBtn = "BVUI_GameUI_UpdateTipBtn";
};

struct BVExecuteTag {
    // The progress store registers its save under this tag; executing it saves the progress.
    static constexpr int SaveUserData = 0;
    // Number of tags; the launch sequence initialises the registry with it.
    static constexpr int TagMaxNum = 1;
};
