#pragma once
// The game booted on its real content with its saves in a fresh folder, a stand-in for the
// adverts, scenes that tests build in code beside the content's, and a recorder of bus raises.

#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "framework/persistence/GVSaveData.h"
#include "game/BVGame.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVConfig.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/data/UserData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StageScene.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bvtest {

// What the flow asked of the adverts.
struct AdsCalls {
    int bannersShown = 0, bannersHidden = 0, interstitials = 0;
};

class FakeAds : public IADSAdapter {
public:
    explicit FakeAds(AdsCalls& calls) : m_calls(calls) {}
    void ShowBanner(const std::string&) override { ++m_calls.bannersShown; }
    void ShowBanner(const std::string&, rt::Vec2, const rt::Camera*) override { ++m_calls.bannersShown; }
    void HideBanner(const std::string&) override { ++m_calls.bannersHidden; }
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override { return ++m_calls.interstitials, 0; }
    int ShowRewardedVideo() override { return 0; }
    bool AdsIsPermission(const std::string&) override { return true; }
    bool AdsIsReady(const std::string&) override { return true; }

private:
    AdsCalls& m_calls;
};

class FlowTest : public ::testing::Test {
protected:
    using Builder = std::function<void()>;

    void SetUp() override {
        ResetAll();
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        rt::Resources::ClearCache();
        rt::Device::SetScreenSize(640, 1136);
        rt::Application::SetPersistentDataPath(m_data.Path());
        BVRegisterGame();
        rt::Engine::Get().AddSceneSource(
            rt::SceneSource{[this](std::string_view name) { return m_scenes.count(std::string(name)) > 0; },
                            [this](std::string_view name, rt::Scene&) {
                                m_scenes.at(std::string(name))();
                                return true;
                            }});
        BVADSManager::Init(std::make_unique<FakeAds>(ads));
    }
    void TearDown() override {
        ResetAll();
        rt::Resources::ClearCache();
    }

    static void ResetAll() {
        rt::RunState::Get().Reset();
        LevelManager::ResetForTests();
        LevelVoCfgMgr::ResetForTests();
        BVConfig::ResetForTests();
        BVUserDataManager::ResetForTests();
        GVExecuteMgr::ResetForTests();
        BVADSManager::Reset();
        StageScene::Reset();
    }

    // Boots the game (its launch loads the real tables) into `first` and runs one frame.
    void Boot(const std::string& first = "Open") {
        BVStartGame(first);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt::Engine::Get().Tick(1 / 60.f);
    }

    // Replaces the level table with `text` (a LevelCfg text); the progress starts afresh on it.
    static void UseLevels(std::string_view text) {
        LevelVoCfgMgr::ResetForTests();
        ASSERT_TRUE(LevelVoCfgMgr::SP()->Init(text));
        StageScene::Reset();
        SetProgress({});
    }

    // Stores a save with these level states (1 open, 2 won) and the guide flag, and lets the
    // progress store start from it as at launch.
    static void SetProgress(const std::map<std::string, int>& types, bool guideShown = true) {
        UserData data;
        data.IsGuide = guideShown;
        for (const auto& [id, type] : types) data.Levels[id] = UserLevelData{id, type};
        BVUserDataManager::ResetForTests();
        ASSERT_TRUE(GVSaveData::SP()->WriteData(BVUserDataManager::DefaultDataName, UserDataToJson(data)));
        BVUserDataManager::SP()->Init();
    }
    static BVUserDataManager& Progress() { return *BVUserDataManager::SP(); }
    static int TypeOf(const std::string& id) {
        auto entry = Progress().GetLevelData(id);
        return entry ? entry->Type : 0;
    }

    // A scene of the test's own content folder (tests/game/flow/levels), loaded as the level
    // scenes are; only its scenes and resources come from there.
    void AddFixtureScene(const std::string& name) {
        m_scenes[name] = [name] {
            const std::filesystem::path previous = rt::Resources::ContentRoot();
            rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/tests/game/flow/levels");
            rt::Content::LoadScene(name);
            rt::Resources::SetContentRoot(previous);
        };
    }

    // A scene built by code: a main camera at the origin and what `more` adds.
    void AddScene(const std::string& name, std::function<void()> more = {}) {
        m_scenes[name] = [more] {
            rt::Engine::Get().BeginCreationBatch();
            rt::SceneObject* cam = rt::SceneObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<rt::Camera>();
            if (more) more();
            rt::Engine::Get().EndCreationBatch();
        };
    }

    static std::string ActiveSceneName() {
        rt::Scene* s = rt::Engine::Get().ActiveScene();
        return s ? s->Name() : std::string();
    }

    // Records the arguments of every raise of the tags asked for.
    struct Recorder {
        std::map<std::string, std::vector<rt::Args>, std::less<>> raised;
        void Listen(std::string_view tag) {
            GVEventManager::SP()->AddEvent(
                tag, [this](std::string_view t, const rt::Args& a) { raised[std::string(t)].push_back(a); }, this);
        }
        const std::vector<rt::Args>& Of(std::string_view tag) {
            static const std::vector<rt::Args> none;
            auto it = raised.find(tag);
            return it == raised.end() ? none : it->second;
        }
        std::vector<int> Ints(std::string_view tag, std::size_t index = 0) {
            std::vector<int> out;
            for (const rt::Args& a : Of(tag)) out.push_back(index < a.size() ? a[index].AsInt() : -999);
            return out;
        }
        ~Recorder() {
            if (GVEventManager::SP()) GVEventManager::SP()->RemoveAllEvent(this);
        }
    };

    rt::test::Harness harness{BREVANE_SOURCE_DIR "/content"};
    rt::test::TempDir m_data{"brevane-flow"};
    AdsCalls ads;
    rt::test::LogCapture log;
    std::map<std::string, Builder> m_scenes;
};

}  // namespace bvtest
