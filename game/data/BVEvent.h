#pragma once
// The game layer's event-bus tags and its execute-registry tags.

struct BVEvent {
    static constexpr const char* GameTouchBan = "GameTouchBan";
    static constexpr const char* GameBagBan = "GameBagBan";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* PickUpItem = "PickUpItem";
    static constexpr const char* DeleteItem = "DeleteItem";
    static constexpr const char* BagAddItem = "BagAddItem";
    static constexpr const char* BagDragItem = "BagDragItem";
    static constexpr const char* BagItemDrop = "BagItemDrop";
    static constexpr const char* ChangeStage = "ChangeStage";
    static constexpr const char* LevelWin = "LevelWin";
    static constexpr const char* Achievement = "Achievement";
    static constexpr const char* ShowRectADS = "ShowRectADS";
    static constexpr const char* BVUI_GameUI_UpdateStageBtn = "BVUI_GameUI_UpdateStageBtn";
    static constexpr const char* BVUI_GameUI_VisbleStageBtnBox = "BVUI_GameUI_VisbleStageBtnBox";
    static constexpr const char* BVUI_GameUI_AddChild = "BVUI_GameUI_AddChild";
    // Raised with no arguments when a level's tip or answer is unlocked; the HUD lights its tip button.
    static constexpr const char* BVUI_GameUI_UpdateTipBtn = "BVUI_GameUI_UpdateTipBtn";
};

// Tags of GVExecuteMgr.
struct BVExecuteTag {
    static constexpr int SaveUserData = 0;  // the progress store's save
    static constexpr int TagMaxNum = 1;     // the number of tags the launch sequence gives the registry
};
