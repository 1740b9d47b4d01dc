/*
 * Places scene objects in 2D space and in the object tree. Local position, rotation and scale are
 * the stored truth; world values are a cache that setters mark stale down the subtree and the next
 * read rebuilds from the parent's. World setters convert their argument into the parent's space
 * and go through the local setters, so every write invalidates the same way. Reparenting and
 * reordering move the owning pointers between child or root lists, tell the engine that the
 * hierarchy changed and then run the virtual hooks.
 */
#include "runtime/core/Transform.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1). A zero angle returns the
// input without any trigonometry.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    MarkChanged();
}
void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    MarkChanged();
}
void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    MarkChanged();
}

// The count rises even when the cache is already stale, but the walk stops there. That relies on
// WorldValues() refreshing the parent before clearing its own flag, so nothing below a stale
// transform can be fresh. Clearing a flag in any other order would leave descendants with old
// values.
void Transform::MarkChanged() {
    ++m_changeCount;
    if (m_worldDirty) return;  // everything below is dirty already
    m_worldDirty = true;
    if (SceneObject* o = Owner())
        for (auto& child : o->Children()) child->GetTransform()->MarkChanged();
}

const Transform::World& Transform::WorldValues() const {
    if (!m_worldDirty) return m_world;
    const float r = m_localRotation * kDegToRad;
    const float c = m_localRotation == 0 ? 1.f : std::cos(r), s = m_localRotation == 0 ? 0.f : std::sin(r);
    // Local: scale, then rotate, then translate.
    const float l00 = c * m_localScale.x, l01 = -s * m_localScale.y, l10 = s * m_localScale.x, l11 = c * m_localScale.y;
    World w;
    if (const Transform* parent = Parent()) {
        const World& p = parent->WorldValues();
        // Parent matrix times local matrix. With a parent at (10, 0) turned 90 degrees and a local
        // position of (2, 0), tx is 0 * 2 + 10 = 10 and ty is 1 * 2 + 0 = 2.
        w.m00 = p.m00 * l00 + p.m01 * l10;
        w.m01 = p.m00 * l01 + p.m01 * l11;
        w.m10 = p.m10 * l00 + p.m11 * l10;
        w.m11 = p.m10 * l01 + p.m11 * l11;
        w.tx = p.m00 * m_localPosition.x + p.m01 * m_localPosition.y + p.tx;
        w.ty = p.m10 * m_localPosition.x + p.m11 * m_localPosition.y + p.ty;
        w.z = p.z + m_localPosition.z;
        // Kept apart from the matrix as a plain sum and product. Under a rotated child of an
        // unevenly scaled parent the matrix can skew, which these two values cannot express.
        w.rotation = p.rotation + m_localRotation;
        w.scale = Vec3{p.scale.x * m_localScale.x, p.scale.y * m_localScale.y, p.scale.z * m_localScale.z};
    } else {
        w = World{l00, l01, l10, l11, m_localPosition.x, m_localPosition.y, m_localPosition.z, m_localRotation, m_localScale};
    }
    m_world = w;
    m_worldDirty = false;
    return m_world;
}

