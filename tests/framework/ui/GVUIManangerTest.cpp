// The panel life cycle through the bus: create, show, hide, destroy, user data, linked views,
// and the persistent canvas's ordering and layering.

#include "framework/core/GVEventManager.h"
#include "framework/ui/GVUICanvas.h"
#include "framework/ui/GVUICtrlTemplate.h"
#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "framework/ui/GVUIViewLoader.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives panel controllers with bus events and checks the hooks they ran, where their views sit
// under the canvas, and how often the loader was asked. UIFlow supplies a fresh bus, a loader that
// builds views in memory, and a canvas. A test registers a PanelCtrl, raises a tag with the panel
// id as first argument, then inspects the controller through a raw pointer. A controller lets go
// of its view at once, but the object dies on the next engine tick, so checks for dead references
// tick first. The last test builds the canvas from packaged content instead and calls it through
// the type registry.
class PanelView : public GVUIBaseView {};

class PanelCtrl : public GVUICtrlTemplate<PanelView> {
public:
    using GVUICtrlTemplate::GVUICtrlTemplate;
    // Grows over the controller's whole life and is not cleared when a view goes, so expected
    // lists cover every view the controller has had.
    std::vector<std::string> calls;
    // Copied inside showed(), which proves the data had arrived by the time the hook ran and not
    // merely after the event returned.
    std::string dataSeenAtShow;
    // Lets a test act from inside the destroy hook. It runs after the call is recorded, so a
    // nested run of the hook would show up in the count.
    std::function<void()> onDestoryed;

protected:
    void created() override { calls.push_back("created"); }
    void destoryed() override {
        calls.push_back("destoryed");
        // Most tests leave this empty, and calling an empty std::function throws.
        if (onDestoryed) onDestoryed();
    }
    void showed() override {
        calls.push_back("showed");
        dataSeenAtShow = UserData().AsString();
    }
    void hided() override { calls.push_back("hided"); }
};

class UIFlow : public ::testing::Test {
protected:
    // The bus is installed before the canvas is built because the canvas listens on it for views
    // to add and remove. The engine is reset first so that no object from an earlier test is left
    // in the scene.
    void SetUp() override {
        rt::Engine::Get().Reset();
        rt::SortingLayers::Define({"Default"});
        GVEventManager::SetSP(&m_bus);
        GVUIMananger::ResetForTests();
        // Stands in for content loading. "Missing" gives a null object with an error, "NoView"
        // gives an object lacking the view component, and every other path gives a usable panel
        // named after its path.
        GVUIViewLoader::Set([this](std::string_view path, std::string& error) -> rt::SceneObject* {
            // Counted before the path is examined, so failed loads are included.
            ++loads;
            if (path == "Missing") {
                error = "no such template";
                return nullptr;
            }
            auto* o = rt::SceneObject::CreateWith<rt::RectTransform>(std::string(path));
            if (path != "NoView") o->AddComponent<PanelView>();
            return o;
        });
        auto* canvasObj = rt::SceneObject::CreateWith<rt::RectTransform>("GVUICanvas");
        canvasObj->AddComponent<rt::Canvas>();
        canvas = canvasObj->AddComponent<GVUICanvas>();
        canvas->init();
    }
    // Controllers go first, while their views still exist, then the engine drops the objects. The
    // loader captures this fixture and the bus is a member of it, so both global references must
    // be cleared before the fixture dies; the bus goes last so that it is still there during the
    // teardown.
    void TearDown() override {
        GVUIMananger::ResetForTests();
        rt::Engine::Get().Reset();
        GVUIViewLoader::Set({});
        GVEventManager::SetSP(nullptr);
    }

    // The manager takes ownership; the returned pointer is good only until the id is removed or
    // the manager is reset. An id that is already held fails the expectation.
    PanelCtrl* Register(int id, int order = 0, std::string url = "Panel") {
        auto ctrl = std::make_unique<PanelCtrl>(GVUIVo::Create(id, std::move(url), order, false));
        PanelCtrl* raw = ctrl.get();
        EXPECT_TRUE(GVUIMananger::SP()->RegisterUICtrl(id, std::move(ctrl)));
        return raw;
    }
    // Handlers run before this returns. Nothing in the fixture pumps a queue, and tests check the
    // outcome on the very next line.
    void Raise(std::string_view tag, rt::Args args) { m_bus.ExecuteEvent(tag, args); }
    // One engine tick, which is when objects marked by a destroy actually die and references to
    // them turn null.
    void EndFrame() { rt::Engine::Get().Tick(1.f / 60); }

