/*
 * Holds the advert units by id and passes traffic both ways: game requests go down to a unit,
 * native callbacks come up to the unit of the same id. A request or callback whose id has no unit
 * does nothing, or answers Null or false. Init connects the native side and fills the map, and the
 * "RemoveADS" event later thins it out. Reset ends an instance, and the generation counter keeps
 * rewards queued before it away from the next one.
 */
#include "framework/sdk/GVAdsManager.h"

#include "framework/core/GVEventManager.h"
#include "framework/core/Loom.h"
#include "framework/sdk/GVPluginSDKMgr.h"
#include "framework/sdk/GVPluginSDKUtils.h"
#include "framework/sdk/GVRewardedvideoUnit.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

#include <atomic>
#include <cassert>

namespace {

// Used on the main thread only; onAdRewarded reads it inside the queued function, not on the
// calling thread.
GVAdsManager* g_instance = nullptr;
// Bumped by every reset: a reward queued for an earlier run finds another generation and is
// dropped.
std::atomic<unsigned> g_generation{1};

}  // namespace

GVAdsManager* GVAdsManager::SP() {
    if (!g_instance) {
        rt::RunState::Get().AddReset("GVAdsManager", &GVAdsManager::Reset);
        g_instance = new GVAdsManager();
    }
    return g_instance;
}

// The listener is cleared before the delete, so the SDK side is not left with a pointer to a freed
// manager. A listener that someone else has set stays in place.
void GVAdsManager::Reset() {
    g_generation.fetch_add(1);
    if (GVPluginSDKMgr::ADSListener() == g_instance) GVPluginSDKMgr::SetADSListener(nullptr);
    delete g_instance;
    g_instance = nullptr;
}

// The last argument marks this object as the subscription's owner. The destructor removes by that
// mark; otherwise the lambda would run on a freed manager.
GVAdsManager::GVAdsManager() : m_mainThread(std::this_thread::get_id()) {
    if (GVEventManager* bus = GVEventManager::SP())
        bus->AddEvent(Remove_ADS, [this](std::string_view, const rt::Args&) { _onRemoveADS(); }, this);
}

GVAdsManager::~GVAdsManager() {
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

void GVAdsManager::Init(std::vector<std::unique_ptr<GVAdsUnit>> list, const std::string& adsConfig, float scaleFactor) {
    GVPluginSDKMgr::InitADS(adsConfig, scaleFactor);
    GVPluginSDKMgr::SetADSListener(this);
    Loom::Initialize();
    for (auto& unit : list) {
        // Null entries are skipped, and units refused after "RemoveADS" are freed with the list
        // without a native advert being created.
        if (!unit || (!unit->IsRewardedVideoAds() && m_removeAds)) continue;
        unit->Create();
        unit->Load();
        const std::string id = unit->AdsID();
        // If an id is listed twice, the later unit replaces and frees the earlier one.
        m_ADSUnits[id] = std::move(unit);
    }
}

GVAdsUnit* GVAdsManager::Unit(const std::string& adsID) const {
    auto it = m_ADSUnits.find(adsID);
    return it == m_ADSUnits.end() ? nullptr : it->second.get();
}

GVAdsCode GVAdsManager::ShowAds(const std::string& adsID) {
    GVAdsUnit* u = Unit(adsID);
    return u ? u->ShowAds() : GVAdsCode::Null;
}

GVAdsCode GVAdsManager::ShowAds(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera) {
    GVAdsUnit* u = Unit(adsID);
    if (!u) return GVAdsCode::Null;
    const auto [x, y] = GVPluginSDKUtils::GetCustomBannerPosition(pos, camera);
    const GVAdsCode code = u->ShowAds();
    // Sent after the show and whatever its code, so the position is updated even when the unit
    // answers None.
    u->ForceUpdatePosition(x, y);
    return code;
}

void GVAdsManager::HideAds(const std::string& adsID) {
    if (GVAdsUnit* u = Unit(adsID)) u->HideAds();
}
void GVAdsManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (GVAdsUnit* u = Unit(adsID)) u->ForceUpdatePosition(x, y);
}
bool GVAdsManager::AdsIsReady(const std::string& adsID) {
    GVAdsUnit* u = Unit(adsID);
    return u && u->AdsIsReady();
}
bool GVAdsManager::AdsIsPermission(const std::string& adsID) {
    GVAdsUnit* u = Unit(adsID);
    return u && u->IsPermission();
}

void GVAdsManager::_onRemoveADS() {
    // Stays set for the life of the instance, so a later Init also leaves out the other kinds.
    m_removeAds = true;
    for (auto it = m_ADSUnits.begin(); it != m_ADSUnits.end();) {
        // Goes by class, while Init goes by the flag given to the unit's constructor; a new
        // rewarded kind has to satisfy both.
        if (dynamic_cast<GVRewardedvideoUnit*>(it->second.get())) {
            ++it;
            continue;
        }
        // Needed before the erase, because the unit's destructor clears only its schedules and
        // does not touch the native advert.
        it->second->Destory();
        // A removed unit keeps no reload timer or per-frame entry: nothing reloads a destroyed
        // advert or calls a freed unit.
        it->second->RemoveSchedules();
        it = m_ADSUnits.erase(it);
    }
}

void GVAdsManager::CheckMainThread(const char* callback) const {
    (void)callback;
    assert(std::this_thread::get_id() == m_mainThread && "advert callbacks other than the reward arrive on the main thread");
}

void GVAdsManager::onAdLoaded(const std::string& adsID) {
    CheckMainThread("onAdLoaded");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdLoaded();
}
// The reason is dropped: the unit retries the same way after any failure.
void GVAdsManager::onAdFailedToLoad(const std::string& adsID, const std::string&) {
    CheckMainThread("onAdFailedToLoad");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdFailedToLoad();
}
void GVAdsManager::onAdStarted(const std::string& adsID) {
    CheckMainThread("onAdStarted");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdStarted();
}
void GVAdsManager::onAdOpened(const std::string& adsID) {
    CheckMainThread("onAdOpened");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdOpened();
}
void GVAdsManager::onAdClosed(const std::string& adsID) {
    CheckMainThread("onAdClosed");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdClosed();
}
void GVAdsManager::onAdLeftApplication(const std::string& adsID) {
    CheckMainThread("onAdLeftApplication");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdLeftApplication();
}
void GVAdsManager::onAdCompleted(const std::string& adsID) {
    CheckMainThread("onAdCompleted");
    if (GVAdsUnit* u = Unit(adsID)) u->onAdCompleted();
}

void GVAdsManager::onAdRewarded(const std::string& adsID, const std::string& type, float) {
    // Any thread: only the queue is touched here.
    const unsigned generation = g_generation.load();
    // The strings are captured by value because the caller's references may be gone when the
    // function runs. The amount is not passed on.
    Loom::QueueOnMainThread([adsID, type, generation](const rt::Value&) {
        // A reward queued at generation 1 is dropped once Reset has made it 2, even if a new
        // manager already has a unit with the same id.
        if (generation != g_generation.load() || !g_instance) return;
        if (GVAdsUnit* u = g_instance->Unit(adsID)) u->onAdRewarded(type);
    });
}
