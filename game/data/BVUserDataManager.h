#pragma once
// The player progress store: which levels are open and won, unlocked tips and answers, earned
// achievements, the guide flag and the sound settings, kept in one enciphered save file.
//
// Changes ask for a save through GVExecuteMgr's tag SaveUserData, so several changes in one frame
// cost one write. What is still unsaved is written at once when the application goes to the
// background or quits ("Application_EnterBackground" on the bus), so a change is not lost when
// the process ends before the next frame. A write that fails keeps the record unsaved; it is
// tried again at the next request, at background and at quit, and logged once until a write
// succeeds.
//
// A save file that exists but does not decipher or is not a JSON object is renamed to
// "<file>.bad" (replacing an older one), logged, and the store starts with the first-run set-up.
// Members of the wrong kind or out of range are mended one by one (see UserDataFromJson).
//
// Main thread only.

#include "framework/core/GVSingleton.h"
#include "game/data/UserData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BVUserDataManager : public GVSingleton<BVUserDataManager> {
public:
    static constexpr std::string_view DefaultDataName = "UserData.gorvin";

    ~BVUserDataManager();

    // Start-up: registers the save job, picks the file ("UserData.gorvin", or dataName +
    // ".gorvin"), keys the save data with the application identifier, then loads the file or
    // runs the first-run set-up. Reads the level table and BVConfig, so they load first.
    void Init(std::string_view dataName = {});

    int SoundVolume() const { return m_UserData.SoundVolume; }
    // Also sets IsSound (muted at 0 or less). Requests no save: the caller does.
    void SetSoundVolume(int value);
    bool IsSound() const { return m_UserData.IsSound; }
    void SetIsSound(bool value);
    bool IsFrist() const { return m_UserData.IsFirst; }
    // Only while IsFirst is true: stores the value and requests a save.
    void SetIsFrist(bool value);
    bool IsGuide() const { return m_UserData.IsGuide; }
    // Only while IsGuide is false: stores the value and requests a save.
    void SetIsGuide(bool value);

    // Levels opened in this run by a win or an explicit unlock, in opening order; a level leaves
    // the list when it is won.
    const std::vector<std::string>& LevelLockAnimates() const { return m_LevelLockAnimates; }
    // The level most recently won for the first time in this run ("" when none).
    const std::string& CurLevelWinAnimate() const { return m_CurLevelWinAnimate; }
    void ClearCurLevelWinAnimate() { m_CurLevelWinAnimate.clear(); }

    // A copy of the level's entry; nothing when the level is locked.
    std::optional<UserLevelData> GetLevelData(std::string_view levelID) const;
    // Unlock the level's tip / answer, raise "BVUI_GameUI_UpdateTipBtn" and request a save. A
    // level of the level table without an entry gets one (open); an id the table does not
    // know changes nothing, with one warning.
    void ChangeLevelDataTip(std::string_view levelID);
    void ChangeLevelDataAnswer(std::string_view levelID);
    // The level was won: the first win marks it won, opens a further level by BVConfig's mode
    // and requests a save; a later win changes nothing.
    void ChangeLevelDataType(std::string_view levelID);
    // Opens a level whose LockType is not 0 (no save request: the caller asks).
    void ForceUnlockLevelData(std::string_view levelID);
    // Opens every level and unlocks every tip and answer, then requests a save.
    void UnLockAllLevel();

    bool IsAchievement(int id) const;
    void SetAchievement(int id);

    // The record in memory, the file name, and the save state (for tools and tests).
    const UserData& Data() const { return m_UserData; }
    const std::string& DataName() const { return m_DataName; }
    bool HasUnsavedChanges() const { return m_unsaved; }
    // The save job: writes the record now. True when the file holds the record.
    bool SaveUserData();

private:
    void RequestSave();
    void Load();
    void FirstRun();
    void OpenFirstLevels();
    void KeepDamagedFile(std::string_view why);
    void ApplySound() const;
    void OnEnterBackground();
    UserLevelData* Entry(std::string_view levelID);
    void Open(const std::string& levelID, bool animate);
    void UnlockHelp(std::string_view levelID, bool UserLevelData::*flag);

    std::string m_DataName;
    UserData m_UserData;
    std::vector<std::string> m_LevelLockAnimates;
    std::string m_CurLevelWinAnimate;
    bool m_unsaved = false;
    bool m_writeFailureLogged = false;
    bool m_canSave = false;  // a key was available, so the file may be read and written
};
