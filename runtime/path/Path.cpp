/*
 * Turns a list of points into a polyline measured by length, and moves objects along it at a
 * steady speed. The setters of Path only mark its samples as out of date; the next query rebuilds
 * them, and lookups then search the samples by distance and interpolate between two of them.
 * PathFollower stores no position of its own, just a distance, which it advances on each update
 * and hands to the path to get a point and a direction. Changes to the path therefore reach a
 * moving follower at its next update.
 */
#include "runtime/path/Path.h"

#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace rt {

// The texts stand for the values in field data, as in "m_Space": "Local", so changing one breaks
// data that uses it. A specialisation must be declared before anything would instantiate the
// general template.
template <>
struct EnumNames<PathSpace> {
    static const std::vector<std::pair<std::string_view, PathSpace>>& Get() {
        static const std::vector<std::pair<std::string_view, PathSpace>> n{{"World", PathSpace::World}, {"Local", PathSpace::Local}};
        return n;
    }
};
template <>
struct EnumNames<PathEnd> {
    static const std::vector<std::pair<std::string_view, PathEnd>>& Get() {
        static const std::vector<std::pair<std::string_view, PathEnd>> n{
            {"Stop", PathEnd::Stop}, {"Loop", PathEnd::Loop}, {"Destroy", PathEnd::Destroy}};
        return n;
    }
};

namespace {

// One piece of a centripetal Catmull-Rom curve: from p1 (t = 0) to p2 (t = 1), shaped by the
// neighbours p0 and p3. The knots grow with the square root of the distances, which keeps the
// curve from cusps and loops where points lie close together. Neighbouring points must differ.
struct Piece {
    Vec2 p0, p1, p2, p3;
    float t0 = 0, t1, t2, t3;
    Piece(Vec2 a, Vec2 b, Vec2 c, Vec2 d) : p0(a), p1(b), p2(c), p3(d) {
        // Points 4 and then 9 units apart give the knots 0, 2 and 5. Equal neighbours would give
        // equal knots and a division by zero in Mix.
        t1 = t0 + std::sqrt(Vec2::Distance(a, b));
        t2 = t1 + std::sqrt(Vec2::Distance(b, c));
        t3 = t2 + std::sqrt(Vec2::Distance(c, d));
    }
    // Gives a at ta and b at tb. At also calls it with t outside that range, where it continues
    // the same line.
    static Vec2 Mix(Vec2 a, Vec2 b, float ta, float tb, float t) { return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta)); }
    Vec2 At(float u) const {
        // Maps u from 0..1 onto the middle knot span. Three rounds of mixing then reduce four
        // points to one; at u = 0 every mix that counts gives p1, so the curve starts exactly
        // there.
        const float t = t1 + (t2 - t1) * u;
        const Vec2 a1 = Mix(p0, p1, t0, t1, t), a2 = Mix(p1, p2, t1, t2, t), a3 = Mix(p2, p3, t2, t3, t);
        const Vec2 b1 = Mix(a1, a2, t0, t2, t), b2 = Mix(a2, a3, t1, t3, t);
        return Mix(b1, b2, t1, t2, t);
    }
};

}  // namespace

void Path::SetPoints(std::vector<Vec3> points) {
    m_Points = std::move(points);
    Invalidate();
}

void Path::SetSpace(PathSpace space) {
    m_Space = space;
    Invalidate();
}

void Path::SetClosed(bool closed) {
    m_Closed = closed;
    Invalidate();
}

