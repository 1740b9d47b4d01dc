#include "runtime/core/SceneObject.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

namespace rt {

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform* Component::GetTransform() const { return m_owner ? m_owner->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string none;
    return m_owner ? m_owner->Name() : none;
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->ActiveInHierarchy(); }

bool Component::IsDestroying() const { return m_destroyPending || (m_owner && m_owner->IsDestroying()); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_owner || !m_owner->ActiveInHierarchy() || m_batched) return;
    if (enabled)
        Engine::Get().ActivateComponent(this);
    else
        Engine::Get().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!IsActiveAndEnabled() && !(m_owner && m_owner->ActiveInHierarchy())) {
        Log::Errorf("Cannot start routine \"{}\" on inactive object \"{}\"", name, Name());
        return {};
    }
    return Engine::Get().StartRoutine(this, std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Component::StopRoutines(std::string_view name) { Engine::Get().StopRoutines(this, name); }
void Component::StopAllRoutines() { Engine::Get().StopAllRoutines(this); }

// ---------------------------------------------------------------- SceneObject

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

SceneObject* SceneObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<SceneObject> obj(new SceneObject());
    obj->m_name = std::move(name);
    SceneObject* raw = obj.get();
    if (parent && parent->Owner() && !parent->Owner()->IsDestroying()) {
        SceneObject* p = parent->Owner();
        raw->m_parent = p;
        raw->m_scene = p->m_scene;
        raw->m_activeInHierarchy = p->m_activeInHierarchy;
        p->m_children.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::Get().SceneForNewObjects();
        raw->m_scene = &scene;
        scene.m_roots.push_back(std::move(obj));
    }
    raw->m_transform = transform.get();
    raw->Attach(std::move(transform));
    return raw;
}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order of addition.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

Scene* SceneObject::GetScene() const { return m_scene; }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_owner = this;
    m_components.push_back(std::move(component));
    Engine::Get().ComponentAdded(c);
}

Component* SceneObject::AddComponentByName(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || !info->create) {
        Log::Errorf("Unknown component type \"{}\" on object \"{}\"", typeName, m_name);
        return nullptr;
    }
    return info->create(*this);
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    PropagateActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void SceneObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        Engine& e = Engine::Get();
        // Index loop: a callback may add components to this object.
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_destroyPending || c->m_batched) continue;
            if (now)
                e.ActivateComponent(c);
            else
                e.DeactivateComponent(c);
            if (m_activeInHierarchy != now) return;  // a callback flipped us again; it propagated itself
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->PropagateActive(m_activeInHierarchy);
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

namespace {

SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, const std::function<bool(SceneObject&)>& pred) {
    for (auto& o : list) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        if (pred(*o)) return o.get();
        if (SceneObject* f = FindIn(o->Children(), pred)) return f;
    }
    return nullptr;
}

void CollectIn(const std::vector<std::unique_ptr<SceneObject>>& list, const std::function<bool(SceneObject&)>& pred,
               std::vector<SceneObject*>& out) {
    for (auto& o : list) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        if (pred(*o)) out.push_back(o.get());
        CollectIn(o->Children(), pred, out);
    }
}

template <class F>
SceneObject* FindLoaded(F&& pred) {
    Engine& e = Engine::Get();
    for (Scene* s : {e.ActiveScene(), e.PersistentScene()}) {
        if (!s) continue;
        if (SceneObject* f = FindIn(s->Roots(), pred)) return f;
    }
    return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        return FindLoaded([&](SceneObject& o) { return o.m_name == nameOrPath; });
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    Engine& e = Engine::Get();
    for (Scene* s : {e.ActiveScene(), e.PersistentScene()}) {
        if (!s) continue;
        for (auto& root : s->Roots()) {
            if (root->m_name != rootName || !root->ActiveInHierarchy()) continue;
            if (Transform* t = root->GetTransform()->Find(rest); t && t->Owner()->ActiveInHierarchy()) return t->Owner();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FindLoaded([&](SceneObject& o) { return o.m_tag == tag; });
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    Engine& e = Engine::Get();
    for (Scene* s : {e.ActiveScene(), e.PersistentScene()}) {
        if (s)
            CollectIn(
                s->Roots(), [&](SceneObject& o) { return o.m_tag == tag; }, out);
    }
    return out;
}

void Destroy(SceneObject* object) {
    if (object) Engine::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Errorf("The transform of \"{}\" cannot be destroyed on its own; destroy the object", component->Name());
        return;
    }
    Engine::Get().QueueDestroy(component);
}

void KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    if (object->Parent()) {
        Log::Warningf("Only root objects can be kept across scene loads (\"{}\" has a parent)", object->Name());
        return;
    }
    Engine& e = Engine::Get();
    Scene* target = e.PersistentScene();
    if (object->GetScene() == target) return;
    std::unique_ptr<SceneObject> self = object->Detach();
    self->SetSceneRecursive(target);
    target->m_roots.push_back(std::move(self));
}

// ---------------------------------------------------------------- Scene

Scene::~Scene() {
    while (!m_roots.empty()) m_roots.pop_back();
}

// ---------------------------------------------------------------- Transform

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) { m_localPosition = p; }
void Transform::SetLocalRotation(float degrees) { m_localRotation = degrees; }
void Transform::SetLocalScale(Vec3 s) { m_localScale = s; }

Transform* Transform::Parent() const {
    SceneObject* p = Owner() ? Owner()->Parent() : nullptr;
    return p ? p->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Apply this transform, then every parent's.
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->Parent()) {
        Vec2 xy{p.x * t->m_localScale.x, p.y * t->m_localScale.y};
        xy = Rotate(xy, t->m_localRotation);
        p = Vec3{xy.x + t->m_localPosition.x, xy.y + t->m_localPosition.y, p.z + t->m_localPosition.z};
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undo the parents' chain first, then this transform; recursion keeps hit tests free of
    // allocations.
    const Transform* parent = Parent();
    const Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    Vec2 xy{p.x - m_localPosition.x, p.y - m_localPosition.y};
    xy = Rotate(xy, -m_localRotation);
    const float sx = m_localScale.x == 0 ? 0 : xy.x / m_localScale.x;
    const float sy = m_localScale.y == 0 ? 0 : xy.y / m_localScale.y;
    return Vec3{sx, sy, p.z - m_localPosition.z};
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    m_localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    float r = m_localRotation;
    for (const Transform* t = Parent(); t; t = t->Parent()) r += t->m_localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    m_localRotation = worldDegrees - (parent ? parent->Rotation() : 0.f);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* t = Parent(); t; t = t->Parent())
        s = Vec3{s.x * t->m_localScale.x, s.y * t->m_localScale.y, s.z * t->m_localScale.z};
    return s;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* self = Owner();
    if (!self) return;
    if (parent == Parent()) return;
    if (parent && (parent->IsChildOf(this) || parent->Owner()->IsDestroying())) {
        Log::Errorf("Cannot parent \"{}\" under \"{}\"", self->Name(), parent->Name());
        return;
    }
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    std::unique_ptr<SceneObject> owned = self->Detach();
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
        m_localScale = Vec3{div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)};
    }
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
    const int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<SceneObject> owned = std::move(list[std::size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    OnHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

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

}  // namespace rt
