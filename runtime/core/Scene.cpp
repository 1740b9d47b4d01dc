/*
 * Tears down a scene by destroying its roots last to first.
 */
#include "runtime/core/Scene.h"

#include "runtime/core/SceneObject.h"

namespace rt {

Scene::~Scene() {
    while (!m_roots.empty()) m_roots.pop_back();
}

}  // namespace rt
