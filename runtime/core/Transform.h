#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
//
// The runtime is 2D: rotation is an angle in degrees about the z axis; z carries depth (it is
// offset by the parents' z but neither rotated nor scaled by them).

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

#include <cstdint>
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
    // Changes whenever this transform's world values may have changed (its own local values,
    // an ancestor's, or its place in the hierarchy). A reader that keeps something derived from
    // the world values (a physics body, a drawer's cache) compares it instead of re-reading.
    std::uint64_t ChangeCount() const { return m_changeCount; }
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
    // Around a change of parent: before it, and after it (with the caller's choice of keeping
    // the world position), so that a transform can keep its own placement rules.
    virtual void OnBeforeParentChange() {}
    virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }

private:
    friend class SceneObject;
    // The world values, made from the parent's on first read after a change: a 2x2 matrix
    // (rotation and scale), the translation, z (offset only), the summed rotation and the
    // product of the scales.
    struct World {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        float tx = 0, ty = 0, z = 0;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
    };
    const World& WorldValues() const;
    // This transform and everything under it read their world values afresh.
    void MarkChanged();

    Vec3 m_localPosition{};
    float m_localRotation = 0;
    Vec3 m_localScale{1, 1, 1};
    mutable World m_world;
    // Kept true under a dirty transform: a clean one has clean ancestors.
    mutable bool m_worldDirty = true;
    std::uint64_t m_changeCount = 0;
};

}  // namespace rt