    GVEventManager m_bus;
    // Not owned here: the object belongs to the engine and goes with its reset.
    GVUICanvas* canvas = nullptr;
    int loads = 0;
};

TEST_F(UIFlow, ShowOfAnUnloadedUICreatesAttachesAndCallsEachHookOnce) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UIShow, {1});
    ASSERT_TRUE(ctrl->IsUILoaded());
    EXPECT_TRUE(ctrl->IsShow());
    EXPECT_EQ(ctrl->calls, (std::vector<std::string>{"created", "showed"}));
    EXPECT_EQ(ctrl->View()->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_EQ(loads, 1);
}

TEST_F(UIFlow, SecondShowActivatesAgainAndCallsShowedAgain) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UIShow, {1});
    Raise(GVUIEvent::UIHide, {1});
    // Hiding only deactivates the object. The view is kept, which is why the second show needs no
    // load and runs no second created().
    EXPECT_FALSE(ctrl->View()->Owner()->ActiveSelf());
    Raise(GVUIEvent::UIShow, {1});
    EXPECT_TRUE(ctrl->View()->Owner()->ActiveSelf());
    EXPECT_EQ(ctrl->calls, (std::vector<std::string>{"created", "showed", "hided", "showed"}));
    EXPECT_EQ(loads, 1);
}

TEST_F(UIFlow, HideOfAUINotShownDoesNothing) {
    PanelCtrl* ctrl = Register(1);
    // Tried in both states: here with no view at all, and below with a view that was created but
    // never shown.
    Raise(GVUIEvent::UIHide, {1});
    Raise(GVUIEvent::UICreate, {1});
    Raise(GVUIEvent::UIHide, {1});
    EXPECT_EQ(ctrl->calls, (std::vector<std::string>{"created"}));
    // A created view is active even while off the canvas, so an ignored hide must leave it that
    // way.
    EXPECT_TRUE(ctrl->View()->Owner()->ActiveSelf());
}

TEST_F(UIFlow, CreateLoadsOffTheCanvasUntilTheFirstShow) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UICreate, {1});
    ASSERT_TRUE(ctrl->IsUILoaded());
    EXPECT_FALSE(ctrl->IsShow());
    EXPECT_EQ(ctrl->View()->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(canvas->Views().empty());
    Raise(GVUIEvent::UIShow, {1});
    EXPECT_EQ(ctrl->View()->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_EQ(ctrl->calls, (std::vector<std::string>{"created", "showed"}));
    EXPECT_EQ(loads, 1);
}

TEST_F(UIFlow, DestroyThenShowMakesANewInstance) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UIShow, {1});
    // A tracking reference, not an owning one: it does not keep the view alive and reads null once
    // the object is gone.
    rt::Ref<PanelView> first = ctrl->View();
    Raise(GVUIEvent::UIDestory, {1});
    // The controller and the canvas forget the view immediately, before the tick that frees it.
    EXPECT_FALSE(ctrl->IsUILoaded());
    EXPECT_FALSE(ctrl->IsShow());
    EXPECT_TRUE(canvas->Views().empty());
    EndFrame();
    EXPECT_EQ(first.Get(), nullptr);
    Raise(GVUIEvent::UIShow, {1});
    ASSERT_TRUE(ctrl->IsUILoaded());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(canvas->Views().size(), 1u);
}

TEST_F(UIFlow, UserDataBeforeShowIsSeenInShowedAndClearedOnDestroy) {
    PanelCtrl* ctrl = Register(1);
    // Sent while no view exists, so the controller itself has to hold the data until the show.
    Raise(GVUIEvent::UIUserData, {1, "level 7"});
    Raise(GVUIEvent::UIShow, {1});
    EXPECT_EQ(ctrl->dataSeenAtShow, "level 7");
    Raise(GVUIEvent::UIDestory, {1});
    EXPECT_TRUE(ctrl->UserData().IsNone());
}

