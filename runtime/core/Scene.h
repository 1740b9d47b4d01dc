#pragma once
// A scene: a named set of root objects. Scenes are loaded by name through the engine, which
// replaces all loaded scenes; objects kept across scene loads live in a scene of their own.

#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class SceneObject;

class Scene : public Object {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene() override;

    const std::string& Name() const { return m_name; }
    // A number that tells scene loads apart (two loads of one name have different handles).
    unsigned long long Handle() const { return Serial(); }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_roots; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend void KeepAcrossScenes(SceneObject* object);
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

}  // namespace rt
