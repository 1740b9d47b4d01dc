#include "game/flow/AchievementMgr.h"

#include "framework/core/GVEventManager.h"
#include "game/data/BVUserDataManager.h"
#include "runtime/core/Log.h"

AchievementMgr::~AchievementMgr() {
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

void AchievementMgr::Init() {
    GVEventManager* bus = GVEventManager::SP();
    if (!bus) {
        rt::Log::Error("AchievementMgr: no event bus, achievements will not be recorded");
        return;
    }
    if (m_listening) return;
    m_listening = true;
    bus->AddEvent(
        AchievementEvent, [this](std::string_view, const rt::Args& args) { OnAchievement(args); }, this);
}

std::shared_ptr<AchievementVo> AchievementMgr::GetAchievementVo() { return std::move(m_CurAchievementVo); }

void AchievementMgr::OnAchievement(const rt::Args& args) {
    if (args.empty() || !args[0].IsInt()) {
        rt::Log::Error("AchievementMgr: \"Achievement\" needs the achievement id (an int); nothing saved");
        return;
    }
    const int id = args[0].AsInt();
    BVUserDataManager* store = BVUserDataManager::SP();
    if (store->IsAchievement(id)) return;
    store->SetAchievement(id);
    // An id the table lacks stays saved; there is just nothing to show for it.
    m_CurAchievementVo = AchievementVoCfgMgr::SP()->GetConfig(id);
}