TEST_F(UIFlow, TagsForUnknownIdsAndBadArgumentsAreIgnored) {
    PanelCtrl* ctrl = Register(1);
    for (auto tag : {GVUIEvent::UICreate, GVUIEvent::UIShow, GVUIEvent::UIHide, GVUIEvent::UIDestory, GVUIEvent::UIUserData}) {
        Raise(tag, {99});
        // The string "1" must not be converted to the registered id 1. If it were, the create and
        // show tags would load a panel and the count below would not be zero.
        Raise(tag, {"1"});
        Raise(tag, {});
    }
    // A valid id with no data after it is also malformed.
    Raise(GVUIEvent::UIUserData, {1});
    EXPECT_TRUE(ctrl->calls.empty());
    EXPECT_EQ(loads, 0);
}

TEST_F(UIFlow, RegisteringAnIdTwiceKeepsTheFirstController) {
    PanelCtrl* first = Register(1);
    auto second = std::make_unique<PanelCtrl>(GVUIVo::Create(1, "Other", 0, false));
    EXPECT_FALSE(GVUIMananger::SP()->RegisterUICtrl(1, std::move(second)));
    EXPECT_EQ(GVUIMananger::SP()->GetUICtrl(1), first);
}

TEST_F(UIFlow, BrokenTemplatesLeaveNoView) {
    PanelCtrl* missing = Register(1, 0, "Missing");
    PanelCtrl* noView = Register(2, 0, "NoView");
    Raise(GVUIEvent::UIShow, {1});
    Raise(GVUIEvent::UIShow, {2});
    EXPECT_FALSE(missing->IsUILoaded());
    EXPECT_FALSE(noView->IsUILoaded());
    EXPECT_TRUE(canvas->Views().empty());
    // The show that waited for the view is dropped: not reported as shown, and a hide does not
    // run hided() on a panel that never appeared.
    EXPECT_FALSE(missing->IsShow());
    EXPECT_FALSE(noView->IsShow());
    Raise(GVUIEvent::UIHide, {1});
    EXPECT_TRUE(missing->calls.empty());
    // A later show tries again rather than being stuck in loading.
    Raise(GVUIEvent::UIShow, {1});
    // One load for "Missing", one for "NoView" and one for this retry make three; the hide in
    // between loads nothing.
    EXPECT_EQ(loads, 3);
}

TEST_F(UIFlow, DestroyAllAndRemoveCtrlDestroyEveryView) {
    PanelCtrl* a = Register(1);
    PanelCtrl* b = Register(2);
    Raise(GVUIEvent::UIShow, {1});
    Raise(GVUIEvent::UIShow, {2});
    Raise(GVUIEvent::UIDestoryAll, {});
    EXPECT_FALSE(a->IsUILoaded());
    EXPECT_FALSE(b->IsUILoaded());
    // Destroying all views leaves the controllers registered, so the same id can be shown again
    // straight away.
    Raise(GVUIEvent::UIShow, {1});
    // Removal also destroys the view. The pointer a must not be used after this, so the checks go
    // through the manager and the canvas.
    GVUIMananger::SP()->RemoveUICtrl(1);
    EXPECT_EQ(GVUIMananger::SP()->GetUICtrl(1), nullptr);
    EXPECT_TRUE(canvas->Views().empty());
}

// A hook may ask for destruction again while its own view is being destroyed; the nested
// request finds the teardown under way instead of starting it over and over.
TEST_F(UIFlow, DestroyAskedAgainFromTheDestroyHookRunsOnce) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UIShow, {1});
    // Both nested requests reach the controller whose hook is running: one through the walk over
    // all controllers, one by id.
    ctrl->onDestoryed = [this] {
        Raise(GVUIEvent::UIDestoryAll, {});
        Raise(GVUIEvent::UIDestory, {1});
    };
    Raise(GVUIEvent::UIDestory, {1});
    EXPECT_FALSE(ctrl->IsUILoaded());
    EXPECT_EQ(std::count(ctrl->calls.begin(), ctrl->calls.end(), "destoryed"), 1);
    // The guard is released: a new view can be destroyed again.
    ctrl->onDestoryed = nullptr;
    Raise(GVUIEvent::UIShow, {1});
    Raise(GVUIEvent::UIDestory, {1});
    // The list still holds the first teardown, so two means exactly one per view.
    EXPECT_EQ(std::count(ctrl->calls.begin(), ctrl->calls.end(), "destoryed"), 2);
}

