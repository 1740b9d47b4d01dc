// The UI system's rules the panels rely on: anchoring and scaling across screen sizes, slider
// events, scroll-view clipping, raycast order and filters, bound clicks.

#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/ClickFeedback.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/UITypes.h"
#include "runtime/ui/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rt {
namespace {

// The screen starts at the scaler's reference size, so the scale factor is 1 and a design unit is
// one pixel. The screen centre is then (320, 568), the point that many tests aim at.
class UISystem : public ::testing::Test {
protected:
    void SetUp() override {
        RunState::Get().Reset();
        Device::SetScreenSize(640, 1136);
        auto* obj = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas = obj->AddComponent<Canvas>();
        scaler = obj->AddComponent<CanvasScaler>();
        scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({640, 1136});
        raycaster = obj->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override { RunState::Get().Reset(); }

    RectTransform* Root() { return canvas->Root(); }
    // A rect child with an image; anchors and size as given.
    Image* AddImage(std::string name, Transform* parent, Vec2 amin, Vec2 amax, Vec2 size, Vec2 pos = {}) {
        auto* o = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
        auto* r = static_cast<RectTransform*>(o->GetTransform());
        r->SetAnchors(amin, amax);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return o->AddComponent<Image>();
    }
    // Also leaves the full results in hits, so a test can look at distance or overlay after
    // calling this. The vector is cleared first to keep one query's results out of the next.
    std::vector<std::string> HitNames(Vec2 screen) {
        hits.clear();
        raycaster->Raycast(screen, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.object->Name());
        return names;
    }
    // Corner 0 is the bottom left and corner 2 the top right, so two of the four are enough, as
    // long as the rect isn't rotated.
    static Rect Corners(RectTransform* r) {
        Vec3 c[4];
        r->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    std::vector<RaycastResult> hits;
};

void ExpectRectNear(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

TEST_F(UISystem, AnchorsFollowTheScreenAndTheScalerKeepsTheDesignSize) {
    // Top bar stretched across, 100 design pixels high; a 200x200 box in the bottom-right corner.
    auto* bar = AddImage("Bar", Root(), {0, 1}, {1, 1}, {0, 100}, {0, -50})->Rect();
    auto* box = AddImage("Box", Root(), {1, 0}, {1, 0}, {200, 200}, {-100, 100})->Rect();
    // Anchored to the top edge at 1136, its centre lies 50 lower, so it spans 1036..1136. A size
    // of 0 across stretched anchors means the full width.
    ExpectRectNear(Corners(bar), {0, 1036, 640, 100});
    ExpectRectNear(Corners(box), {440, 0, 200, 200});

    // Twice as large, matched on width: everything doubles in pixels.
    Device::SetScreenSize(1280, 2272);
    // The new screen size reaches the scale factor and the rects through this call.
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.f);
    ExpectRectNear(Corners(bar), {0, 2072, 1280, 200});
    ExpectRectNear(Corners(box), {880, 0, 400, 400});

    // A wider screen matched on height: the design height fills it, the bar spans the width.
    scaler->SetMatchWidthOrHeight(1);
    Device::SetScreenSize(1136, 1136);
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.f);
    ExpectRectNear(Corners(bar), {0, 1036, 1136, 100});
    // The height sets the factor, 1136 / 1136 = 1, so the canvas is 1136 design units wide and the
    // corner box starts at 1136 - 200 = 936.
    ExpectRectNear(Corners(box), {936, 0, 200, 200});
}

TEST_F(UISystem, ScreenPointMapsToLocalPoint) {
    auto* box = AddImage("Box", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100})->Rect();
    Vec2 local;
    // The result is measured from the box's own centre at (320, 568), hence (10, 10). An overlay
    // canvas has no camera, so null is passed.
    ASSERT_TRUE(box->ScreenPointToLocalPoint({330, 578}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 0.01f);
    EXPECT_NEAR(local.y, 10, 0.01f);
}

TEST_F(UISystem, RaycastIsTopmostFirstAndSkipsNonTargets) {
    AddImage("Back", Root(), {0, 0}, {1, 1}, {0, 0});
    auto* panel = AddImage("Panel", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    AddImage("Icon", panel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    // Glass is the last sibling and covers the whole screen, so it would come first in each result
    // if it were a target.
    AddImage("Glass", Root(), {0, 0}, {1, 1}, {0, 0})->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Icon", "Panel", "Back"}));
    // The panel covers x 170..470 and y 418..718, so this point near the corner reaches just the
    // background.
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Back"}));
    // Sibling order decides: moving the panel first puts it under the background.
    panel->GetTransform()->SetAsFirstSibling();
    // Icon moves along with its parent and stays in front of it, but both now lie behind Back.
    EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Back", "Icon", "Panel"}));
}

// Stands in for game code that a click calls: it counts the calls without an argument and keeps
// the last text it was given.
struct Counter : Component {
    int clicks = 0;
    std::string last;
    void Click() { ++clicks; }
    void Named(std::string s) { last = std::move(s); }
};

class Refuse : public Component, public RaycastLocationFilter {
public:
    bool AcceptsRaycastAt(Vec2, const Camera*) override { return false; }
};

TEST_F(UISystem, FiltersOfTheGraphicAndItsAncestorsRejectHits) {
    auto* panel = AddImage("Panel", Root(), {0, 0}, {1, 1}, {0, 0});
    auto* icon = AddImage("Icon", panel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    auto* filter = panel->Owner()->AddComponent<Refuse>();
    // The filter sits on the panel, yet the icon is rejected as well, because a graphic's
    // ancestors are asked too.
    EXPECT_TRUE(HitNames({320, 568}).empty());
    // A disabled filter has no say, so both graphics are hit again.
    filter->SetEnabled(false);
    EXPECT_EQ(HitNames({320, 568}).size(), 2u);
    // A filter on the icon itself rejects the icon alone; its parent is still hit.
    icon->Owner()->AddComponent<Refuse>();
    EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Panel"}));
    // A filter elsewhere on the canvas, or on another canvas, has no say over these graphics.
    AddImage("Side", Root(), {0, 0}, {0, 0}, {10, 10})->Owner()->AddComponent<Refuse>();
    auto* other = SceneObject::CreateWith<RectTransform>("OtherCanvas");
    other->AddComponent<Canvas>();
    other->AddComponent<Refuse>();
    EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Panel"}));
}

// Accepts, and adds a component to its own object each time it is asked.
class Grows : public Component, public RaycastLocationFilter {
public:
    bool AcceptsRaycastAt(Vec2, const Camera*) override {
        // This changes the component list of the very object whose filters are being asked, so the
        // raycast can't rely on an iterator into that list staying valid.
        Owner()->AddComponent<Counter>();
        return true;
    }
};

TEST_F(UISystem, AFilterThatAddsComponentsWhileAskedDoesNotDisturbTheQuery) {
    auto* panel = AddImage("Panel", Root(), {0, 0}, {1, 1}, {0, 0});
    AddImage("Icon", panel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    panel->Owner()->AddComponent<Grows>();
    // Repeated, because the list grows with each query and may not need new storage the first
    // time.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Icon", "Panel"}));
}

TEST_F(UISystem, AGraphicFreedBeforeItWasEverEnabledLeavesTheDrawingOrder) {
    AddImage("Back", Root(), {0, 0}, {1, 1}, {0, 0});
    // Inside the batch the new object's OnEnable is held back, yet its graphic already takes part
    // in hits.
    Engine::Get().BeginCreationBatch();
    auto* late = AddImage("Late", Root(), {0, 0}, {1, 1}, {0, 0});
    EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Late", "Back"}));
    // Switched off before its batch ends, then destroyed: it never runs OnEnable or OnDisable.
    late->Owner()->SetActive(false);
    Engine::Get().EndCreationBatch();
    // With neither OnEnable nor OnDisable run, removal from the canvas can't depend on them. A
    // leftover entry would point to a freed object.
    Destroy(late->Owner());
    Engine::Get().Tick(1.f / 60);
    EXPECT_EQ(HitNames({320, 568}), (std::vector<std::string>{"Back"}));
    // Counts the canvas's own list, since a stale entry could stay there without showing up as a
    // hit.
    EXPECT_EQ(canvas->Graphics().size(), 1u);
}

TEST_F(UISystem, CameraCanvasMapsDesignPixelsToTheCamerasScreenAtTwoSizes) {
    auto* camObj = SceneObject::Create("Camera");
    camObj->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetOrthographicSize(5.68f);  // one world unit is 100 screen pixels at 640x1136
    // From a camera at z -10, a distance of 10 puts the canvas plane at z 0.
    canvas->SetPlaneDistance(10);
    canvas->SetCamera(camera);
    canvas->SetRenderMode(CanvasRenderMode::Camera);
    auto* box = AddImage("Box", Root(), {0, 0}, {0, 0}, {100, 100}, {50, 50})->Rect();
    // World corners must be the same at both sizes, while screen positions grow with the scale.
    for (float scale : {1.f, 2.f}) {
        Device::SetScreenSize(int(640 * scale), int(1136 * scale));
        canvas->Refresh();
        Vec3 c[4];
        box->GetWorldCorners(c);
        // The view is 6.4 by 11.36 units around the origin, so its bottom-left corner is (-3.2,
        // -5.68). The box is 100 pixels, or 1 unit, high, which puts its top at -4.68.
        EXPECT_NEAR(c[0].x, -3.2f, 1e-3f);
        EXPECT_NEAR(c[2].y, -4.68f, 1e-3f);
        const Vec3 topRight = camera->WorldToScreenPoint(c[2]);
        EXPECT_NEAR(topRight.x, 100 * scale, 0.05f);
        EXPECT_NEAR(topRight.y, 100 * scale, 0.05f);
        Vec2 local;
        ASSERT_TRUE(box->ScreenPointToLocalPoint({75 * scale, 25 * scale}, camera, local));
        // The box's centre is at (50, 50) in design pixels, so (75, 25) is (25, -25) from it. The
        // result stays in design units at either scale.
        EXPECT_NEAR(local.x, 25, 0.05f);
        EXPECT_NEAR(local.y, -25, 0.05f);
        EXPECT_EQ(HitNames({90 * scale, 90 * scale}), (std::vector<std::string>{"Box"}));
        // Refers to the query just made by HitNames; the ASSERT guards the reads of the first
        // entry.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FALSE(hits[0].overlay);
        EXPECT_NEAR(hits[0].distance, 10, 1e-3f);
        EXPECT_TRUE(HitNames({110 * scale, 90 * scale}).empty());
    }
}

TEST_F(UISystem, ScrollViewClipsHitsToItsViewport) {
    auto* view = SceneObject::CreateWith<RectTransform>("Scroll", Root());
    auto* viewRect = static_cast<RectTransform*>(view->GetTransform());
    viewRect->SetSizeDelta({200, 200});  // centred: x 220..420, y 468..668
    auto* scroll = view->AddComponent<ScrollView>();
    // Anchored to the view's top-left corner (220, 668), its centre is at y 168, so it spans y
    // -332..668 and its top lines up with the viewport's.
    auto* content = AddImage("Content", viewRect, {0, 1}, {0, 1}, {200, 1000}, {100, -500})->Rect();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Its centre is at 668 - 250 = 418, so it spans y 368..468 and ends just where the viewport
    // begins.
    AddImage("Row", content, {0, 1}, {0, 1}, {200, 100}, {100, -250});  // below the viewport
    ExpectRectNear(scroll->ClipRect(), {220, 468, 200, 200});
    EXPECT_EQ(HitNames({320, 600}), (std::vector<std::string>{"Content"}));
    EXPECT_TRUE(HitNames({320, 400}).empty());  // the row is there, but clipped

    scroll->SetNormalizedPosition({0, 0});  // scroll to the bottom
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4f);
    // The content is 800 taller than the viewport, so going from top to bottom raises it by 800,
    // from -500 to 300.
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 0.01f);
}

TEST_F(UISystem, ScrollViewDragsAndReturnsElastically) {
    auto* view = SceneObject::CreateWith<RectTransform>("Scroll", Root());
    static_cast<RectTransform*>(view->GetTransform())->SetSizeDelta({200, 200});
    auto* scroll = view->AddComponent<ScrollView>();
    auto* content = AddImage("Content", view->GetTransform(), {0, 1}, {0, 1}, {200, 1000}, {100, -500})->Rect();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    PointerEvent e;
    e.position = {320, 600};
    scroll->HandleBeginDrag(e);
    // The pointer moves 100 down. Followed fully, the content would be at -600, so a value between
    // that and -500 shows the resistance.
    e.position = {320, 500};  // pull down past the top: resisted
    scroll->HandleDrag(e);
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, -500);
    EXPECT_GT(pulled, -600);
    scroll->HandleEndDrag(e);
    // Two seconds of frames, enough for the content to settle back at its top position.
    for (int i = 0; i < 120; ++i) Engine::Get().Tick(1.f / 60);
    EXPECT_NEAR(content->AnchoredPosition().y, -500, 0.5f);
}

struct SliderListener {
    std::vector<float> seen;
    void OnValue(float v) { seen.push_back(v); }
};

// Outside code connects to a widget's events; only the widget fires them.
template <class W>
concept FiresFromOutside = requires(W& w) {
    w.OnClick().Invoke();
};
static_assert(!FiresFromOutside<Button>);

TEST_F(UISystem, SliderRaisesItsEventFromCodeAndFromTheUser) {
    auto* o = SceneObject::CreateWith<RectTransform>("Slider", Root());
    static_cast<RectTransform*>(o->GetTransform())->SetSizeDelta({200, 20});  // x 220..420
    auto* slider = o->AddComponent<Slider>();
    SliderListener l;
    slider->OnValueChanged().AddListener({&l, &SliderListener::OnValue});
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);  // unchanged: no event
    slider->SetValue(7.f);    // clamped
    // Moves the slider without an entry in seen, and away from 0.25, so that the press below
    // counts as a change.
    slider->SetValueWithoutNotify(0.5f);
    PointerEvent e;
    // (270 - 220) / 200 = 0.25. The later drag to 400 would give 0.9, but a slider that isn't
    // interactable ignores it.
    e.position = {270, 568};
    slider->HandlePointerDown(e);
    slider->SetInteractable(false);
    e.position = {400, 568};
    slider->HandleDrag(e);
    EXPECT_EQ(l.seen, (std::vector<float>{0.25f, 1.f, 0.25f}));
}

TEST_F(UISystem, ButtonAndToggleCallBoundMethodsByName) {
    RegisterUITypes();
    // Bound calls are looked up by type and method name, so both have to be registered before the
    // click.
    TypeRegistry::Get().Register<Counter>("UITestCounter").Method("Click", &Counter::Click).Method("Named", &Counter::Named);
    auto* o = SceneObject::CreateWith<RectTransform>("Button", Root());
    auto* counter = o->AddComponent<Counter>();
    auto* button = o->AddComponent<Button>();
    // A binding holds the target, its type name, the method name and the argument; the empty
    // braces stand for no argument.
    button->OnClick().Calls().push_back(MethodBinding{counter, "UITestCounter", "Click", {}});
    button->OnClick().Calls().push_back(MethodBinding{counter, "UITestCounter", "Named", Value("ok")});
    PointerEvent e;
    button->HandlePointerClick(e);
    button->SetInteractable(false);
    button->HandlePointerClick(e);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->last, "ok");

