/*
 * Moves an object along straight segments between points with one named routine, stepped at the
 * end of each frame. Play() replaces the running routine, and Animate() places the object, then
 * either loops, turns back or ends with the event and the optional disappearance. Stop, pause and
 * loop requests are plain flags that the routine polls, so they take effect at its next check and
 * not inside the call.
 */
#include "game/levels/LevelScripts.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <algorithm>

namespace rt {
template <>
struct EnumNames<DisappearType> {
    static const std::vector<std::pair<std::string_view, DisappearType>>& Get() {
        static const std::vector<std::pair<std::string_view, DisappearType>> n{{"Destroy", DisappearType::Destroy},
                                                                               {"Disable", DisappearType::Disable}};
        return n;
    }
};
template <>
struct EnumNames<PointTween::Space> {
    static const std::vector<std::pair<std::string_view, PointTween::Space>>& Get() {
        static const std::vector<std::pair<std::string_view, PointTween::Space>> n{{"World", PointTween::Space::World},
                                                                                   {"Local", PointTween::Space::Local}};
        return n;
    }
};
}  // namespace rt

namespace {
constexpr const char* RoutineName = "PointTween";
constexpr float PauseWait = 0.1f;
}  // namespace

void PointTween::OnEnable() {
    if (isAutoPlay) Play();
}

void PointTween::OnDisable() { StopAllRoutines(); }

void PointTween::Play() {
    // Animate() clears this flag when it begins; after an early return below it stays set.
    isStop = true;
    // Comes before the hierarchy test, so an object that is itself inactive can play, while one
    // under an inactive parent still returns there.
    Owner()->SetActive(true);
    // A routine still running would otherwise go on moving the object beside the new one.
    StopRoutines(RoutineName);
    // One point makes no segment, and two equal points make no movement; pointEndAction isn't
    // invoked in either case.
    if (pointList.size() < 2 || (pointList.size() == 2 && pointList[0] == pointList[1])) return;
    if (!Owner()->ActiveInHierarchy()) return;
    StartRoutine(Animate(), RoutineName);
}

// Leaves the object where it is and skips pointEndAction, whereas Stop() lets the routine put it
// back on the first point.
void PointTween::OverAnim() { StopAllRoutines(); }

// A routine already moving isn't ended: it keeps its own copy of the points but reads the flags
// live, so a loop finishes with its current pass.
void PointTween::Clear() {
    pointEndAction.RemoveAllListeners();
    pointList.clear();
    pointDelayTime = 0;
    time = 1;
    disType = DisappearType::Destroy;
    isLoop = isAutoPlay = isDisappear = isPause = isStop = false;
}

void PointTween::Place(rt::Transform& transform, rt::Vec3 p) const {
    if (space == Space::Local)
        transform.SetLocalPosition(p);
    else
        transform.SetPosition(p);
}

rt::Routine PointTween::Animate() {
    if (pointDelayTime != 0) co_await rt::WaitRealSeconds{pointDelayTime};
    const std::vector<rt::Vec3> points = pointList;  // an edit while moving takes effect at the next Play
    const int segments = static_cast<int>(points.size()) - 1;
    // An object keeps its transform for life, and the routine ends with the component.
    rt::Transform& transform = *GetTransform();
    Place(transform, points[0]);
    // Play() set isStop, which would end the run on its first frame if it stayed. A pause or stop
    // requested during the delay is dropped here too.
    isPause = isStop = false;
    isPlaying = true;
    bool forward = true;
    int startIndex = 0;
    // Fraction of the current segment covered. Each segment gets the same share of frames whatever
    // its length: 4 points make 3 segments, and a time of 3 gives a step of 0.02, so about 50
    // frames per segment and 150 in all. That is 3 seconds at 50 frames per second; other frame
    // rates change the duration.
    float progress = 0;
    // A time of 0 or less: one frame per segment.
    const float step = time > 0 ? 0.02f * static_cast<float>(segments) / time : 1.f;
    // The segment's start and its span, taken again only when the segment changes.
    rt::Vec3 from, span;
    // No segment has this index, so the first pass always takes the start and span.
    int segment = -1;
    for (;;) {
        co_await rt::WaitEndOfFrame{};
        // Tested before isStop, so a stop requested during a pause waits for Continue(), which
        // itself can take about 0.1 s to be noticed.
        if (isPause) {
            co_await rt::WaitRealSeconds{PauseWait};
            continue;
        }
        progress = std::clamp(forward ? progress + step : progress - step, 0.f, 1.f);
        if (segment != startIndex) {
            segment = startIndex;
            from = points[segment];
            span = points[segment + 1] - from;
        }
        Place(transform, from + span * progress);
        if (isStop) {
            Place(transform, points[0]);
            isPlaying = isPause = isStop = false;
            co_return;
        }
        // The clamp above makes the ends exact, so the object has stood on the joint before the
        // next segment begins; any overshoot is dropped.
        if (forward && progress >= 1.f) {
            if (startIndex + 1 < segments) {
                ++startIndex;
                progress = 0;
                continue;
            }
        } else if (!forward && progress <= 0.f) {
            if (startIndex > 0) {
                --startIndex;
                progress = 1;
                continue;
            }
        } else {
            continue;
        }
        // Reached only at the end of the whole path: the last point going forward, the first going
        // back.
        if (isLoop && isPingPong) {
            // With points A, B, C the segments run 0, 1, then 1, 0. The turn stays on the same
            // segment, so its start and span remain valid.
            if (forward) {
                forward = false;
                startIndex = segments - 1;
                progress = 1;
            } else {
                forward = true;
                startIndex = 0;
                progress = 0;
            }
        } else if (isLoop) {
            forward = true;
            startIndex = 0;
            progress = 0;
        } else {
            isPlaying = false;
            // isPlaying is already false for the listeners, and isDisappear is read after them, so
            // a listener can still change it.
            pointEndAction.Invoke();
            if (isDisappear) {
                if (disType == DisappearType::Disable)
                    Owner()->SetActive(false);
                else
                    rt::Destroy(Owner());
            }
            co_return;
        }
    }
}

void PointTween::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<PointTween>("PointTween")
        .Field("pointEndAction", &PointTween::pointEndAction)
        .Field("pointList", &PointTween::pointList)
        .Field("pointDelayTime", &PointTween::pointDelayTime)
        .Field("time", &PointTween::time,
               [](const float& t, std::string& e) {
                   // Animate() handles 0 or less as well, because code can set the public field
                   // without passing this check.
                   if (t > 0) return true;
                   e = "the time of a point tween must be above 0";
                   return false;
               })
        .Field("isPlaying", &PointTween::isPlaying)
        .Field("space", &PointTween::space)
        .Field("isLoop", &PointTween::isLoop)
        .Field("isPingPong", &PointTween::isPingPong)
        .Field("isAutoPlay", &PointTween::isAutoPlay)
        .Field("isDisappear", &PointTween::isDisappear)
        .Field("isPause", &PointTween::isPause)
        .Field("isStop", &PointTween::isStop)
        .Field("disType", &PointTween::disType)
        .Method("Play", &PointTween::Play)
        .Method("Stop", &PointTween::Stop)
        .Method("Pause", &PointTween::Pause)
        .Method("Continue", &PointTween::Continue)
        .Method("OverAnim", &PointTween::OverAnim)
        .Method("Clear", &PointTween::Clear);
}
