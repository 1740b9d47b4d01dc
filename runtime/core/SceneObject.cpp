/*
 * Builds the object tree and keeps each object's parent, scene and active state in step with its
 * place in it. An object is owned by its parent's child list or, without a parent, by its scene's
 * root list; the raw pointers handed out own nothing. Creation links the object into the tree
 * before its transform is attached, activation runs from an object down through its children, and
 * searches walk the active scene before the persistent one. Destruction requests are passed to the
 * engine.
 */
#include "runtime/core/SceneObject.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace rt {

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

// A parent that is null, has no owner or is being destroyed is ignored, and the object becomes a
// root of the engine's scene for new objects. The object is placed first and given its transform
// last, so the engine hears of the transform when scene, parent and active state are already set.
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
    // The transform is the first component in the list, so the destructor's reverse order destroys
    // it last.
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
    // A registered type can still lack a create function, for example after NotAddable() or when
    // it is abstract; it gets the same error as an unknown name.
    if (!info || !info->create) {
        Log::Errorf("Unknown component type \"{}\" on object \"{}\"", typeName, m_name);
        return nullptr;
    }
    return info->create(*this);
}

// Changes only this object's own flag; whether it counts as active also depends on its parents.
// Under an inactive parent, SetActive(true) sets m_activeSelf, but true and false still give
// false, so no component is activated until the parent is.
void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Engine::Get().TouchHierarchy();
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
    // Children follow after this object's own components. They get the current member value, not
    // the one computed above, since a child's callback may have switched this object meanwhile;
    // the index loop also tolerates children being added.
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->PropagateActive(m_activeInHierarchy);
}

// Hands ownership to the caller, who must put the object into another list or it is destroyed.
// m_parent and m_scene keep their old values.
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

// Depth first, an object before its children. An inactive or dying object hides its whole subtree
// from the search.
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
        // A match does not end the descent: its children are searched too.
        if (pred(*o)) out.push_back(o.get());
        CollectIn(o->Children(), pred, out);
    }
}

template <class F>
SceneObject* FindLoaded(F&& pred) {
    Engine& e = Engine::Get();
    // The active scene comes first, so its match wins over one in the persistent scene.
    for (Scene* s : {e.ActiveScene(), e.PersistentScene()}) {
        if (!s) continue;
        if (SceneObject* f = FindIn(s->Roots(), pred)) return f;
    }
    return nullptr;
}

}  // namespace

// A plain name matches at any depth, while a path must start at a root: "Room/Lamp/Bulb" looks for
// roots named "Room" and asks each one's transform for "Lamp/Bulb". If that gives nothing, or an
// inactive object, the next root of the same name is tried.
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

void Destroy(SceneObject* object, float delaySeconds) {
    if (!object) return;
    // A zero or negative delay takes the same route as a call without one.
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    Engine::Get().DestroyLater(object, delaySeconds);
}

void Destroy(Component* component) {
    if (!component) return;
    // The object's m_transform points at this component, so it may only go together with its
    // object.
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
    e.TouchHierarchy();
    // Detach() finds the root list through m_scene, so it must run before the scene is changed;
    // the other way round it would search the target's list, where the object is not yet.
    std::unique_ptr<SceneObject> self = object->Detach();
    self->SetSceneRecursive(target);
    target->m_roots.push_back(std::move(self));
}

}  // namespace rt
