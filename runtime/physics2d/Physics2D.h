#pragma once
// 2D physics on Box2D: colliders, rigid bodies, joints, point queries and contact
// notifications. One world unit is one Box2D metre.
//
// The frame's physics phase (Physics2D::Install) does, in this order:
//   1. bodies follow their transforms where code or content moved them since the last phase
//      (a moved body is woken, so a dragged trigger still meets what it is dragged over);
//   2. one world step with the frame's scaled time (none when it is 0);
//   3. transforms follow the dynamic bodies the step moved;
//   4. contact notifications gathered during the step are delivered, after it, to the
//      components of both objects (never from inside Box2D's callbacks).
//
// A collider sits on the rigid body of its own object, or, without one, on a static body of
// its own at its transform. Scale is applied to shapes when they are built and they are
// rebuilt when the object's scale changes.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class b2Joint;

namespace rt {

class Collider2D;
class Rigidbody2D;
class TypeRegistry;

// ---- contact notifications, implemented next to rt::Component by whoever wants them

// other is null when the other collider was destroyed before the notification was delivered.
class Trigger2DTarget {
public:
    virtual ~Trigger2DTarget() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

struct Collision2D {
    Collider2D* collider = nullptr;  // this side
    Collider2D* other = nullptr;     // the other side (null when destroyed meanwhile)
};

class Collision2DTarget {
public:
    virtual ~Collision2DTarget() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

class Physics2D {
public:
    static Vec2 Gravity();
    static void SetGravity(Vec2 g);

    // Appends the colliders whose shapes contain the world point, at most max of them (no
    // limit when max <= 0); triggers count, colliders that are no raycast target do not. Returns how many were appended. Allocates nothing
    // once out has grown.
    static int OverlapPoint(Vec2 point, std::vector<Collider2D*>& out, int max = 0);

    // The physics phase (see above); tests may call it directly.
    static void Step(float dt);
    // Installs Step as the engine's physics phase (once per engine).
    static void Install();
    // Back to the defaults (gravity, no pending notifications); bodies belong to their
    // components. The run state's reset does this too.
    static void Reset();
    static void RegisterTypes(TypeRegistry& r);
};

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    BodyType GetBodyType() const { return m_BodyType; }
    void SetBodyType(BodyType t);
    // Off: the body takes part in nothing (no contacts, no queries) and is not moved.
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool v);
    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float g);
    bool FreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool v);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force);
    Vec2 Position() const;

    b2Body* Body() const { return m_body; }
    static void RegisterType(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Joint2D;
    friend class Collider2D;
    friend struct PhysicsWorld;
    void Configure();

    BodyType m_BodyType = BodyType::Dynamic;
    bool m_Simulated = true;
    float m_GravityScale = 1;
    bool m_FreezeRotation = false;
    float m_LinearDrag = 0;
    float m_AngularDrag = 0.05f;

    b2Body* m_body = nullptr;
};

class Collider2D : public Component {
public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool v);
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 v);
    // Off: point queries (and so the pointer) pass through it; contacts go on as before.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }
    // The rigid body it is attached to (null for a collider on its own static body).
    Rigidbody2D* AttachedRigidbody() const;
    bool OverlapPoint(Vec2 world) const;

    static void RegisterType(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Adds this collider's fixtures to body (the body of its own object), scaled by the
    // object's lossy scale.
    virtual void BuildShapes(b2Body& body, Vec2 scale, bool trigger) = 0;
    // Rebuilds the shapes after a change of a field.
    void Rebuild();

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend struct PhysicsWorld;
    void Attach();
    void Detach();

    bool m_IsTrigger = false;
    Vec2 m_Offset{};
    bool m_RaycastTarget = true;

    b2Body* m_body = nullptr;  // the body its fixtures are on
    bool m_ownsBody = false;   // its own static body
    Vec3 m_builtScale{1, 1, 1};
    bool m_attached = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 s);
    static void RegisterType(TypeRegistry& r);

protected:
    void BuildShapes(b2Body& body, Vec2 scale, bool trigger) override;

private:
    Vec2 m_Size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float r);
    static void RegisterType(TypeRegistry& r);

protected:
    void BuildShapes(b2Body& body, Vec2 scale, bool trigger) override;

private:
    float m_Radius = 0.5f;
};

// A convex polygon of 3 to 8 points (local, before scale); a concave outline is replaced by
// its convex hull.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return m_Points; }
    // Refused (false, an error line) unless 3 to 8 points spanning an area.
    bool SetPoints(std::vector<Vec2> points);
    static bool CheckPoints(const std::vector<Vec2>& points, std::string& error);
    static void RegisterType(TypeRegistry& r);

protected:
    void BuildShapes(b2Body& body, Vec2 scale, bool trigger) override;

private:
    std::vector<Vec2> m_Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// Joins the rigid body of its object to another rigid body, or to a fixed point of the world
// when none is connected. Anchors are local to each body (the connected anchor is a world
// point without a connected body). The joint is made at the first physics phase in which
// both bodies exist.
class Joint2D : public Component {
public:
    Rigidbody2D* ConnectedBody() const { return m_ConnectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 Anchor() const { return m_Anchor; }
    void SetAnchor(Vec2 a);
    Vec2 ConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetConnectedAnchor(Vec2 a);
    bool Made() const { return m_joint != nullptr; }
    static void RegisterType(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual b2Joint* Make(b2Body& a, b2Body& b, Vec2 worldAnchorA, Vec2 worldAnchorB) = 0;

private:
    friend class Physics2D;
    friend struct PhysicsWorld;
    bool TryMake();
    void Unmake();

    Ref<Rigidbody2D> m_ConnectedBody;
    Vec2 m_Anchor{};
    Vec2 m_ConnectedAnchor{};
    b2Joint* m_joint = nullptr;
};

// Keeps the two anchors a fixed distance apart (a rope held taut); m_Distance <= 0 takes the
// distance the anchors have when the joint is made.
class DistanceJoint2D : public Joint2D {
public:
    float Distance() const { return m_Distance; }
    static void RegisterType(TypeRegistry& r);

protected:
    b2Joint* Make(b2Body& a, b2Body& b, Vec2 worldAnchorA, Vec2 worldAnchorB) override;

private:
    float m_Distance = 0;
};

// Pins the two anchors together; the bodies turn freely about the pin.
class HingeJoint2D : public Joint2D {
public:
    static void RegisterType(TypeRegistry& r);

protected:
    b2Joint* Make(b2Body& a, b2Body& b, Vec2 worldAnchorA, Vec2 worldAnchorB) override;
};

}  // namespace rt