const std::vector<Path::Sample>& Path::Samples() const {
    const Transform* transform = GetTransform();
    const bool local = m_Space == PathSpace::Local && transform;
    // In world space only the setters can make the samples stale. In local space a changed
    // transform count does too, because the samples are stored in world units.
    if (!m_dirty && (!local || m_builtFor == transform->ChangeCount())) return m_samples;
    m_dirty = false;
    m_builtFor = local ? transform->ChangeCount() : 0;
    m_samples.clear();

    // Repeated points add nothing to the curve and would divide its knots by zero.
    std::vector<Vec2>& pts = m_scratch;
    pts.clear();
    // Only x and y are compared, so neighbours that differ just in z count as one point.
    for (const Vec3& p : m_Points)
        if (pts.empty() || !(pts.back() == p.xy())) pts.push_back(p.xy());
    // A closed path may list its first point again at the end. The closing piece already leads
    // back there, and keeping the copy would make that piece zero units long.
    if (m_Closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.empty()) return m_samples;

    auto toWorld = [&](Vec2 p) { return local ? transform->TransformPoint(Vec3(p)) : Vec3(p); };
    auto push = [&](Vec2 p) {
        Vec3 w = toWorld(p);
        w.z = 0;
        // Lengths are measured after the transform, so any scaling it applies counts, and
        // followers keep their speed in world units.
        const float d = m_samples.empty() ? 0.f : m_samples.back().distance + Vec2::Distance(m_samples.back().point.xy(), w.xy());
        m_samples.push_back({w, d});
    };
    push(pts[0]);
    const std::size_t n = pts.size();
    if (n == 1) return m_samples;
    // Four points make three pieces when open and four when closed, the last one leading back to
    // the start.
    const std::size_t pieces = m_Closed ? n : n - 1;
    auto at = [&](std::ptrdiff_t i) -> Vec2 {
        const auto count = static_cast<std::ptrdiff_t>(n);
        // The remainder of a negative number is negative in C++, hence the second step: for i = -1
        // and count = 4 it goes -1, 3, 3.
        if (m_Closed) return pts[static_cast<std::size_t>(((i % count) + count) % count)];
        // The open ends continue straight on, so the curve leaves its first point towards the
        // second and arrives at the last one from the one before.
        if (i < 0) return pts[0] * 2.f - pts[1];
        // Mirrors the neighbour through the end point: (2, 1) then (4, 0) gives (6, -1). It
        // differs from the end point, so the knots stay apart.
        if (i >= count) return pts[n - 1] * 2.f - pts[n - 2];
        return pts[static_cast<std::size_t>(i)];
    };
    for (std::size_t k = 0; k < pieces; ++k) {
        const auto i = static_cast<std::ptrdiff_t>(k);
        const Piece piece(at(i - 1), at(i), at(i + 1), at(i + 2));
        // Starts at 1 because the previous piece already pushed its end. The last sample is p2
        // itself, free of rounding, so the curve passes exactly through the points.
        for (int s = 1; s <= kSamplesPerSegment; ++s) push(s == kSamplesPerSegment ? piece.p2 : piece.At(float(s) / kSamplesPerSegment));
    }
    return m_samples;
}

float Path::Length() const {
    const auto& s = Samples();
    return s.empty() ? 0.f : s.back().distance;
}

std::size_t Path::Locate(float& distance) const {
    // Needs at least one sample, so callers check for an empty path first. The adjusted distance
    // goes back through the reference, and callers must interpolate with that value.
    const auto& s = Samples();
    const float length = s.back().distance;
    if (m_Closed && length > 0) {
        // With a length of 10, a distance of 23 becomes 3 and -3 becomes 7.
        distance = std::fmod(distance, length);
        if (distance < 0) distance += length;
    } else {
        distance = std::clamp(distance, 0.f, length);
    }
    if (s.size() < 2) return 0;
    // Finds the first sample beyond the distance and steps back one. With samples at 0, 2 and 5, a
    // distance of 3 gives index 1. A distance of 5 finds none beyond it and would give 2, so the
    // final min brings it to 1 and i + 1 stays valid.
    auto it = std::upper_bound(s.begin(), s.end(), distance, [](float d, const Sample& x) { return d < x.distance; });
    const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - s.begin(), 1)) - 1;
    return std::min(i, s.size() - 2);
}

Vec3 Path::PointAt(float distance) const {
    const auto& s = Samples();
    if (s.empty()) return GetTransform() ? GetTransform()->Position() : Vec3{};
    const std::size_t i = Locate(distance);
    if (s.size() < 2) return s[0].point;
    const Sample& a = s[i];
    const Sample& b = s[i + 1];
    const float span = b.distance - a.distance;
    const float f = span > 0 ? (distance - a.distance) / span : 0.f;
    return a.point + (b.point - a.point) * std::clamp(f, 0.f, 1.f);
}

