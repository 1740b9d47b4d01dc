/*
 * Holds the player's progress and settings in m_UserData and mirrors them to one file enciphered
 * with the application identifier. Init picks the file and loads it or starts a first run, so the
 * level table and BVConfig must be ready before it. Later changes either just set m_unsaved or
 * also go through RequestSave, whose registered handler ends in SaveUserData; entering the
 * background writes what is still unsaved. A level is opened by giving it an entry in Levels.
 */
#include "game/data/BVUserDataManager.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "framework/persistence/GVSaveData.h"
#include "game/data/BVConfig.h"
#include "game/data/BVEvent.h"
#include "game/data/LevelVo.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
constexpr int kSaveTag = BVExecuteTag::SaveUserData;
}

BVUserDataManager::~BVUserDataManager() {
    // The background listener and the save handler both capture this, so they must be removed
    // before the object goes.
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
    if (GVExecuteMgr* registry = GVExecuteMgr::SP(); registry->Total() > kSaveTag) registry->RemoveHandler(kSaveTag);
}

void BVUserDataManager::Init(std::string_view dataName) {
    rt::RunState::Get().AddReset("BVUserDataManager", &BVUserDataManager::ResetForTests);
    // 1.
    GVExecuteMgr* registry = GVExecuteMgr::SP();
    // The tag has to be below Total: for a tag of 5, a Total of 5 is refused and 6 accepted.
    // Without the handler RequestSave still sets m_unsaved, so the background save finds the
    // change.
    if (registry->Total() <= kSaveTag)
        rt::Log::Error(
            "BVUserDataManager: the execute registry has no SaveUserData tag (Init it first); saves only at background and quit");
    else
        registry->RegisterHandler(kSaveTag, [this] { SaveUserData(); });
    // 2.
    m_LevelLockAnimates.clear();
    m_LevelLockAnimates.reserve(30);
    m_CurLevelWinAnimate.clear();
    m_unsaved = false;
    m_writeFailureLogged = false;
    // 3.
    m_DataName = dataName.empty() ? std::string(DefaultDataName) : std::string(dataName) + ".gorvin";
    // 4. The package identifier is the key; without it a file could never be read back.
    const std::string& key = rt::Application::Identifier();
    m_canSave = !key.empty();
    if (m_canSave)
        GVSaveData::SP()->Init(key);
    else
        rt::Log::Error("BVUserDataManager: the application has no identifier; progress is kept for this run only");
    // 5.
    if (m_canSave && GVSaveData::SP()->isExists(m_DataName))
        Load();
    else
        FirstRun();

    // Subscribed last, so a background event cannot write before the data is loaded; this is the
    // owner that the destructor's RemoveAllEvent goes by.
    if (GVEventManager* bus = GVEventManager::SP())
        bus->AddEvent(
            GVDirector::Application_EnterBackground, [this](std::string_view, const rt::Args&) { OnEnterBackground(); }, this);
}

// ---------------------------------------------------------------- loading and saving

void BVUserDataManager::Load() {
    std::optional<std::string> text = GVSaveData::SP()->ReadData(m_DataName);
    if (!text) {
        KeepDamagedFile("does not decipher with the application identifier");
        return FirstRun();
    }
    std::vector<std::string> warnings;
    switch (UserDataFromJson(*text, m_UserData, warnings)) {
        case UserDataParse::Ok: break;
        case UserDataParse::NotJson: KeepDamagedFile("is not JSON"); return FirstRun();
        case UserDataParse::NotAnObject: KeepDamagedFile("is not a record (no JSON object)"); return FirstRun();
    }
    for (const std::string& w : warnings) rt::Log::Warningf("BVUserDataManager: {}: {}", m_DataName, w);
    // A readable save without levels would leave nothing open to play, so the starting levels are
    // added while the settings just read stay.
    if (m_UserData.Levels.empty()) {
        OpenFirstLevels();
        RequestSave();
    }
    ApplySound();
}

// Moves the file aside, for example "abc.gorvin" to "abc.gorvin.bad". This must happen before
// FirstRun, which saves under the original name at once.
void BVUserDataManager::KeepDamagedFile(std::string_view why) {
    const std::filesystem::path file = rt::Application::PersistentDataPath() / m_DataName;
    std::filesystem::path bad = file;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(file, bad, ec);
    if (!ec) {
        rt::Log::Errorf("BVUserDataManager: {} {}; kept as {}, starting as on a first run", m_DataName, why,
                        bad.filename().string());
        return;
    }
    // Never write over progress that could not be kept aside.
    m_canSave = false;
    rt::Log::Errorf(
        "BVUserDataManager: {} {} and could not be kept aside ({}); starting as on a first run, this run's "
        "progress is not saved",
        m_DataName, why, ec.message());
}

