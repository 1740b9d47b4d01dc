// The pager, its indicator and the mirroring modifier, through fingers on a UI canvas.

#include "tests/framework/input/PointerWorld.h"

#include "framework/input/GVPageIndicator.h"
#include "framework/input/GVPageView.h"
#include "framework/input/GVUIFlippable.h"
#include "runtime/core/Application.h"
#include "runtime/input/Input.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture.h"

namespace gvtest {
namespace {

// Drives a GVPageView with simulated fingers on the canvas that PointerWorld sets up, then checks
// the open page, the content's position and the two events. View() builds a 400x300 pager and
// points its events at the fixture's Counter. The tests set options such as autoInit or
// pageIndicator between View() and the first harness step, because that step may already run the
// automatic Init. After that a finger, or a direct call, turns the page, and stepping time lets
// the easing arrive. The last test needs no pager and mirrors a plain image instead.
constexpr float kW = 400, kH = 300;  // the view
// Half of the 640x1136 screen. A 400x300 view centred here covers x 120 to 520 and y 418 to 718,
// which decides which finger points below count as inside.
const rt::Vec2 kCentre{320, 568};

// The two events are counted apart because they need not come together: a drag that falls back to
// its own page ends with one scroll-over and no page change.
struct Counter {
    void Over() { ++over; }
    void Change() { ++changes; }
    int over = 0, changes = 0;
};

class GVPageViewTest : public PointerWorld {
protected:
    // A view of kW x kH at the screen's centre with `pages` pages side by side (or stacked).
    GVPageView* View(int pages, bool horizontal = true) {
        auto* v = rt::SceneObject::CreateWith<rt::RectTransform>("View", canvas->GetTransform());
        auto* vr = static_cast<rt::RectTransform*>(v->GetTransform());
        vr->SetAnchors({0, 0}, {0, 0});
        vr->SetSizeDelta({kW, kH});
        vr->SetAnchoredPosition(kCentre);
        auto* c = rt::SceneObject::CreateWith<rt::RectTransform>("Content", vr);
        auto* cr = static_cast<rt::RectTransform*>(c->GetTransform());
        // Pages run right from the left edge, or down from the top edge. Page 2 therefore lies at
        // x = 800 or y = -600 in the content, and showing it moves the content to x = -800 or y =
        // +600.
        const rt::Vec2 anchor = horizontal ? rt::Vec2{0, 0.5f} : rt::Vec2{0.5f, 1};
        cr->SetAnchors(anchor, anchor);
        cr->SetSizeDelta(horizontal ? rt::Vec2{kW * float(pages), kH} : rt::Vec2{kW, kH * float(pages)});
        for (int i = 0; i < pages; ++i) {
            auto* p = rt::SceneObject::CreateWith<rt::RectTransform>("Page" + std::to_string(i), cr);
            auto* pr = static_cast<rt::RectTransform*>(p->GetTransform());
            pr->SetAnchors(anchor, anchor);
            pr->SetPivot(anchor);
            pr->SetSizeDelta({kW, kH});
            pr->SetAnchoredPosition(horizontal ? rt::Vec2{kW * float(i), 0} : rt::Vec2{0, -kH * float(i)});
        }
        view = v->AddComponent<GVPageView>();
        view->SetContent(cr);
        view->SetHorizontal(horizontal);
        view->SetVertical(!horizontal);
        // The listeners hold the address of the fixture's count, so a test may overwrite its value
        // but the object itself has to outlive the view's events.
        view->onScrollOver.AddListener({&count, &Counter::Over});
        view->onPageChange.AddListener({&count, &Counter::Change});
        return view;
    }
    rt::Vec2 ContentPos() const { return view->Content()->AnchoredPosition(); }
    std::shared_ptr<rt::Sprite> Dot(const char* name) {
        // Four bytes a pixel, 20 * 20 * 4 = 1600 in all. The width of 20 enters the mark spacing:
        // 20 plus a space of 10 puts the marks 30 apart.
        auto tex = std::make_shared<rt::Texture>(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255));
        return std::make_shared<rt::Sprite>(name, tex, rt::Rect{0, 0, 20, 20});
    }
    GVPageIndicator* Indicator() {
        auto* o = rt::SceneObject::CreateWith<rt::RectTransform>("Dots", canvas->GetTransform());
        auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
        r->SetAnchors({0, 0}, {0, 0});
        // At y = 300 the marks lie below the view's lower edge at 418, so a tap on a mark does not
        // land on the pager.
        r->SetAnchoredPosition({320, 300});
        auto* ind = o->AddComponent<GVPageIndicator>();
        ind->defaultState = Dot("off");
        ind->selectedState = Dot("on");
        ind->space = 10;
        return ind;
    }
    // Null until View() runs; the drag test relies on this to know whether an earlier case left a
    // view to remove.
    GVPageView* view = nullptr;
    Counter count;
};

TEST_F(GVPageViewTest, InitCountsAndClampsThePagesAndOpensAtOnce) {
    View(5);
    // Switched off before the first step, so that the Init calls below are what opens the pages.
    view->autoInit = false;
    h.Step();
    struct Case {
        int asked, page;
    };
    // totalPage() is the last index, 4 for five pages, and not their number. Asking for 9 is cut
    // to 4 and puts the content at -1600; asking for -1 gives page 0. No step runs between Init
    // and the checks, so the content must jump there without easing.
    for (const Case c : {Case{2, 2}, Case{9, 4}, Case{-1, 0}}) {
        view->Init(c.asked);
        EXPECT_EQ(view->totalPage(), 4);
        EXPECT_EQ(view->currentPage(), c.page) << c.asked;
        EXPECT_EQ(ContentPos().x, -kW * float(c.page)) << c.asked;
    }
    // View() never sets the content's pivot. With it at the left middle, like the anchor, a
    // position of -400 * page puts that page's left edge on the view's left edge.
    EXPECT_EQ(view->Content()->Pivot(), (rt::Vec2{0, 0.5f}));
    // Init opened pages 2, 4 and 0 in turn, yet opening through Init does not count as a page
    // change.
    EXPECT_EQ(count.changes, 0);
}

TEST_F(GVPageViewTest, AnEmptyContentOpensNoPageAndBuildsNoMark) {
    View(0);
    auto* ind = Indicator();
    view->pageIndicator = ind;
    h.Step(2);  // autoInit runs Init(0) in the first after-update phase
    EXPECT_FALSE(view->autoInit);
    // The last index is the count less one, so zero pages give -1, while the current page stays at
    // 0 and never follows it below zero.
    EXPECT_EQ(view->totalPage(), -1);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(ind->GetTransform()->ChildCount(), 0);
    view->NextPage();
    view->GotoPage(3, true);  // names no page: refused
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_TRUE(h.Log().Contains("no page 3"));
}

// Drags on both axes: a quick flick turns the page; a slow drag turns it past half the view.
TEST_F(GVPageViewTest, FlicksAndSlowDragsDecideThePage) {
    struct Case {
        const char* what;
        bool horizontal;
        float travel;  // finger travel along the axis (screen pixels, right / up positive)
        bool slow;
        int from, to;
    };
    const Case cases[] = {
        {"flick left", true, -60, false, 0, 1},
        {"flick left on the last page", true, -60, false, 2, 2},
        {"flick right", true, 60, false, 1, 0},
        {"slow 40%", true, -0.4f * kW, true, 0, 0},
        {"slow 60%", true, -0.6f * kW, true, 0, 1},
        {"flick up", false, 60, false, 0, 1},
        {"flick down", false, -60, false, 1, 0},
        {"slow 40% up", false, 0.4f * kH, true, 0, 0},
        {"slow 60% up", false, 0.6f * kH, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (view) {
            // The old view leaves the canvas before it is destroyed, and the step gives the
            // destruction a frame to run, so the next case's view does not share the same spot
            // with it.
            view->Owner()->GetTransform()->SetParent(nullptr, false);
            rt::Destroy(view->Owner());
            h.Step();
        }
        // Clears the values in place; the new view's listeners are then bound to this same object.
        count = {};
        View(3, c.horizontal);
        view->autoInit = false;
        h.Step();
        view->Init(c.from);
        rt::test::Pointer finger(h);
        const rt::Vec2 to = c.horizontal ? kCentre + rt::Vec2{c.travel, 0} : kCentre + rt::Vec2{0, c.travel};
        if (c.slow) {
            // Holding the finger still for 0.3 s before letting go keeps the release from counting
            // as a flick, so distance alone decides. Half the view is 200 px across or 150 px up:
            // 160 and 120 fall back, 240 and 180 turn the page.
            finger.DragWithoutRelease(kCentre, to, 10);
            h.StepSeconds(0.3f);
            finger.Release();
        } else {
            finger.Drag(kCentre, to, 4);
        }
        // Checked before time is stepped on: the page and its change event are settled by the
        // release, while the content is still to ease into place.
        EXPECT_EQ(view->currentPage(), c.to);
        EXPECT_EQ(count.changes, c.from == c.to ? 0 : 1);
        h.StepSeconds(2);
        // The signs differ by axis: page 1 is shown with the content at x = -400, or at y = +300,
        // since the content moves up to bring a lower page into view.
        const rt::Vec2 end = c.horizontal ? rt::Vec2{-kW * float(c.to), 0} : rt::Vec2{0, kH * float(c.to)};
        EXPECT_EQ(ContentPos(), end);
        EXPECT_EQ(count.over, 1);  // once, when the easing arrives
        EXPECT_FALSE(view->Easing());
    }
}

TEST_F(GVPageViewTest, ASecondFingerOrLeavingTheViewStopsTheContent) {
    View(3);
    h.Step(2);
    // Without this the second pointer, which is touch number 1, could not count as a further
    // finger.
    rt::Input::SetMultiTouchEnabled(true);
    rt::test::Pointer one(h), two(h, rt::test::Pointer::Mode::Touch, 1);
    one.DragWithoutRelease(kCentre, kCentre + rt::Vec2{-60, 0}, 4);
    const float followed = ContentPos().x;
    EXPECT_LT(followed, -20);
    // This point is outside the view, so the content stops for a second touch anywhere on the
    // screen and not just for one on the pager.
    two.Press({100, 100});
    one.MoveTo(kCentre + rt::Vec2{-150, 0});
    EXPECT_EQ(ContentPos().x, followed);
    two.Release();
    one.Release();
    h.StepSeconds(2);

    view->dragEnableOutSide = false;
    // Read after two seconds of easing, so it is a resting position; the test compares with it
    // instead of assuming which page the first drag ended on.
    const rt::Vec2 start = ContentPos();
    one.DragWithoutRelease(kCentre, kCentre + rt::Vec2{0, -100}, 4);  // still inside: ignored axis
    one.MoveTo(kCentre + rt::Vec2{-60, -200});                         // outside the view now
    // Taken once the finger is already outside at y = 368. The next move goes 90 px further left,
    // which would show in x if the view still followed.
    const float frozen = ContentPos().x;
    one.MoveTo(kCentre + rt::Vec2{-150, -200});
    EXPECT_EQ(ContentPos().x, frozen);
    h.StepSeconds(0.3f);  // no flick: the frozen movement decides, and it is short
    one.Release();
    h.StepSeconds(2);
    EXPECT_EQ(ContentPos(), start);
}

TEST_F(GVPageViewTest, AFocusLossBeforeTheFirstDragStepEasesBack) {
    View(3);
    h.Step(2);
    // A hand-made event with no movement: the drag is begun directly and no drag step follows, so
    // the view has to cope with ending before it has seen any travel.
    rt::PointerEvent press;
    press.position = press.pressPosition = kCentre;
    view->HandleBeginDrag(press);
    EXPECT_TRUE(view->Dragging());
    // No end-drag is sent here. Losing focus alone must end the drag and start the easing, which
    // still reports its arrival once.
    rt::Application::SetFocus(false);
    EXPECT_FALSE(view->Dragging());
    h.StepSeconds(1);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(count.over, 1);
    // Focus is set through a static call, so it is put back before the test ends.
    rt::Application::SetFocus(true);
}

TEST_F(GVPageViewTest, TheIndicatorCentresOneRowAndOpensTheTappedPage) {
    View(4);
    auto* ind = Indicator();
    // Assigned before the first step, so that the automatic Init already builds the marks.
    view->pageIndicator = ind;
    h.Step(2);
    view->Init(0);  // twice: still one row
    rt::Transform* row = ind->GetTransform();
    ASSERT_EQ(row->ChildCount(), 4);
    // (count - 1) / 2 = 1.5: marks 20 wide, 10 apart, centred on the indicator.
    EXPECT_EQ(static_cast<rt::RectTransform*>(row->GetChild(0))->AnchoredPosition().x, -45);
    // Mark i stands at (i - 1.5) * 30: mark 0 at -45 and mark 3 at +45.
    EXPECT_EQ(static_cast<rt::RectTransform*>(row->GetChild(3))->AnchoredPosition().x, 45);
    rt::test::Pointer finger(h);
    finger.Tap(*rt::test::Pointer::ScreenPointOf(*row->GetChild(2)->Owner()));
    EXPECT_EQ(view->currentPage(), 2);
    // After the change prevPage() names the mark that is lit now, not the page that was left.
    EXPECT_EQ(ind->prevPage(), 2);
    EXPECT_EQ(row->GetChild(2)->Owner()->GetComponent<rt::Image>()->GetSprite(), ind->selectedState);
    EXPECT_EQ(row->GetChild(0)->Owner()->GetComponent<rt::Image>()->GetSprite(), ind->defaultState);
    view->GotoPage(2, true);  // the current page: no change raised
    EXPECT_EQ(count.changes, 1);
    view->GotoPage(0, false);  // at once, no easing and no scroll-over
    EXPECT_EQ(ContentPos().x, 0);
    h.Step(3);
    EXPECT_EQ(count.over, 0);
}

TEST_F(GVPageViewTest, AFlippedImageMirrorsItsQuad) {
    auto* o = Panel("Arrow", {100, 100});
    auto* flip = o->AddComponent<GVUIFlippable>();
    auto* image = o->GetComponent<rt::Image>();
    // The version must grow with the flip, since that is how a change to already built vertices
    // can be noticed.
    const unsigned before = image->VertexVersion();
    flip->Sethorizontal(true);
    EXPECT_GT(image->VertexVersion(), before);
    const rt::UIQuad q = image->QuadForRendering();
    EXPECT_GT(q.v[0].position.x, q.v[3].position.x);  // the left edge's texels are drawn right
    // Bottom and top keep their order here, so the horizontal flip leaves the other axis alone
    // until the vertical one is set as well.
    EXPECT_LT(q.v[0].position.y, q.v[1].position.y);
    flip->Setvertical(true);
    EXPECT_GT(image->QuadForRendering().v[0].position.y, image->QuadForRendering().v[1].position.y);
}

}  // namespace
}  // namespace gvtest
