#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
//
// The runtime is 2D: rotation is an angle in degrees about the z axis; z carries depth (it is
// offset by the parents' z but neither rotated nor scaled by them).

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

#include <string_view>

namespace rt {

class Transform : public Component {
public:
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales up the hierarchy.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const;
    // worldPositionStays: keep the world position, rotation and scale (the local values are
    // recomputed); otherwise keep the local values. A parent inside this object's own subtree,
    // or a parent being destroyed, is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names separated by "/"; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Registered as "Transform" (no fields of its own in content; not addable by name).
    static void RegisterType(TypeRegistry& registry);

protected:
    // Called after this transform's parent or sibling order changed.
    virtual void OnHierarchyChanged() {}

private:
    friend class SceneObject;
    Vec3 m_localPosition{};
    float m_localRotation = 0;
    Vec3 m_localScale{1, 1, 1};
};

}  // namespace rt