void BVUserDataManager::FirstRun() {
    m_UserData = UserData{};
    OpenFirstLevels();
    SaveUserData();
}

void BVUserDataManager::OpenFirstLevels() {
    const BVConfig* config = BVConfig::SP();
    // FixedNum opens OpenLevelNum levels from the top of the table, a negative number counting as
    // 0; otherwise one is opened. The loop also stops at the table's end, so 5 asked of a 3-level
    // table opens 3.
    const std::size_t count = config->Type() == BVLevelAddType::FixedNum ? std::size_t(std::max(0, config->OpenLevelNum())) : 1;
    const auto& levels = LevelVoCfgMgr::SP()->LevelVoLists();
    for (std::size_t i = 0; i < count && i < levels.size(); ++i) Open(levels[i]->ID, false);
}

void BVUserDataManager::ApplySound() const {
    GVAudioManager* audio = GVAudioManager::SP();
    if (!audio) return;
    // IsSound true means muted: 0 is sent to the audio manager while SoundVolume keeps its value.
    const int volume = m_UserData.IsSound ? 0 : m_UserData.SoundVolume;
    audio->SetMusicVolume(volume);
    audio->SetSoundVolume(volume);
}

bool BVUserDataManager::SaveUserData() {
    // Set before anything can fail, so a refused or failed write leaves the change marked for
    // OnEnterBackground to try again.
    m_unsaved = true;
    if (!m_canSave) return false;
    std::string error;
    if (GVSaveData::SP()->WriteData(m_DataName, UserDataToJson(m_UserData), error)) {
        m_unsaved = false;
        m_writeFailureLogged = false;
        return true;
    }
    // Only the first failure in a row is logged; a successful write re-arms the message.
    if (!m_writeFailureLogged)
        rt::Log::Errorf(
            "BVUserDataManager: progress not saved ({}); the previous save is kept and the write is tried again "
            "at the next change, in the background and at quit",
            error);
    m_writeFailureLogged = true;
    return false;
}

void BVUserDataManager::RequestSave() {
    m_unsaved = true;
    GVExecuteMgr::SP()->ExecuteHandler(kSaveTag);
}

void BVUserDataManager::OnEnterBackground() {
    if (!m_unsaved) return;
    GVExecuteMgr* registry = GVExecuteMgr::SP();
    // A save still waiting in the registry is cancelled, because the direct call below writes the
    // same data now.
    if (registry->IsRequested(kSaveTag)) registry->CancelHandler(kSaveTag);
    SaveUserData();
}

// ---------------------------------------------------------------- settings

void BVUserDataManager::SetSoundVolume(int value) {
    // The mute flag follows the value: -5 gives volume 0 and muted, 150 gives 100 and unmuted. No
    // save is requested, so the change reaches the file with the next one or at background.
    const int v = std::clamp(value, 0, 100);
    const bool muted = value <= 0;
    if (v == m_UserData.SoundVolume && muted == m_UserData.IsSound) return;
    m_UserData.SoundVolume = v;
    m_UserData.IsSound = muted;
    m_unsaved = true;
}

void BVUserDataManager::SetIsSound(bool value) {
    if (value == m_UserData.IsSound) return;
    m_UserData.IsSound = value;
    m_unsaved = true;
}

// A one-way switch: once the flag is false, later calls are ignored. SetIsGuide mirrors this, its
// flag staying true once set.
void BVUserDataManager::SetIsFrist(bool value) {
    if (!m_UserData.IsFirst) return;
    m_UserData.IsFirst = value;
    RequestSave();
}

void BVUserDataManager::SetIsGuide(bool value) {
    if (m_UserData.IsGuide) return;
    m_UserData.IsGuide = value;
    RequestSave();
}

// ---------------------------------------------------------------- levels

UserLevelData* BVUserDataManager::Entry(std::string_view levelID) {
    auto it = m_UserData.Levels.find(levelID);
    return it == m_UserData.Levels.end() ? nullptr : &it->second;
}

std::optional<UserLevelData> BVUserDataManager::GetLevelData(std::string_view levelID) const {
    auto it = m_UserData.Levels.find(levelID);
    if (it == m_UserData.Levels.end()) return std::nullopt;
    // A clone is handed out, so changing it does not touch the stored progress.
    return it->second.Clone();
}

