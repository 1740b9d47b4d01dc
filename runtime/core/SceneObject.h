#pragma once
// Scene objects: a name, a tag, an active flag, a transform, components and children.
//
// Ownership: a scene owns its root objects, an object owns its components and its children.
// Objects and components are destroyed with Destroy(), which takes effect at the end of the
// frame (children first); Ref<T> handles read as null from then on.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace rt {

class Scene;
class Transform;

class SceneObject : public Object {
public:
    // Creates an active object under parent (or as a root of the active scene) with a plain
    // Transform, or with the transform type given (e.g. a rect transform).
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    template <class TTransform>
    static SceneObject* CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
    }
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Hidden objects are left out of hierarchy listings (debug dumps); they still run.
    bool Hidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }

    bool IsDestroying() const { return m_destroyPending; }
    Scene* GetScene() const;
    Transform* GetTransform() const { return m_transform; }
    SceneObject* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_children; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; null (and an error line) when unknown.
    Component* AddComponentByName(std::string_view typeName);
    void AddComponentOwned(std::unique_ptr<Component> component) { Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The first active object of that name in the loaded scenes (a path "a/b/c" walks down from
    // a root named "a"); null when there is none.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend void KeepAcrossScenes(SceneObject* object);

    SceneObject() = default;
    static SceneObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool parentActive);
    std::unique_ptr<SceneObject> Detach();  // takes this object out of its parent or scene
    void SetSceneRecursive(Scene* scene);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_hidden = false;
    bool m_destroyPending = false;
    bool m_tornDown = false;  // its teardown has begun
    Scene* m_scene = nullptr;
    SceneObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

// Deferred destruction: the object (with its children) or component is torn down at the end of
// the frame. Destroying twice, or destroying null, does nothing. A transform cannot be
// destroyed on its own.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroys the object once this many seconds of scaled time have passed (at the end of that
// frame), whatever becomes of the code that asked: active or not, it goes. 0 or less is Destroy.
void Destroy(SceneObject* object, float delaySeconds);
// Moves a root object (and its children) to the scene that survives scene loads.
void KeepAcrossScenes(SceneObject* object);

template <class T>
T* Component::GetComponent() const {
    return m_owner ? m_owner->GetComponent<T>() : nullptr;
}

}  // namespace rt