TEST_F(UIFlow, DestroyAllSurvivesAControllerUnregisteringAnotherDuringTheWalk) {
    PanelCtrl* first = Register(1);
    PanelCtrl* second = Register(2);
    PanelCtrl* third = Register(3);
    for (int id : {1, 2, 3}) Raise(GVUIEvent::UIShow, {id});
    // Removes a neighbour while the manager is going through its controllers, so the walk cannot
    // rely on the set of controllers staying unchanged. The pointer second is not read after this.
    first->onDestoryed = [] { GVUIMananger::SP()->RemoveUICtrl(2); };
    (void)second;
    Raise(GVUIEvent::UIDestoryAll, {});
    EXPECT_FALSE(first->IsUILoaded());
    EXPECT_FALSE(third->IsUILoaded());
    EXPECT_EQ(GVUIMananger::SP()->GetUICtrl(2), nullptr);
    EXPECT_TRUE(canvas->Views().empty());
}

// A controller unregistering itself from its own hook is still running when RemoveUICtrl
// returns; it must stay alive until then, whichever way the destruction began.
TEST_F(UIFlow, ControllerMayUnregisterItselfFromItsDestroyHook) {
    for (auto start : {GVUIEvent::UIDestoryAll, GVUIEvent::UIDestory}) {
        // The same id can be registered on the second pass only because the first pass removed it.
        PanelCtrl* ctrl = Register(1);
        Raise(GVUIEvent::UIShow, {1});
        ctrl->onDestoryed = [] { GVUIMananger::SP()->RemoveUICtrl(1); };
        Raise(start, {1});
        // Looked up by id because ctrl may no longer be dereferenced once it has unregistered
        // itself.
        EXPECT_EQ(GVUIMananger::SP()->GetUICtrl(1), nullptr) << start;
        EXPECT_TRUE(canvas->Views().empty()) << start;
        EndFrame();
    }
}

// Controllers live for the run, but a manager torn down first (end of program, test reset) must
// not leave views pointing at freed controllers.
TEST_F(UIFlow, ViewOutlivingItsControllerForgetsIt) {
    Register(1);
    Raise(GVUIEvent::UIShow, {1});
    rt::Ref<PanelView> view = static_cast<PanelCtrl*>(GVUIMananger::SP()->GetUICtrl(1))->View();
    // Frees the controllers but leaves the view objects alive, the reverse of the usual order.
    GVUIMananger::ResetForTests();
    ASSERT_NE(view.Get(), nullptr);
    // The back pointer must be null before the destroy below, or the dying view would reach into a
    // freed controller.
    EXPECT_EQ(view->Ctrl(), nullptr);
    rt::Destroy(view->Owner());
    EndFrame();
    EXPECT_EQ(view.Get(), nullptr);
}

TEST_F(UIFlow, LinkReplacesAHeldViewAndRefusesAnObjectWithoutOne) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UIShow, {1});
    rt::Ref<PanelView> loaded = ctrl->View();
    auto* sceneObj = rt::SceneObject::CreateWith<rt::RectTransform>("SceneHud");
    auto* linked = sceneObj->AddComponent<PanelView>();

    // An object without the view component is refused before anything is torn down, so the loaded
    // view stays.
    ctrl->Link(rt::SceneObject::Create("Bare"));
    EXPECT_EQ(ctrl->View(), loaded.Get());

    ctrl->Link(sceneObj);
    EXPECT_EQ(ctrl->View(), linked);
    EXPECT_EQ(linked->Ctrl(), ctrl);
    EXPECT_TRUE(ctrl->IsShow());
    // The loaded view has left the canvas and the linked one is not added to it; it stays where
    // its scene put it.
    EXPECT_TRUE(canvas->Views().empty());
    // The old view's teardown comes before the new view's created(). There is no second showed(),
    // although the controller counts as shown.
    EXPECT_EQ(ctrl->calls, (std::vector<std::string>{"created", "showed", "destoryed", "created"}));
    EndFrame();
    EXPECT_EQ(loaded.Get(), nullptr);
    // The old view dies in this tick, after the controller has taken the new one; its death must
    // not clear the new link.
    EXPECT_NE(ctrl->View(), nullptr);
}