Vec2 Path::DirectionAt(float distance) const {
    const auto& s = Samples();
    if (s.size() < 2) return {1, 0};
    const std::size_t i = Locate(distance);
    // The direction is that of the whole segment, so it changes in small steps from sample to
    // sample.
    const Vec2 d = s[i + 1].point.xy() - s[i].point.xy();
    const float len = d.Length();
    return len > 0 ? d / len : Vec2{1, 0};
}

void Path::RegisterType(TypeRegistry& registry) {
    registry.Register<Path>("Path")
        .Field("m_Points", &Path::m_Points, &Path::SetPoints)
        .Field("m_Space", &Path::m_Space, &Path::SetSpace)
        .Field("m_Closed", &Path::m_Closed, &Path::SetClosed);
}

// ---- PathFollower

void PathFollower::SetPath(Path* path) {
    m_Path = path;
    SetDistance(0);
}

void PathFollower::SetDistance(float distance) {
    m_Distance = distance;
    // Clearing this lets a follower that had stopped move again, which is what Restart relies on.
    m_finished = false;
    Place();
}

void PathFollower::OnFirstFrame() {
    if (!m_Path.Get()) {
        Log::Errorf("PathFollower on \"{}\": no path to follow; it stays where it is", Name());
        return;
    }
    Place();
}

void PathFollower::Place() {
    Path* path = m_Path.Get();
    // For an empty path PointAt returns the path object's own position, so without this check the
    // follower would jump there.
    if (!path || path->Empty()) return;
    Transform* t = GetTransform();
    const Vec3 p = path->PointAt(m_Distance);
    t->SetPosition({p.x, p.y, t->Position().z});
    if (m_FaceAlong) {
        const Vec2 d = path->DirectionAt(m_Distance);
        // The angle is in degrees, counted from the x axis: direction (0, 1) gives 90, and (1, 0)
        // leaves the object unturned.
        t->SetRotation(std::atan2(d.y, d.x) / kDegToRad);
    }
}

void PathFollower::OnUpdate() {
    Path* path = m_Path.Get();
    if (!path || path->Empty() || m_finished || m_Speed <= 0) return;
    const float length = path->Length();
    m_Distance += m_Speed * Time::DeltaTime();
    if (m_Distance < length) {
        Place();
        return;
    }
    switch (m_EndAction) {
        case PathEnd::Loop:
            // Keeps the overshoot so that laps do not lose time: at length 10, a distance of 10.3
            // goes on from 0.3. Ended is raised once per update, even if one step covers several
            // laps.
            m_Distance = length > 0 ? std::fmod(m_Distance, length) : 0.f;
            Place();
            Ended.Emit();
            return;
        case PathEnd::Stop:
            m_Distance = length;
            // Set before Ended is raised, so a handler that calls Restart leaves the follower
            // moving.
            m_finished = true;
            Place();
            Ended.Emit();
            return;
        case PathEnd::Destroy:
            m_Distance = length;
            m_finished = true;
            Place();
            Ended.Emit();
            // Comes after the signal so that handlers still find the object. It runs whatever they
            // do, even after a Restart.
            rt::Destroy(Owner());
            return;
    }
}

void PathFollower::RegisterType(TypeRegistry& registry) {
    // Setting m_Path puts the distance back to 0, so a value for m_Distance lasts only if it is
    // applied after the path.
    registry.Register<PathFollower>("PathFollower")
        .Field("m_Path", &PathFollower::m_Path, &PathFollower::SetPathRef)
        .Field("m_Speed", &PathFollower::m_Speed,
               [](const float& v, std::string& e) {
                   // The setter in code takes any speed, and OnUpdate treats 0 and below as
                   // standing still.
                   if (v >= 0) return true;
                   e = "the speed of a path follower cannot be below 0";
                   return false;
               })
        .Field("m_EndAction", &PathFollower::m_EndAction)
        .Field("m_FaceAlong", &PathFollower::m_FaceAlong)
        .Field("m_Distance", &PathFollower::m_Distance, &PathFollower::SetDistance)
        .Method("Restart", &PathFollower::Restart)
        .Method("SetSpeed", &PathFollower::SetSpeed);
}

void RegisterPathTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    Path::RegisterType(r);
    PathFollower::RegisterType(r);
}

}  // namespace rt
