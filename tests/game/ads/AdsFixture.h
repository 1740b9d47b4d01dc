/*
 * Lets a test play an advert from the tap to its result. Scenes are functions stored by name, and
 * a scene source given to the engine runs the stored function when that name is loaded. A test
 * calls Boot, taps the button, answers the dialog and reads the outcomes the button kept. Each
 * harness frame goes through the native layer's own frame call. Global state is reset before and
 * after each test.
 */
#pragma once
// The game booted on its real content with the desktop stand-ins of the phone-side components,
// stepped as the desktop loop steps it, with test scenes built in code: a rewarded-video button
// over a label that shows the outcome.

#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "game/BVGame.h"
#include "game/ads/AdsUtils.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVConfig.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StageScene.h"
#include "native/StandIn.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/input/Input.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Widgets.h"
#include "tests/support/Harness.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace adstest {

// The button's object: asks for a rewarded video and keeps what came back.
class RewardButton : public rt::Component {
public:
    // Static, so it can be read without a button and outlives the scene. It counts per button: two
    // live ones add two a frame. SetUp sets it to zero.
    static inline int frames = 0;  // game frames seen by any button, paused ones excluded
    std::vector<bool> outcomes;
    rt::Ref<rt::Text> label;
    void Watch() { AdsUtils::SP()->ShowRewardedVideo(AdsRewardHandler(this, &RewardButton::Rewarded)); }
    // The first argument is the result, true when the reward is due. It is recorded even when
    // there is no label to show it.
    void Rewarded(std::string_view, const rt::Args& a) {
        outcomes.push_back(a.at(0).AsBool());
        if (rt::Text* t = label.Get()) t->SetText(a.at(0).AsBool() ? "Tip unlocked!" : "No tip: the video was closed");
    }

protected:
    void OnUpdate() override { ++frames; }
};

class AdsTest : public ::testing::Test {
protected:
    // Old state is cleared before anything is registered. The advert outcome starts as Rewarded; a
    // test that wants another configures it again.
    void SetUp() override {
        ResetAll();
        rt::Device::SetScreenSize(640, 1136);
        rt::Application::SetPersistentDataPath(m_data.Path());
        BVRegisterGame();
        native::Register();
        native::Install();
        native::Configure(native::Settings{native::AdOutcome::Rewarded, true});
        rt::TypeRegistry::Get().Register<RewardButton>("AdsTestRewardButton");
        h.SetFrameDriver([](float dt) { native::RunFrame(dt); });
        // Both functions look in m_scenes when they are called, so a test may add scenes after
        // SetUp.
        rt::Engine::Get().AddSceneSource(
            rt::SceneSource{[this](std::string_view name) { return m_scenes.count(std::string(name)) > 0; },
                            [this](std::string_view name, rt::Scene&) {
                                m_scenes.at(std::string(name))();
                                return true;
                            }});
        AddScene("AdsButton", [this] { BuildButtonScene(); });
        RewardButton::frames = 0;
    }
    // The native settings go back to their defaults, and the environment variable is removed
    // because it would outlive the fixture.
    void TearDown() override {
        ResetAll();
        native::Configure({});
        unsetenv("BREVANE_SDK_KEY");
    }
    // Singletons live as long as the process, so this runs at both ends of a test.
    static void ResetAll() {
        rt::RunState::Get().Reset();
        LevelManager::ResetForTests();
        LevelVoCfgMgr::ResetForTests();
        BVConfig::ResetForTests();
        BVUserDataManager::ResetForTests();
        GVExecuteMgr::ResetForTests();
        StageScene::Reset();
    }

    // Boots into the scene and waits for the advert start-up (0.1 s) and the first loads.
    void Boot(const std::string& scene = "AdsButton", float seconds = 1.5f) {
        BVStartGame(scene);
        h.StepSeconds(seconds);
    }

    // Wraps the builder so that the scene also gets a camera tagged MainCamera, made in the same
    // creation batch. Adding a name again replaces its builder.
    void AddScene(const std::string& name, std::function<void()> build) {
        m_scenes[name] = [build] {
            rt::Engine::Get().BeginCreationBatch();
            rt::SceneObject* cam = rt::SceneObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<rt::Camera>()->SetBackground({0.55f, 0.75f, 0.9f, 1});
            build();
            rt::Engine::Get().EndCreationBatch();
        };
    }

    // An overlay canvas: a "Watch" button in the middle, a label above it, a strip at the bottom
    // (under where the banner goes) that counts its taps.
    void BuildButtonScene() {
        auto* c = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        c->AddComponent<rt::Canvas>();
        c->AddComponent<rt::GraphicRaycaster>();
        // Measured from the lower left corner: {320, 568} is half of the 640 x 1136 screen.
        auto* button = Rect("Watch", c, {320, 568}, {360, 120}, {0.95f, 0.55f, 0.2f, 1});
        auto* watch = button->AddComponent<RewardButton>();
        button->AddComponent<rt::Button>()->OnClick().AddListener({watch, &RewardButton::Watch});
        auto* caption = Rect("Caption", button, {0, 0}, {360, 120}, {0, 0, 0, 0}, true);
        caption->AddComponent<rt::Text>()->SetText("Watch a video for a tip");
        auto* label = Rect("Label", c, {320, 760}, {560, 80}, {0, 0, 0, 0});
        watch->label = label->AddComponent<rt::Text>();
        watch->label->SetText("Tap the button");
        auto* floor = Rect("Floor", c, {320, 50}, {640, 100}, {0.3f, 0.6f, 0.3f, 1});
        floor->AddComponent<rt::Button>()->OnClick().AddListener({this, &AdsTest::FloorTapped});
    }
    void FloorTapped() { ++floorTaps; }

    // Anchors both corners to one point, the parent's middle when centred and its lower left
    // otherwise, so the position is an offset from there and size is the full size. A color with
    // alpha 0 gets no Image.
    static rt::SceneObject* Rect(const char* name, rt::SceneObject* parent, rt::Vec2 at, rt::Vec2 size, rt::Color color,
                                 bool centred = false) {
        auto* o = rt::SceneObject::CreateWith<rt::RectTransform>(name, parent->GetTransform());
        auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
        const rt::Vec2 anchor = centred ? rt::Vec2{0.5f, 0.5f} : rt::Vec2{0, 0};
        r->SetAnchors(anchor, anchor);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        if (color.a > 0) o->AddComponent<rt::Image>()->SetColor(color);
        return o;
    }

    RewardButton* Button() { return h.Find("Canvas/Watch")->GetComponent<RewardButton>(); }

    // The dialog on top, as the front end would draw it.
    std::vector<native::DialogView> Dialogs() {
        std::vector<native::DialogView> d;
        native::OpenDialogs(d);
        return d;
    }
    // Works on the last dialog, the topmost one, and on a copy of the views, so a tap that closes
    // the dialog does not upset the loop.
    void TapDialogButton(const std::string& label) {
        auto d = Dialogs();
        ASSERT_FALSE(d.empty());
        for (std::size_t i = 0; i < d.back().buttons.size(); ++i)
            if (d.back().buttons[i] == label) finger.Tap(d.back().buttonRects[i].Center());
    }

    rt::test::TempDir m_data{"brevane-ads"};
    rt::test::Harness h;
    // Built from h, so it must stay declared after it.
    rt::test::Pointer finger{h, rt::test::Pointer::Mode::Mouse};
    std::map<std::string, std::function<void()>> m_scenes;
    int floorTaps = 0;
};

}  // namespace adstest