// Panels adopted by another panel's view (the HUD's in-level panels) go with it; each adopted
// controller ends with no view, ready to load a fresh one.
TEST_F(UIFlow, AdoptedPanelGoesWithItsParentView) {
    PanelCtrl* hud = Register(1);
    PanelCtrl* tip = Register(2, 0, "Tip");
    Raise(GVUIEvent::UIShow, {1});
    Raise(GVUIEvent::UIShow, {2});
    // From here the tip's object is a child of the HUD's, so destroying only id 1 takes both. The
    // tip's controller hears of it through its view, not through an event of its own.
    tip->View()->GetTransform()->SetParent(hud->View()->GetTransform(), false);
    Raise(GVUIEvent::UIDestory, {1});
    EndFrame();
    EXPECT_FALSE(tip->IsUILoaded());
    EXPECT_FALSE(tip->IsShow());
    EXPECT_EQ(tip->calls.back(), "destoryed");
    EXPECT_TRUE(canvas->Views().empty());
    Raise(GVUIEvent::UIShow, {2});
    EXPECT_TRUE(tip->IsUILoaded());
    // HUD, tip, and the tip's fresh view after the old one died with its parent.
    EXPECT_EQ(loads, 3);
}

TEST_F(UIFlow, LinkedViewDestroyedWithItsSceneLeavesTheControllerReady) {
    PanelCtrl* ctrl = Register(1);
    auto* sceneObj = rt::SceneObject::CreateWith<rt::RectTransform>("SceneHud");
    sceneObj->AddComponent<PanelView>();
    ctrl->Link(sceneObj);
    // Linking counts as showing at once, yet runs created() alone.
    EXPECT_TRUE(ctrl->IsShow());
    EXPECT_EQ(ctrl->calls, (std::vector<std::string>{"created"}));
    rt::Destroy(sceneObj);
    EndFrame();
    EXPECT_FALSE(ctrl->IsUILoaded());
    EXPECT_FALSE(ctrl->IsShow());
    Raise(GVUIEvent::UIShow, {1});
    EXPECT_TRUE(ctrl->IsUILoaded());
    // The linked view never went through the loader; only the show after its death did.
    EXPECT_EQ(loads, 1);
}

TEST_F(UIFlow, CloseViewHidesThroughTheBus) {
    PanelCtrl* ctrl = Register(1);
    Raise(GVUIEvent::UIShow, {1});
    // The view asks to be hidden, not destroyed, so the controller still has it afterwards and its
    // object is merely inactive.
    ctrl->View()->CloseView();
    EXPECT_FALSE(ctrl->IsShow());
    EXPECT_FALSE(ctrl->View()->Owner()->ActiveSelf());
}

TEST_F(UIFlow, ViewsAreOrderedOnTheCanvasByOrder) {
    PanelCtrl* ten = Register(1, 10);
    PanelCtrl* zero = Register(2, 0);
    PanelCtrl* twenty = Register(3, 20);
    // Shown as 10, 0, 20, so order of arrival would give different indices from the sorted 0, 10,
    // 20 expected below.
    Raise(GVUIEvent::UIShow, {1});
    Raise(GVUIEvent::UIShow, {2});
    Raise(GVUIEvent::UIShow, {3});
    EXPECT_EQ(zero->View()->GetTransform()->SiblingIndex(), 0);
    EXPECT_EQ(ten->View()->GetTransform()->SiblingIndex(), 1);
    EXPECT_EQ(twenty->View()->GetTransform()->SiblingIndex(), 2);
    // Removal does not re-number; the next addition does.
    Raise(GVUIEvent::UIDestory, {2});
    EXPECT_EQ(ten->View()->GetTransform()->SiblingIndex(), 1);
    EndFrame();
    Raise(GVUIEvent::UIShow, {2});
    EXPECT_EQ(zero->View()->GetTransform()->SiblingIndex(), 0);
    EXPECT_EQ(twenty->View()->GetTransform()->SiblingIndex(), 2);
}

TEST_F(UIFlow, AddingSomethingThatIsNotAViewChangesNothing) {
    auto* other = rt::SceneObject::Create("NotAView");
    // Three kinds of bad request: an object with no view, a plain number, and the removal of
    // something never added.
    Raise(GVUIEvent::UIAddCanvas, {other});
    Raise(GVUIEvent::UIAddCanvas, {5});
    Raise(GVUIEvent::UIRemoveCanvas, {other});
    EXPECT_TRUE(canvas->Views().empty());
    EXPECT_EQ(other->Parent(), nullptr);
}

struct LayerCase {
    std::vector<std::string> layers;
    std::string expectedLayer;
    // INT_MAX when the canvas falls back to "Default", so that it draws on top there; otherwise
    // the order the canvas already had.
    int expectedOrder;
};

