/*
 * Carries an award from the event bus to the card: the handler saves a new id in the progress
 * store and keeps its table record until GetAchievementVo moves it out. There is a single place
 * for that record, so a second new award before the card asks replaces the first. CheckPictures is
 * separate and touches none of this state.
 */
#include "game/flow/AchievementMgr.h"

#include "framework/core/GVEventManager.h"
#include "game/data/BVUserDataManager.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/render/Sprite.h"

#include <nlohmann/json.hpp>

// The bus holds a lambda that captures this object, so the listener has to go before the object
// does.
AchievementMgr::~AchievementMgr() {
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

void AchievementMgr::Init() {
    GVEventManager* bus = GVEventManager::SP();
    if (!bus) {
        rt::Log::Error("AchievementMgr: no event bus, achievements will not be recorded");
        return;
    }
    // Stops a second call from adding a second listener. Without a bus the flag stays false, so a
    // later Init can still register.
    if (m_listening) return;
    m_listening = true;
    bus->AddEvent(
        AchievementEvent, [this](std::string_view, const rt::Args& args) { OnAchievement(args); }, this);
}

// Moving leaves the member null, so a second call returns null until another achievement is
// earned.
std::shared_ptr<AchievementVo> AchievementMgr::GetAchievementVo() { return std::move(m_CurAchievementVo); }

void AchievementMgr::OnAchievement(const rt::Args& args) {
    if (args.empty() || !args[0].IsInt()) {
        rt::Log::Error("AchievementMgr: \"Achievement\" needs the achievement id (an int); nothing saved");
        return;
    }
    const int id = args[0].AsInt();
    BVUserDataManager* store = BVUserDataManager::SP();
    // A repeated award stops here and leaves an achievement still waiting for its card untouched.
    if (store->IsAchievement(id)) return;
    store->SetAchievement(id);
    // An id the table lacks stays saved; there is just nothing to show for it.
    m_CurAchievementVo = AchievementVoCfgMgr::SP()->GetConfig(id);
}

void AchievementMgr::CheckPictures(std::string_view text, std::vector<std::string>& errors) {
    // The table's own shape is the loader's check; this one only follows the paths it can read.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    // Text that does not parse gives a discarded value instead of an exception; that is no array
    // either, so it ends here without an error.
    if (!table.is_array()) return;
    for (const nlohmann::json& record : table) {
        if (!record.is_object()) continue;
        const auto path = record.find("Path");
        if (path == record.end() || !path->is_string()) continue;
        const std::string& p = path->get_ref<const std::string&>();
        // The path is checked before it is loaded, so a refused one never reaches the loader. A
        // record without an ID is reported as "achievement null".
        if (p.empty() || !rt::Resources::IsSafePath(p) || !rt::Resources::Load<rt::Sprite>(p))
            errors.push_back("achievement " + record.value("ID", nlohmann::json()).dump() + ": its picture \"" + p +
                             "\" does not load");
    }
}