// An existing entry is never changed by opening.
void BVUserDataManager::Open(const std::string& levelID, bool animate) {
    if (m_UserData.Levels.count(levelID)) return;
    UserLevelData level;
    level.ID = levelID;
    level.Type = UserLevelData::Open;
    m_UserData.Levels.emplace(levelID, std::move(level));
    if (animate) m_LevelLockAnimates.push_back(levelID);
    // Only marks the change; a caller that wants it written soon must call RequestSave itself.
    m_unsaved = true;
}

void BVUserDataManager::UnlockHelp(std::string_view levelID, bool UserLevelData::*flag) {
    UserLevelData* level = Entry(levelID);
    if (!level) {
        // Help paid for in a level without a record (one played while locked) must not be
        // lost: the level gets a record, open, as the player has been in it.
        if (!LevelVoCfgMgr::SP()->GetConfig(std::string(levelID))) {
            rt::Log::Warningf("BVUserDataManager: no level \"{}\" in the level table; the help bought is not kept", levelID);
            return;
        }
        Open(std::string(levelID), false);
        // Open returns nothing, so the entry is looked up again; it exists now, which makes the
        // dereference below valid.
        level = Entry(levelID);
    }
    level->*flag = true;
    if (GVEventManager* bus = GVEventManager::SP()) bus->ExecuteEvent(BVEvent::BVUI_GameUI_UpdateTipBtn);
    RequestSave();
}

void BVUserDataManager::ChangeLevelDataTip(std::string_view levelID) { UnlockHelp(levelID, &UserLevelData::IsTip); }

void BVUserDataManager::ChangeLevelDataAnswer(std::string_view levelID) { UnlockHelp(levelID, &UserLevelData::IsAnswer); }

// A level with no entry or already Won returns early, so winning it again opens nothing further.
void BVUserDataManager::ChangeLevelDataType(std::string_view levelID) {
    UserLevelData* level = Entry(levelID);
    if (!level || level->Type != UserLevelData::Open) return;
    level->Type = UserLevelData::Won;
    const std::string id = level->ID;

    if (BVConfig::SP()->Type() == BVLevelAddType::NextLevel) {
        auto record = LevelVoCfgMgr::SP()->GetConfig(id);
        if (record && !record->NextID.empty()) {
            if (LevelVoCfgMgr::SP()->GetConfig(record->NextID))
                Open(record->NextID, true);
            else
                rt::Log::Warningf(
                    "BVUserDataManager: level \"{}\" names the next level \"{}\", which has no record; nothing opens", id,
                    record->NextID);
        }
    } else {
        const auto& levels = LevelVoCfgMgr::SP()->LevelVoLists();
        if (m_UserData.Levels.size() < levels.size()) {
            // Table order decides, and one win opens at most one level: if A is won, B has
            // LockType 1 and C has LockType 0 and no entry, B is skipped and C opens.
            for (const auto& l : levels) {
                if (l->LockType != 0 || m_UserData.Levels.count(l->ID)) continue;
                Open(l->ID, true);
                break;
            }
        }
    }

    m_CurLevelWinAnimate = id;
    // A level already won no longer needs its pending unlock animation.
    std::erase(m_LevelLockAnimates, id);
    RequestSave();
}

// Serves only levels with a non-zero LockType, which the scan after a win passes over; an unknown
// ID is ignored.
void BVUserDataManager::ForceUnlockLevelData(std::string_view levelID) {
    auto record = LevelVoCfgMgr::SP()->GetConfig(std::string(levelID));
    if (!record || record->LockType == 0) return;
    Open(record->ID, true);
}

void BVUserDataManager::UnLockAllLevel() {
    for (const auto& l : LevelVoCfgMgr::SP()->LevelVoLists()) {
        Open(l->ID, false);
        // Open has made sure the entry exists, so at() finds it; a Won level stays Won and gains
        // both helps.
        UserLevelData& level = m_UserData.Levels.at(l->ID);
        level.IsTip = true;
        level.IsAnswer = true;
    }
    RequestSave();
}

// ---------------------------------------------------------------- achievements

bool BVUserDataManager::IsAchievement(int id) const {
    // A plain scan, since SetAchievement appends ids in the order they come and nothing here sorts
    // them.
    return std::find(m_UserData.Achievements.begin(), m_UserData.Achievements.end(), id) != m_UserData.Achievements.end();
}

void BVUserDataManager::SetAchievement(int id) {
    m_UserData.Achievements.push_back(id);
    RequestSave();
}
