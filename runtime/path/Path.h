#pragma once
// A smooth path through points, and a component that moves its object along one.
//
// `Path` draws a centripetal Catmull-Rom curve through its points (it passes through every
// point, never loops on itself between two of them, and keeps a straight line straight). Its
// points are world positions or, in local space, positions relative to the path's own object,
// so moving that object moves the path. The curve is measured by length: `PointAt(d)` is the
// point d world units along it. Paths are flat: the z of the points is not used, and a follower
// keeps its own depth.
//
// `PathFollower` moves its object along a path at a speed in world units per second (scaled
// frame time) and, at the end, stops there, starts again or destroys its object.
//
//   {"name": "Track", "components": [{"type": "Path", "fields": {
//       "m_Points": [[0, 0], [2, 1], [4, 0]], "m_Space": "Local", "m_Closed": false}}]},
//   {"name": "Bird", "components": [{"type": "PathFollower", "fields": {
//       "m_Path": "Track", "m_Speed": 1.5, "m_EndAction": "Loop"}}]}

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/Signal.h"

#include <cstdint>
#include <vector>

namespace rt {

class TypeRegistry;

enum class PathSpace { World = 0, Local = 1 };

class Path : public Component {
public:
    // Sampled points per piece of curve between two points: enough that the polyline through
    // them stays within a thousandth of a unit of the curve at level sizes.
    static constexpr int kSamplesPerSegment = 24;

    const std::vector<Vec3>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec3> points);
    PathSpace Space() const { return m_Space; }
    void SetSpace(PathSpace space);
    // A closed path runs on from its last point back to its first.
    bool Closed() const { return m_Closed; }
    void SetClosed(bool closed);

    // No points: there is no curve, and followers stay where they are.
    bool Empty() const { return m_Points.empty(); }
    // World units along the whole curve (0 for one point, or only equal points).
    float Length() const;
    // The world point `distance` units along the curve: clamped to the ends on an open path,
    // wrapped round on a closed one. The path object's own position when the path is empty.
    Vec3 PointAt(float distance) const;
    // The unit direction of travel there ((1, 0) where the curve has none).
    Vec2 DirectionAt(float distance) const;

    static void RegisterType(TypeRegistry& registry);

private:
    struct Sample {
        Vec3 point;      // world
        float distance;  // from the start
    };
    // The sampled curve, made again when the points, the space or (local space) the object's
    // transform changed since it was made.
    const std::vector<Sample>& Samples() const;
    void Invalidate() { m_dirty = true; }
    // The sample index i with samples i and i + 1 around the distance, which is clamped (open)
    // or wrapped (closed) into the curve first.
    std::size_t Locate(float& distance) const;

    std::vector<Vec3> m_Points;
    PathSpace m_Space = PathSpace::World;
    bool m_Closed = false;

    mutable std::vector<Sample> m_samples;
    mutable bool m_dirty = true;
    mutable std::uint64_t m_builtFor = 0;  // the transform's change count it was made for (local space)
    mutable std::vector<Vec2> m_scratch;
};

enum class PathEnd { Stop = 0, Loop = 1, Destroy = 2 };

class PathFollower : public Component {
public:
    Path* GetPath() const { return m_Path.Get(); }
    // Follows another path (or none) from its start.
    void SetPath(Path* path);
    float Speed() const { return m_Speed; }
    // Units per second; below 0 holds the follower still.
    void SetSpeed(float speed) { m_Speed = speed; }
    PathEnd EndAction() const { return m_EndAction; }
    void SetEndAction(PathEnd end) { m_EndAction = end; }
    // Turns the object to face the direction of travel.
    bool FacesAlong() const { return m_FaceAlong; }
    void SetFacesAlong(bool face) { m_FaceAlong = face; }

    // Units travelled along the path since its start (within one lap when looping).
    float Distance() const { return m_Distance; }
    // Puts the follower at a distance along its path at once.
    void SetDistance(float distance);
    // True once a stopping follower reached the end.
    bool Finished() const { return m_finished; }
    // Back to the start of the path, moving again.
    void Restart() { SetDistance(0); }

    // Raised each time the follower reaches the end of its path (each lap when looping), before
    // a destroying follower's object goes.
    Signal<> Ended;

    static void RegisterType(TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Place();
    void SetPathRef(Ref<Path> path) { SetPath(path.Get()); }

    Ref<Path> m_Path;
    float m_Speed = 1;
    PathEnd m_EndAction = PathEnd::Stop;
    bool m_FaceAlong = false;
    float m_Distance = 0;
    bool m_finished = false;
};

// Registers Path and PathFollower.
void RegisterPathTypes();

}  // namespace rt
