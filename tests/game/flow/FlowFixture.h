#pragma once
// The game booted on its real content, with stand-ins for the progress store and the adverts,
// scenes that tests build in code beside the content's, and a recorder of bus raises.

#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "game/BVGame.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVConfig.h"
#include "game/data/LevelVo.h"
#include "game/flow/BVFlowServices.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StageScene.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "tests/support/LogCapture.h"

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

// What the flow told the progress store.
struct FakeServices : AdsCalls {
    std::map<std::string, int> types;
    std::vector<std::string> won;
    bool guide = false;
    int guideWrites = 0;

    void Install() {
        BVFlowServices& s = BVFlowServices::Get();
        s.LevelType = [this](const std::string& id) {
            auto it = types.find(id);
            return it == types.end() ? 0 : it->second;
        };
        s.LevelWon = [this](const std::string& id) { won.push_back(id); };
        s.IsGuide = [this] { return guide; };
        s.SetIsGuide = [this](bool v) {
            guide = v;
            ++guideWrites;
        };
        BVADSManager::Init(std::make_unique<FakeAds>(*this));
    }
};

class FlowTest : public ::testing::Test {
protected:
    using Builder = std::function<void()>;

    void SetUp() override {
        ResetAll();
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        rt::Resources::ClearCache();
        rt::Device::SetScreenSize(640, 1136);
        BVRegisterGame();
        rt::Engine::Get().AddSceneSource(
            rt::SceneSource{[this](std::string_view name) { return m_scenes.count(std::string(name)) > 0; },
                            [this](std::string_view name, rt::Scene&) {
                                m_scenes.at(std::string(name))();
                                return true;
                            }});
        services.Install();
    }
    void TearDown() override {
        ResetAll();
        rt::Resources::ClearCache();
    }

    static void ResetAll() {
        GVDirector::ResetForTests();
        rt::Engine::Get().Reset();
        rt::Application::ResetForTests();
        LevelManager::ResetForTests();
        LevelVoCfgMgr::ResetForTests();
        BVConfig::ResetForTests();
        BVFlowServices::Reset();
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

    // Replaces the level table with `text` (a LevelCfg text).
    static void UseLevels(std::string_view text) {
        LevelVoCfgMgr::ResetForTests();
        ASSERT_TRUE(LevelVoCfgMgr::SP()->Init(text));
        StageScene::Reset();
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

    FakeServices services;
    rt::test::LogCapture log;
    std::map<std::string, Builder> m_scenes;
};

}  // namespace bvtest