Transform* Transform::Parent() const {
    SceneObject* p = Owner() ? Owner()->Parent() : nullptr;
    return p ? p->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const World& w = WorldValues();
    return Vec3{w.m00 * local.x + w.m01 * local.y + w.tx, w.m10 * local.x + w.m11 * local.y + w.ty, local.z + w.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undo the parents' chain first, then this transform; recursion keeps hit tests free of
    // allocations.
    const Transform* parent = Parent();
    const Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    // Reverse order of WorldValues(): remove the translation, turn back, then divide by the scale.
    // An offset of (0, 2) under a 90 degree rotation and scale 2 becomes (2, 0), then (1, 0).
    Vec2 xy{p.x - m_localPosition.x, p.y - m_localPosition.y};
    xy = Rotate(xy, -m_localRotation);
    // A zero scale flattens the axis, so no inverse exists; 0 is returned in place of a division
    // by zero.
    const float sx = m_localScale.x == 0 ? 0 : xy.x / m_localScale.x;
    const float sy = m_localScale.y == 0 ? 0 : xy.y / m_localScale.y;
    return Vec3{sx, sy, p.z - m_localPosition.z};
}

Vec3 Transform::Position() const {
    const World& w = WorldValues();
    return Vec3{w.tx, w.ty, w.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const { return WorldValues().rotation; }

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    // Angles are not wrapped: world 90 under a parent at 30 stores 60, and 370 would store 340.
    SetLocalRotation(worldDegrees - (parent ? parent->Rotation() : 0.f));
}

Vec3 Transform::LossyScale() const { return WorldValues().scale; }

// The walk starts at this transform, so it counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* self = Owner();
    if (!self) return;
    if (parent == Parent()) return;
    // Because IsChildOf() includes the transform itself, this also refuses self-parenting. A cycle
    // would make the recursive parent walks endless.
    if (parent && (parent->IsChildOf(this) || parent->Owner()->IsDestroying())) {
        Log::Errorf("Cannot parent \"{}\" under \"{}\"", self->Name(), parent->Name());
        return;
    }
    // Read before Detach(), while the old parent chain still defines the world values.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    OnBeforeParentChange();

    // From here until the push into a new list, this local pointer is the sole owner; returning in
    // between would destroy the object.
    std::unique_ptr<SceneObject> owned = self->Detach();
    MarkChanged();
    Engine::Get().TouchHierarchy();
    if (parent) {
        SceneObject* p = parent->Owner();
        self->m_parent = p;
        self->SetSceneRecursive(p->m_scene);
        p->m_children.push_back(std::move(owned));
    } else {
        Scene* scene = self->m_scene ? self->m_scene : &Engine::Get().SceneForNewObjects();
        self->m_parent = nullptr;
        scene->m_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        // Divides out the new parent's accumulated scale: world 6 under a parent of 2 stores 3. An
        // axis the parent scales to 0 stores 0.
        SetLocalScale(Vec3{div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
    }
    OnParentChanged(worldPositionStays);
    self->PropagateActive(self->m_parent ? self->m_parent->m_activeInHierarchy : true);
    OnHierarchyChanged();
}

int Transform::ChildCount() const { return Owner() ? int(Owner()->Children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (!Owner() || index < 0 || index >= ChildCount()) return nullptr;
    return Owner()->Children()[std::size_t(index)]->GetTransform();
}

int Transform::SiblingIndex() const {
    SceneObject* self = Owner();
    if (!self) return 0;
    const auto& list = self->m_parent ? self->m_parent->m_children : self->m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = Owner();
    if (!self) return;
    auto& list = self->m_parent ? self->m_parent->m_children : self->m_scene->m_roots;
    const int from = SiblingIndex();
    // The index is the final position, after removal: moving A to 2 in A, B, C, D gives B, C, A,
    // D. Out-of-range values land on the nearest end.
    const int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    Engine::Get().TouchHierarchy();
    std::unique_ptr<SceneObject> owned = std::move(list[std::size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    OnHierarchyChanged();
}

// Relies on the clamp in SetSiblingIndex() to turn the huge index into the last slot.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path yields this transform. At each level the first matching child not being destroyed
// wins, with no backtracking: if two children are named "a", "a/b" looks only under the first.
Transform* Transform::Find(std::string_view path) const {
    if (!Owner()) return nullptr;
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->Owner()->Children()) {
            if (c->Name() == part && !c->IsDestroying()) {
                next = c->GetTransform();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The properties go through the setters, so writing by name also marks the subtree stale, and
// "m_Position" is converted to the parent's space.
void Transform::RegisterType(TypeRegistry& registry) {
    registry.Register<Transform>("Transform")
        .NotAddable()
        .Base<Component>()
        .Property("m_LocalPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("m_LocalRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("m_LocalScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("m_Position", &Transform::Position, &Transform::SetPosition)
        .Property("m_Rotation", &Transform::Rotation, &Transform::SetRotation);
}

}  // namespace rt