    auto* toggle = o->AddComponent<Toggle>();
    toggle->OnValueChanged().Calls().push_back(MethodBinding{counter, "UITestCounter", "Click", {}});
    // The toggle starts off, so this click turns it on and makes the second counted call.
    toggle->HandlePointerClick(e);
    toggle->SetIsOn(true);  // already on: nothing
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(counter->clicks, 2);
}

// The one answer to every press comes after the press's own handlers, and only for a press that
// took effect.
TEST_F(UISystem, PressesThatTakeEffectGetTheOneClickAnswer) {
    auto* o = SceneObject::CreateWith<RectTransform>("Button", Root());
    auto* button = o->AddComponent<Button>();
    auto* toggle = o->AddComponent<Toggle>();
    std::vector<std::string> heard;
    struct Ear {
        std::vector<std::string>* heard;
        void Click() { heard->push_back("onClick"); }
        void Toggled(bool) { heard->push_back("onValueChanged"); }
    } ear{&heard};
    button->OnClick().AddListener({&ear, &Ear::Click});
    toggle->OnValueChanged().AddListener({&ear, &Ear::Toggled});
    // The callback refers to a local vector, so it must not be called once this test has returned.
    ClickFeedback::Set([&heard] { heard.push_back("answer"); });

    PointerEvent e;
    button->HandlePointerClick(e);
    e.button = PointerButton::Right;
    button->HandlePointerClick(e);
    toggle->HandlePointerClick(e);
    e.button = PointerButton::Left;
    toggle->HandlePointerClick(e);
    toggle->SetIsOn(false);  // from code: no press
    button->SetInteractable(false);
    toggle->SetInteractable(false);
    button->Press();
    toggle->HandlePointerClick(e);
    // The left click on the button and the one on the toggle give a pair each. The last entry is
    // SetIsOn(false): the value changed, but nobody pressed, so no answer follows. The right
    // clicks and the presses on disabled widgets add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"onClick", "answer", "onValueChanged", "answer", "onValueChanged"}));

    RunState::Get().Reset();  // the answer goes with the run
    heard.clear();
    // The reset ended the earlier scene, so a fresh button is needed to show that the answer is
    // gone.
    auto* again = SceneObject::CreateWith<RectTransform>("Again")->AddComponent<Button>();
    again->Press();
    EXPECT_TRUE(heard.empty());
}

// Binds two more clicks to the button each time it is called.
struct Binder : Component {
    Button* button = nullptr;
    // Runs from inside the button's click and appends to the list of calls being worked through,
    // which may move that list in memory.
    void Bind() {
        for (int i = 0; i < 2; ++i)
            button->OnClick().Calls().push_back(MethodBinding{GetComponent<Counter>(), "UITestCounter", "Click", {}});
    }
};

TEST_F(UISystem, CallsBoundDuringAClickWaitForTheNextClick) {
    RegisterUITypes();
    TypeRegistry::Get().Register<Counter>("UITestCounter").Method("Click", &Counter::Click);
    TypeRegistry::Get().Register<Binder>("UITestBinder").Method("Bind", &Binder::Bind);
    auto* o = SceneObject::CreateWith<RectTransform>("Button", Root());
    auto* counter = o->AddComponent<Counter>();
    auto* binder = o->AddComponent<Binder>();
    binder->button = o->AddComponent<Button>();
    binder->button->OnClick().Calls().push_back(MethodBinding{binder, "UITestBinder", "Bind", {}});
    // Runs Bind, which adds two calls; a click goes through just the calls that were bound when it
    // began.
    binder->button->Press();
    EXPECT_EQ(counter->clicks, 0);
    // Bind runs again and adds two more, but only the first two take part, so the count is 2 and
    // not 4.
    binder->button->Press();
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(UISystem, LayoutGroupsPlaceChildrenFromTheTopLeft) {
    auto* o = SceneObject::CreateWith<RectTransform>("Grid", Root());
    // Centred on the screen, the grid spans x 155..485 and y 368..768; the expected corners below
    // are built from 155 and 368 + 400.
    static_cast<RectTransform*>(o->GetTransform())->SetSizeDelta({330, 400});
    auto* grid = o->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    // The order is left, right, top, bottom.
    grid->SetPadding({5, 5, 10, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(AddImage(std::string("c").append(std::to_string(i)), o->GetTransform(), {}, {}, {1, 1})->Rect());
    const Vec2 size = grid->Apply();
    // Three cells of 100 and two gaps of 10 make 320, just what the padding leaves of 330. Two
    // rows of 50 and one gap of 5 make 105.
    EXPECT_FLOAT_EQ(size.x, 5 + 320 + 5);
    EXPECT_FLOAT_EQ(size.y, 10 + 105);
    // Three columns fit in 330; the fourth cell starts the second row.
    ExpectRectNear(Corners(cells[0]), {155 + 5, 368 + 400 - 10 - 50, 100, 50});
    // The children's own size of 1 by 1 is replaced by the cell size. The second row ends 10 + 105
    // below the top, so its bottom edge is at 653.
    ExpectRectNear(Corners(cells[3]), {155 + 5, 368 + 400 - 10 - 105, 100, 50});

    auto* row = SceneObject::CreateWith<RectTransform>("Row", Root());
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(4);
    AddImage("a", row->GetTransform(), {}, {}, {10, 10});
    AddImage("b", row->GetTransform(), {}, {}, {20, 30});
    // Along the row the widths and the gap add up, 10 + 4 + 20; across it the tallest child
    // counts, 30.
    EXPECT_FLOAT_EQ(h->Apply().x, 34);
    EXPECT_FLOAT_EQ(h->Apply().y, 30);

    auto* column = SceneObject::CreateWith<RectTransform>("Column", Root());
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(4);
    v->SetPadding({1, 0, 2, 0});
    auto* top = AddImage("top", column->GetTransform(), {}, {}, {10, 10})->Rect();
    auto* below = AddImage("below", column->GetTransform(), {}, {}, {20, 30})->Rect();
    const Vec2 used = v->Apply();
    EXPECT_FLOAT_EQ(used.x, 1 + 20);
    EXPECT_FLOAT_EQ(used.y, 2 + 10 + 4 + 30);
    // The second child starts below the first and the spacing, at the same left edge.
    EXPECT_NEAR(Corners(top).x, Corners(below).x, 1e-4);
    // Corners gives bottom edges, so the difference is the lower child's height plus the spacing,
    // whatever the upper child's height is.
    EXPECT_NEAR(Corners(top).y - Corners(below).y, 30 + 4, 1e-4);

    // A row that fits its length follows its children, whatever its anchors stretch; the
    // other axis keeps its stretch.
    auto* strip = SceneObject::CreateWith<RectTransform>("Strip", Root());
    auto* stripRect = static_cast<RectTransform*>(strip->GetTransform());
    stripRect->SetAnchors({0, 0}, {1, 1});
    auto* fit = strip->AddComponent<HorizontalLayoutGroup>();
    fit->SetSpacing(4);
    fit->SetFitLength(true);
    AddImage("s0", strip->GetTransform(), {}, {}, {10, 10});
    SceneObject* s1 = AddImage("s1", strip->GetTransform(), {}, {}, {20, 10})->Owner();
    // Read before Apply, as the stretched axis has to come out unchanged.
    const float height = stripRect->Size().y;
    fit->Apply();
    EXPECT_FLOAT_EQ(stripRect->Size().x, 34);
    EXPECT_FLOAT_EQ(stripRect->Size().y, height);
    // An inactive child drops out together with its spacing: 10 + 4 + 20 shrinks to 10, not 14.
    s1->SetActive(false);
    fit->Apply();
    EXPECT_FLOAT_EQ(stripRect->Size().x, 10);
}

}  // namespace
}  // namespace rt