class CanvasLayering : public UIFlow, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(CanvasLayering, CameraHandOverAppliesTheLayerRule) {
    // Replaces the single layer from SetUp before any camera is handed over, since the rule looks
    // at the layers when the camera is set.
    rt::SortingLayers::Define(GetParam().layers);
    auto* camObj = rt::SceneObject::Create("Cam");
    auto* cam = camObj->AddComponent<rt::Camera>();
    // A recognisable starting order: 5 survives when "GVUILayer" exists and is overwritten when it
    // does not.
    canvas->Canvas()->SetSortingOrder(5);
    canvas->SetCamera(cam);
    EXPECT_EQ(canvas->Camera(), cam);
    EXPECT_EQ(canvas->Canvas()->RenderMode(), rt::CanvasRenderMode::Camera);
    EXPECT_EQ(canvas->Canvas()->SortingLayer(), GetParam().expectedLayer);
    EXPECT_EQ(canvas->Canvas()->SortingOrder(), GetParam().expectedOrder);

    // The same camera again changes nothing, even after someone moved the canvas.
    canvas->Canvas()->SetSortingLayer("Other");
    canvas->SetCamera(cam);
    EXPECT_EQ(canvas->Canvas()->SortingLayer(), "Other");

    // A new scene's camera applies the rule again.
    auto* cam2 = rt::SceneObject::Create("Cam2")->AddComponent<rt::Camera>();
    // The camera arrives wrapped in a Value here, so this entry point is held to the same rule as
    // SetCamera.
    canvas->SetCameraValue(rt::Value(cam2));
    EXPECT_EQ(canvas->Camera(), cam2);
    EXPECT_EQ(canvas->Canvas()->SortingLayer(), GetParam().expectedLayer);
}

// The index in the generated name is needed because two cases expect "GVUILayer", and test names
// within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Layers, CanvasLayering,
                         ::testing::Values(LayerCase{{"Default"}, "Default", INT_MAX},
                                           LayerCase{{"Default", "GVUILayer"}, "GVUILayer", 5},
                                           // Defined below "Default": a negative value is still non-zero.
                                           LayerCase{{"GVUILayer", "Default"}, "GVUILayer", 5}),
                         [](const auto& info) { return info.param.expectedLayer + "_" + std::to_string(info.index); });

}  // namespace

#include "framework/ui/GVUITypes.h"
#include "runtime/content/Content.h"
#include "runtime/ui/UITypes.h"

namespace {

// The director's path: instantiate "GVUICanvas" from the packaged content, call "init" and
// "SetCamera" through the registry.
TEST(GVUICanvasContent, TemplateLoadsAndTakesTheCameraThroughTheRegistry) {
    rt::Engine::Get().Reset();
    GVEventManager bus;
    GVEventManager::SetSP(&bus);
    rt::Content::Install();
    // The component types are registered before the template is instantiated, because the content
    // refers to them through the registry.
    rt::RegisterRenderTypes();
    rt::RegisterUITypes();
    GVRegisterUITypes();
    rt::SortingLayers::LoadFromContent();
    std::string error;
    rt::SceneObject* obj = rt::Content::Instantiate("GVUICanvas", nullptr, &error);
    ASSERT_NE(obj, nullptr) << error;
    auto* canvas = obj->GetComponent<GVUICanvas>();
    ASSERT_NE(canvas, nullptr);
    auto& registry = rt::TypeRegistry::Get();
    EXPECT_TRUE(registry.CallMethod(*canvas, "init"));
    auto* cam = rt::SceneObject::Create("Cam")->AddComponent<rt::Camera>();
    EXPECT_TRUE(registry.CallMethod(*canvas, "SetCamera", rt::Value(cam)));
    EXPECT_EQ(canvas->Camera(), cam);
    EXPECT_EQ(canvas->Canvas()->SortingLayer(), "GVUILayer");
    // Exactly one listener: a second would handle every added view twice.
    EXPECT_EQ(bus.ListenerCount(GVUIEvent::UIAddCanvas), 1u);
    // The bus is a local variable, so the canvas listening on it is dropped first and the global
    // pointer cleared before the function returns.
    rt::Engine::Get().Reset();
    GVUIViewLoader::Set({});
    GVEventManager::SetSP(nullptr);
}

}  // namespace
