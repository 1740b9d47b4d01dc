// Per-object raycast filters of the 2D raycaster.

#include "tests/framework/input/PointerWorld.h"

namespace gvtest {
namespace {

// Checks which scene objects the 2D raycaster reports at a point and in what order. Hits steps a
// frame and then asks the raycaster directly with a bare pointer event, while other tests go
// through the event system or a real tap to see the same decision take effect. Filter components
// answer for the object they sit on and count how often they were asked.
class GV2DRaycasterTest : public PointerWorld {
protected:
    // The names the raycaster accepts at a world point, in its order.
    std::vector<std::string> Hits(rt::Vec2 world) {
        // Without this step, a box made or moved just before the call would be tested at its old
        // place or not at all.
        h.Step();  // bodies follow their transforms in the physics phase
        rt::PointerEvent e;
        e.position = Screen(world);
        std::vector<rt::RaycastResult> out;
        raycaster->Raycast(e, out);
        std::vector<std::string> names;
        for (auto& r : out) names.push_back(r.object->Name());
        return names;
    }
};

TEST_F(GV2DRaycasterTest, FiltersDecideOnTheirOwnObjectOnly) {
    struct Case {
        const char* what;
        std::vector<int> filters;  // -1 disabled false, 0 false, 1 true
        bool parentFilterFalse;
        bool hit;
    };
    const Case cases[] = {
        {"no filter", {}, false, true},
        {"false and true", {0, 1}, false, true},
        {"only false", {0}, false, false},
        {"a false filter on the parent is not asked", {}, true, true},
        {"a disabled filter is still asked", {-1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = rt::SceneObject::Create("Parent");
        auto* parentFilter = parent->AddComponent<Filter>();
        parentFilter->valid = !c.parentFilterFalse;
        auto* item = Box("Item", {0, 0}, 0, parent->GetTransform());
        std::vector<Filter*> filters;
        for (int f : c.filters) {
            auto* filter = item->AddComponent<Filter>();
            filter->valid = f == 1;
            // A -1 filter also has valid == false, so the missing hit shows that its answer still
            // counts while it is disabled.
            if (f == -1) filter->SetEnabled(false);
            filters.push_back(filter);
        }
        // One filter that says yes is enough: {0, 1} is a hit and {0} is not, while an object
        // without filters is accepted.
        EXPECT_EQ(Hits({0, 0}), c.hit ? std::vector<std::string>{"Item"} : std::vector<std::string>{});
        EXPECT_EQ(parentFilter->asked, 0);
        // Being asked exactly once also holds for {0, 1}, so the first "no" does not end the
        // questioning.
        for (Filter* f : filters) EXPECT_EQ(f->asked, 1);
        // Takes the child Item along. The step after it completes the removal, or the next case
        // would hit the old box too.
        rt::Destroy(parent);
        h.Step();
    }
}

TEST_F(GV2DRaycasterTest, AFilterThatSaysNoLetsTheTapThroughToWhatLiesBehind) {
    // z = -1 puts this box nearer to the camera than Back at z = 1.
    auto* front = Box("Front", {0, 0}, -1);
    front->AddComponent<Recorder>();
    auto* filter = front->AddComponent<Filter>();
    Box("Back", {0, 0}, 1)->AddComponent<Recorder>();
    EXPECT_EQ(Hits({0, 0}), (std::vector<std::string>{"Front", "Back"}));
    filter->valid = false;
    EXPECT_EQ(Hits({0, 0}), (std::vector<std::string>{"Back"}));
    rt::test::Pointer finger(h);
    finger.Tap(Screen({0, 0}));
    // Front has a Recorder as well, so its absence from the log shows that the whole tap, hover
    // included, went to Back.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Back", "down Back", "up Back", "click Back 1", "exit Back"}));
}

TEST_F(GV2DRaycasterTest, SceneHitsAreNearestFirstByLayerOrderThenDepth) {
    Box("Far", {0, 0}, 5);
    Box("Near", {0, 0}, -5);
    // The farthest box of the three, at z = 9, still comes first because sorting order 3 beats
    // depth. Near and Far have equal order and are sorted by z.
    Box("Ordered", {0, 0}, 9)->AddComponent<rt::SpriteRenderer>()->SetSortingOrder(3);
    rt::PointerEvent e;
    e.position = Screen({0, 0});
    h.Step();
    std::vector<rt::RaycastResult> all;
    module->GetEventSystem()->RaycastAll(e, all);
    std::vector<std::string> names;
    for (auto& r : all) names.push_back(r.object->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ordered", "Near", "Far"}));
    EXPECT_TRUE(Hits({3, 3}).empty());
}

TEST_F(GV2DRaycasterTest, TheIntersectionLimitIsAtLeastOne) {
    EXPECT_EQ(raycaster->MaxRayIntersections(), 32);
    // A refused value logs an error and leaves the old limit of 32 in place.
    raycaster->SetMaxRayIntersections(0);
    EXPECT_EQ(raycaster->MaxRayIntersections(), 32);
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Error, "max ray intersections"));
    raycaster->SetMaxRayIntersections(1);
    Box("A", {0, 0});
    Box("B", {0, 0});
    // Both boxes lie under the point, but the limit cuts the result to one. Which one is left
    // open, as they share the same depth.
    EXPECT_EQ(Hits({0, 0}).size(), 1u);
}

}  // namespace
}  // namespace gvtest
