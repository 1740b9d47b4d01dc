/*
 * Binds the engine's components to one Box2D world held in the run state. Enabled rigid bodies,
 * colliders and joints create Box2D objects there, and raw user-data pointers lead back from those
 * objects to the components. Each Step first retries joints that could not be made, then copies
 * transforms into bodies, advances the world, copies poses back, and hands out the queued
 * contacts. Components call each other in a set order: a rigid body detaches its object's
 * colliders before its own body appears or goes, then attaches them again, and a joint that loses
 * a body returns to the waiting list.
 */
#include "runtime/physics2d/Physics2D.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace rt {

template <>
struct EnumNames<BodyType> {
    // The table is built once, on the first call, and lives until the program ends. Its names view
    // string literals, so they stay valid as long.
    static const std::vector<std::pair<std::string_view, BodyType>>& Get() {
        static const std::vector<std::pair<std::string_view, BodyType>> n{
            {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
        return n;
    }
};

namespace {
constexpr Vec2 kDefaultGravity{0, -9.81f};

b2Vec2 B2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 V(const b2Vec2& v) { return Vec2{v.x, v.y}; }
// Transforms use degrees and Box2D radians, so angles cross over through this pair: 180 becomes
// about 3.14159 and back. A round trip can differ in the last bits, which matters wherever angles
// are compared exactly.
float Rad(float deg) { return deg * kDegToRad; }
float Deg(float rad) { return rad / kDegToRad; }

// What a body remembers of the transform it follows, so that only a move made outside the
// physics step teleports it.
struct BodySync {
    Component* owner;
    Vec2 pos;
    float angle;
};

// Null for a body made without CreateBody, such as the ground, so callers that walk the whole body
// list must check.
BodySync* SyncOf(b2Body* b) { return reinterpret_cast<BodySync*>(b->GetUserData().pointer); }

// Holds references rather than raw pointers, because a collider can be destroyed between the
// recording of a contact and its delivery.
struct ContactRecord {
    Ref<Collider2D> a, b;
    bool trigger;
    bool begin;
};

// Call it only from inside a catch block: the bare throw raises the current exception again to
// find its type, and with none in flight it would end the program.
void LogFailure(const Component& c, const char* what) {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Errorf("{} of a component on \"{}\" failed: {}", what, c.Name(), ex.what());
    } catch (...) {
        Log::Errorf("{} of a component on \"{}\" failed", what, c.Name());
    }
}
}  // namespace

struct PhysicsWorld : b2ContactListener, b2DestructionListener {
    b2World world{b2Vec2(kDefaultGravity.x, kDefaultGravity.y)};
    b2Body* ground = nullptr;  // the fixed end of joints without a connected body
    // Attached colliders, entered by Attach and taken out by Detach; SyncIn walks the list to find
    // changed scales.
    std::vector<Collider2D*> colliders;
    // Enabled joints still waiting for a body. Step retries them, and OnDisable must take a joint
    // out, or Step would call into a dead component.
    std::vector<Joint2D*> pendingJoints;
    // Callbacks only append to contacts. Box2D locks the world during a step and refuses to create
    // or destroy bodies then, so handlers have to run later, from Deliver.
    std::vector<ContactRecord> contacts, delivering;

    // The run state's reset comes after the engine's teardown, when every component has taken
    // its bodies and joints out of the world; what is left is the defaults.
    void Reset() {
        world.SetGravity(b2Vec2(kDefaultGravity.x, kDefaultGravity.y));
        contacts.clear();
        delivering.clear();
        pendingJoints.clear();
        colliders.clear();
    }

    PhysicsWorld() {
        world.SetContactListener(this);
        world.SetDestructionListener(this);
        b2BodyDef def;
        def.type = b2_staticBody;
        // The ground gets no user data, which makes both sync passes skip it. It stays at the
        // origin unrotated, so its local points equal world points.
        ground = world.CreateBody(&def);
    }

    // Box2D also reports an end when a touching fixture is destroyed or its body is disabled or
    // destroyed, so records can arrive outside a step, for instance from Detach.
    void Record(b2Contact* c, bool begin) {
        auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        if (!a || !b || a == b) return;
        // One sensor is enough to make the pair a trigger contact. The flag is read from the
        // fixtures, not from m_IsTrigger, so when SetIsTrigger rebuilds the shapes, the exit still
        // has the same kind as the enter before it.
        contacts.push_back(ContactRecord{a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), begin});
    }
    void BeginContact(b2Contact* c) override { Record(c, true); }
    void EndContact(b2Contact* c) override { Record(c, false); }

    // Box2D calls this only for joints that die along with a body, not for an explicit
    // DestroyJoint. The pointer is already doomed, so it is cleared here, and a joint that is
    // still enabled is queued to be made again once its bodies are back.
    void SayGoodbye(b2Joint* j) override {
        auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer);
        if (!joint) return;
        joint->m_joint = nullptr;
        if (joint->IsActiveAndEnabled() && !joint->IsDestroying()) pendingJoints.push_back(joint);
    }
    void SayGoodbye(b2Fixture*) override {}

    // The pose always comes from the owner's transform, whatever def says. The sync record starts
    // with that same pose, so the next SyncIn sees no move. The record is owned by the body and
    // freed in DestroyBody, so bodies made here must be destroyed there.
    b2Body* CreateBody(const b2BodyDef& def, Component* owner) {
        b2BodyDef d = def;
        const Transform* t = owner->GetTransform();
        d.position = B2(t->Position().xy());
        d.angle = Rad(t->Rotation());
        auto* sync = new BodySync{owner, t->Position().xy(), t->Rotation()};
        d.userData.pointer = reinterpret_cast<uintptr_t>(sync);
        return world.CreateBody(&d);
    }
    void DestroyBody(b2Body* b) {
        delete SyncOf(b);
        world.DestroyBody(b);
    }

    // Runs before the step so that the solver works with current shapes and poses.
    void SyncIn() {
        for (Collider2D* c : colliders) {
            const Vec3 s = c->GetTransform()->LossyScale();
            if (s != c->m_builtScale) c->Rebuild();
        }
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            BodySync* s = SyncOf(b);
            if (!s) continue;
            const Transform* t = s->owner->GetTransform();
            const Vec2 p = t->Position().xy();
            const float a = t->Rotation();
            // Exact comparison is intended: the record holds what the transform returned last
            // time, so an untouched transform matches bit for bit and the body keeps its simulated
            // state.
            if (p == s->pos && a == s->angle) continue;
            b->SetTransform(B2(p), Rad(a));
            if (b->GetType() != b2_staticBody) b->SetAwake(true);
            s->pos = p;
            s->angle = a;
        }
    }

    void SyncOut() {
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            // Static, disabled and sleeping bodies are not moved by the step, so their transforms
            // need no write.
            if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
            BodySync* s = SyncOf(b);
            if (!s) continue;
            Transform* t = s->owner->GetTransform();
            const Vec2 p = V(b->GetPosition());
            const float a = Deg(b->GetAngle());
            if (p == s->pos && a == s->angle) continue;
            const Vec3 old = t->Position();
            // Physics knows only x and y; the old z is kept so that depth survives.
            t->SetPosition(Vec3{p.x, p.y, old.z});
            if (!b->IsFixedRotation()) t->SetRotation(a);
            // What the transform holds after the write, so rounding never reads as a move.
            s->pos = t->Position().xy();
            s->angle = t->Rotation();
        }
    }

    // Calls f on each active component of self's object that implements Target. A null self,
    // meaning a collider destroyed meanwhile, is skipped.
    template <class Target, class F>
    static void Notify(Collider2D* self, F f) {
        if (!self || !self->Owner()) return;
        const auto& comps = self->Owner()->Components();
        const std::size_t n = comps.size();
        // A handler may add or remove components. The count taken at the start leaves out those
        // added during the loop, and the second test stops the index from running past a list that
        // has shrunk.
        for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
            Component* c = comps[i].get();
            auto* t = dynamic_cast<Target*>(c);
            if (!t || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            // Caught per component, so one failing handler does not keep the others from being
            // notified.
            try {
                f(*t);
            } catch (...) {
                LogFailure(*c, "A contact notification");
            }
        }
    }

    void Deliver() {
        // After the swap, contacts that handlers cause, say by disabling a collider, go into the
        // other vector and wait for the next phase, so the loop's range is not changed under it.
        // Swapping also lets both vectors keep their capacity.
        delivering.swap(contacts);
        for (const ContactRecord& r : delivering) {
            Collider2D* a = r.a.Get();
            Collider2D* b = r.b.Get();
            // Both objects are told, each seeing itself as self and the opposite collider as
            // other.
            for (int side = 0; side < 2; ++side) {
                Collider2D* self = side == 0 ? a : b;
                Collider2D* other = side == 0 ? b : a;
                if (r.trigger) {
                    Notify<Trigger2DTarget>(self, [&](Trigger2DTarget& t) {
                        if (r.begin)
                            t.OnTriggerEnter2D(other);
                        else
                            t.OnTriggerExit2D(other);
                    });
                } else {
                    const Collision2D col{self, other};
                    Notify<Collision2DTarget>(self, [&](Collision2DTarget& t) {
                        if (r.begin)
                            t.OnCollisionEnter2D(col);
                        else
                            t.OnCollisionExit2D(col);
                    });
                }
            }
        }
        delivering.clear();
    }
};

namespace {
PhysicsWorld& W() { return RunState::Get().State<PhysicsWorld>(); }
}  // namespace

// ---------------------------------------------------------------- Physics2D

Vec2 Physics2D::Gravity() { return V(W().world.GetGravity()); }
void Physics2D::SetGravity(Vec2 g) { W().world.SetGravity(B2(g)); }

int Physics2D::OverlapPoint(Vec2 point, std::vector<Collider2D*>& out, int max) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*>* out;
        std::size_t first;
        int max;
        int count = 0;
        // Box2D reports fixtures whose bounding boxes touch the query box; TestPoint then decides
        // by the true shape. Returning true continues the query, false ends it.
        bool ReportFixture(b2Fixture* f) override {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (!c || !c->RaycastTarget() || !f->GetBody()->IsEnabled() || !f->TestPoint(p)) return true;
            // Searches only from first on, so entries the caller already had in out neither
            // suppress a hit nor count towards max.
            if (std::find(out->begin() + std::ptrdiff_t(first), out->end(), c) != out->end()) return true;
            out->push_back(c);
            ++count;
            // With max 2, the first hit gives 1 < 2 and goes on, the second gives 2 < 2 and stops.
            // A max of 0 or less never stops.
            return max <= 0 || count < max;
        }
    } q;
    q.p = B2(point);
    q.out = &out;
    q.first = out.size();
    q.max = max;
    b2AABB box;
    // A tiny box around the point is enough to collect candidates, since the exact test follows.
    box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
    W().world.QueryAABB(&q, box);
    return q.count;
}

void Physics2D::Step(float dt) {
    PhysicsWorld& w = W();
    // The index moves on only when a joint stays in the list, because erasing shifts the next one
    // into the current place.
    for (std::size_t i = 0; i < w.pendingJoints.size();) {
        if (w.pendingJoints[i]->TryMake())
            w.pendingJoints.erase(w.pendingJoints.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    w.SyncIn();
    if (dt > 0) {
        // 8 velocity and 3 position iterations: more make stacks and joints stiffer and cost more
        // time.
        w.world.Step(dt, 8, 3);
        w.SyncOut();
    }
    // Runs even when dt is 0, since detaching or disabling something during a paused frame can
    // have queued exits.
    w.Deliver();
}

void Physics2D::Install() {
    // Keeps the handle of the installed hook so that a repeated Install replaces it instead of
    // stepping the world twice a frame.
    static int s_hook = 0;
    Engine::Get().RemovePhaseHook(s_hook);
    s_hook = Engine::Get().AddPhaseHook(Phase::Physics, [] { Step(Time::DeltaTime()); });
}

void Physics2D::Reset() { W().Reset(); }

// ---------------------------------------------------------------- Rigidbody2D

namespace {
b2BodyType B2Type(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

void Rigidbody2D::OnEnable() {
    std::vector<Collider2D*> colliders = Owner()->GetComponents<Collider2D>();
    // The colliders leave their own static bodies first; Attach then finds m_body set and puts
    // their shapes on the new body.
    for (Collider2D* c : colliders) c->Detach();
    b2BodyDef def;
    def.type = B2Type(m_BodyType);
    def.enabled = m_Simulated;
    m_body = W().CreateBody(def, this);
    Configure();
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && !c->IsDestroying()) c->Attach();
}

void Rigidbody2D::OnDisable() {
    if (!m_body) return;
    std::vector<Collider2D*> colliders = Owner()->GetComponents<Collider2D>();
    for (Collider2D* c : colliders)
        if (c->m_body == m_body) c->Detach();
    W().DestroyBody(m_body);
    // Must be cleared before the colliders attach again: Attach tests this pointer, and with null
    // it gives each collider a static body of its own, so the object stays solid without its rigid
    // body.
    m_body = nullptr;
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && !c->IsDestroying()) c->Attach();
}

// Pushes every setting to the body at once; without a body the fields simply wait for OnEnable,
// which calls this. Waking at the end lets a sleeping body react, for example to a new gravity
// scale.
void Rigidbody2D::Configure() {
    if (!m_body) return;
    m_body->SetType(B2Type(m_BodyType));
    m_body->SetEnabled(m_Simulated);
    m_body->SetGravityScale(m_GravityScale);
    m_body->SetFixedRotation(m_FreezeRotation);
    m_body->SetLinearDamping(m_LinearDrag);
    m_body->SetAngularDamping(m_AngularDrag);
    m_body->SetAwake(true);
}

void Rigidbody2D::SetBodyType(BodyType t) {
    m_BodyType = t;
    Configure();
}
void Rigidbody2D::SetSimulated(bool v) {
    m_Simulated = v;
    Configure();
}
void Rigidbody2D::SetGravityScale(float g) {
    m_GravityScale = g;
    Configure();
}
void Rigidbody2D::SetFreezeRotation(bool v) {
    m_FreezeRotation = v;
    Configure();
}
// Velocities live only in the Box2D body: without one they read as zero and writes are dropped,
// and disabling the component loses them.
Vec2 Rigidbody2D::Velocity() const { return m_body ? V(m_body->GetLinearVelocity()) : Vec2{}; }
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (m_body) m_body->SetLinearVelocity(B2(v));
}
float Rigidbody2D::AngularVelocity() const { return m_body ? Deg(m_body->GetAngularVelocity()) : 0.f; }
void Rigidbody2D::SetAngularVelocity(float d) {
    if (m_body) m_body->SetAngularVelocity(Rad(d));
}
void Rigidbody2D::AddForce(Vec2 f) {
    // Box2D adds up forces and clears them after a step, so a lasting push needs a call every
    // frame. The true wakes a sleeping body.
    if (m_body) m_body->ApplyForceToCenter(B2(f), true);
}
Vec2 Rigidbody2D::Position() const { return m_body ? V(m_body->GetPosition()) : GetTransform()->Position().xy(); }

void Rigidbody2D::RegisterType(TypeRegistry& r) {
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Field("m_BodyType", &Rigidbody2D::m_BodyType)
        .Field("m_Simulated", &Rigidbody2D::m_Simulated)
        .Field("m_GravityScale", &Rigidbody2D::m_GravityScale)
        .Field("m_FreezeRotation", &Rigidbody2D::m_FreezeRotation)
        .Field("m_LinearDrag", &Rigidbody2D::m_LinearDrag,
               [](float v, std::string& e) { return v >= 0 || (e = "must not be negative", false); })
        .Field("m_AngularDrag", &Rigidbody2D::m_AngularDrag,
               [](float v, std::string& e) { return v >= 0 || (e = "must not be negative", false); })
        .Method("SetSimulated", &Rigidbody2D::SetSimulated);
}

// ---------------------------------------------------------------- Collider2D

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (!m_body || m_ownsBody) return nullptr;
    BodySync* s = SyncOf(m_body);
    return s ? dynamic_cast<Rigidbody2D*>(s->owner) : nullptr;
}

// Detaching first makes a repeated call harmless. If the rigid body has not been enabled yet, the
// collider starts on a static body of its own, and Rigidbody2D::OnEnable moves it over later.
void Collider2D::Attach() {
    Detach();
    PhysicsWorld& w = W();
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (rb && rb->m_body && rb->IsActiveAndEnabled()) {
        m_body = rb->m_body;
        m_ownsBody = false;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        m_body = w.CreateBody(def, this);
        m_ownsBody = true;
    }
    m_builtScale = GetTransform()->LossyScale();
    BuildShapes(*m_body, m_builtScale.xy(), m_IsTrigger);
    m_attached = true;
    w.colliders.push_back(this);
}

// A body of its own takes its fixtures with it. On a shared body only this collider's fixtures may
// go, since other colliders of the object have theirs there too.
void Collider2D::Detach() {
    if (!m_attached) return;
    PhysicsWorld& w = W();
    if (m_ownsBody) {
        w.DestroyBody(m_body);
    } else {
        for (b2Fixture* f = m_body->GetFixtureList(); f;) {
            // Fetched first, because DestroyFixture frees f.
            b2Fixture* next = f->GetNext();
            if (reinterpret_cast<Collider2D*>(f->GetUserData().pointer) == this) m_body->DestroyFixture(f);
            f = next;
        }
    }
    m_body = nullptr;
    m_ownsBody = false;
    m_attached = false;
    std::erase(w.colliders, this);
}

// Swaps the fixtures but keeps the body, so velocity and joints survive. It must not touch the
// world's collider list, which SyncIn is walking when it calls this. Nothing is done while
// detached, as Attach builds from the current fields anyway.
void Collider2D::Rebuild() {
    if (!m_attached) return;
    for (b2Fixture* f = m_body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (reinterpret_cast<Collider2D*>(f->GetUserData().pointer) == this) m_body->DestroyFixture(f);
        f = next;
    }
    m_builtScale = GetTransform()->LossyScale();
    BuildShapes(*m_body, m_builtScale.xy(), m_IsTrigger);
}

void Collider2D::SetIsTrigger(bool v) {
    m_IsTrigger = v;
    Rebuild();
}
void Collider2D::SetOffset(Vec2 v) {
    m_Offset = v;
    Rebuild();
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    if (!m_body) return false;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
        if (reinterpret_cast<const Collider2D*>(f->GetUserData().pointer) == this && f->TestPoint(B2(world))) return true;
    return false;
}

namespace {
void AddFixture(b2Body& body, const b2Shape& shape, bool trigger, Collider2D* owner) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = trigger;
    // With density 1 the mass equals the area: a 2 by 3 box weighs 6.
    def.density = 1;
    def.friction = 0.4f;
    // Stored as a Collider2D pointer, the type every reader casts back to; storing a derived
    // type's address instead would not be sure to match.
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    // Box2D clones the shape, so callers may pass a local variable.
    body.CreateFixture(&def);
}
bool Positive(Vec2 v, std::string& e) { return (v.x > 0 && v.y > 0) || (e = "both sides must be greater than 0", false); }
}  // namespace

void Collider2D::RegisterType(TypeRegistry& r) {
    r.Register<Collider2D>("Collider2D")
        .Field("m_IsTrigger", &Collider2D::m_IsTrigger)
        .Field("m_Offset", &Collider2D::m_Offset)
        .Field("m_RaycastTarget", &Collider2D::m_RaycastTarget);
}

void BoxCollider2D::SetSize(Vec2 s) {
    std::string e;
    if (!Positive(s, e)) {
        Log::Errorf("BoxCollider2D on \"{}\": size {}x{} refused: {}", Name(), s.x, s.y, e);
        return;
    }
    m_Size = s;
    Rebuild();
}

void BoxCollider2D::BuildShapes(b2Body& body, Vec2 scale, bool trigger) {
    // A negative scale mirrors: the size uses its absolute value while the offset keeps the sign.
    // Size 2x1 and offset (1, 0) at scale (-3, 1) give half sides 3 and 0.5, centred at x = -3.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    b2PolygonShape box;
    // SetAsBox takes half sides. The floor keeps a zero scale from producing a degenerate polygon.
    box.SetAsBox(std::max(1e-3f, m_Size.x * sx / 2), std::max(1e-3f, m_Size.y * sy / 2), b2Vec2(Offset().x * scale.x, Offset().y * scale.y),
                 0);
    AddFixture(body, box, trigger, this);
}

void BoxCollider2D::RegisterType(TypeRegistry& r) {
    r.Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("m_Size", &BoxCollider2D::m_Size, &Positive);
}

void CircleCollider2D::SetRadius(float radius) {
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0)) {
        Log::Errorf("CircleCollider2D on \"{}\": radius {} refused: it must be greater than 0", Name(), radius);
        return;
    }
    m_Radius = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(b2Body& body, Vec2 scale, bool trigger) {
    b2CircleShape circle;
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, 3) gives
    // 1.5.
    circle.m_radius = std::max(1e-3f, m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    circle.m_p = b2Vec2(Offset().x * scale.x, Offset().y * scale.y);
    AddFixture(body, circle, trigger, this);
}

void CircleCollider2D::RegisterType(TypeRegistry& r) {
    r.Register<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("m_Radius", &CircleCollider2D::m_Radius,
               [](float v, std::string& e) { return v > 0 || (e = "must be greater than 0", false); });
}

// Serves both SetPoints and the registered m_Points field, so both apply the same rule.
bool PolygonCollider2D::CheckPoints(const std::vector<Vec2>& points, std::string& e) {
    if (points.size() < 3 || points.size() > std::size_t(b2_maxPolygonVertices)) {
        e = "a polygon has 3 to " + std::to_string(b2_maxPolygonVertices) + " points, not " + std::to_string(points.size());
        return false;
    }
    // Twice the area of the outline: a polygon that encloses (almost) nothing cannot be built.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        // Each edge adds the cross product of its ends. The default unit square adds 0.5 four
        // times, 2 in all, twice its area. Clockwise order gives a negative sum, hence the
        // absolute value below.
        area += a.x * b.y - a.y * b.x;
    }
    if (std::fabs(area) < 1e-4f) {
        e = "the points enclose no area";
        return false;
    }
    return true;
}

bool PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    std::string e;
    if (!CheckPoints(points, e)) {
        Log::Errorf("PolygonCollider2D on \"{}\": points refused: {}", Name(), e);
        return false;
    }
    // Stored only after the check, so refused points leave the old outline in place.
    m_Points = std::move(points);
    Rebuild();
    return true;
}

void PolygonCollider2D::BuildShapes(b2Body& body, Vec2 scale, bool trigger) {
    b2Vec2 v[b2_maxPolygonVertices];
    const int n = std::min<int>(int(m_Points.size()), b2_maxPolygonVertices);
    // The offset is added before scaling, so it scales and mirrors with the points. The order of
    // the points may flip under a mirror, which is harmless because Set computes the hull itself.
    for (int i = 0; i < n; ++i) v[i] = b2Vec2((m_Points[std::size_t(i)].x + Offset().x) * scale.x, (m_Points[std::size_t(i)].y + Offset().y) * scale.y);
    float area = 0;
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    b2PolygonShape poly;
    // Box2D turns a hull that collapses (a zero scale, points closer than its welding
    // distance) into a unit box; a tiny box at the centre keeps the object as good as
    // unhittable instead.
    if (n >= 3 && std::fabs(area) > 8 * b2_linearSlop * b2_linearSlop)
        poly.Set(v, n);
    else
        poly.SetAsBox(1e-3f, 1e-3f, b2Vec2(Offset().x * scale.x, Offset().y * scale.y), 0);
    AddFixture(body, poly, trigger, this);
}

void PolygonCollider2D::RegisterType(TypeRegistry& r) {
    r.Register<PolygonCollider2D>("PolygonCollider2D")
        .Base<Collider2D>()
        .Field("m_Points", &PolygonCollider2D::m_Points, &PolygonCollider2D::CheckPoints);
}

// ---------------------------------------------------------------- joints

void Joint2D::OnEnable() {
    if (!TryMake()) W().pendingJoints.push_back(this);
}

void Joint2D::OnDisable() {
    Unmake();
    std::erase(W().pendingJoints, this);
}

// Returns false while a body it needs is absent, which tells callers to keep the joint pending;
// true if the joint exists already or has just been made.
bool Joint2D::TryMake() {
    if (m_joint) return true;
    Rigidbody2D* self = GetComponent<Rigidbody2D>();
    if (!self || !self->m_body) return false;
    b2Body* other = W().ground;
    Vec2 worldB = m_ConnectedAnchor;
    // No id means the joint is tied to the world. An id whose body cannot be used yet must wait
    // instead, or the joint would be pinned to the ground by mistake.
    if (m_ConnectedBody.Id().Valid()) {
        Rigidbody2D* rb = m_ConnectedBody.Get();
        if (!rb || !rb->m_body || rb == self) return false;
        other = rb->m_body;
        worldB = V(other->GetWorldPoint(B2(m_ConnectedAnchor)));
    }
    const Vec2 worldA = V(self->m_body->GetWorldPoint(B2(m_Anchor)));
    m_joint = Make(*self->m_body, *other, worldA, worldB);
    // Lets SayGoodbye find this component when Box2D destroys the joint together with a body.
    if (m_joint) m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    return m_joint != nullptr;
}

void Joint2D::Unmake() {
    if (!m_joint) return;
    W().world.DestroyJoint(m_joint);
    // An explicit DestroyJoint does not call SayGoodbye, so the pointer has to be cleared here.
    m_joint = nullptr;
}

// A Box2D joint cannot change its bodies, so the old one is destroyed and another made. While
// disabled only the reference is stored, for OnEnable to use.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    m_ConnectedBody = body;
    if (!IsActiveAndEnabled()) return;
    Unmake();
    // Removed before it may be pushed again, so that the joint is listed at most once.
    std::erase(W().pendingJoints, this);
    if (!TryMake()) W().pendingJoints.push_back(this);
}
void Joint2D::SetAnchor(Vec2 a) {
    m_Anchor = a;
    SetConnectedBody(m_ConnectedBody.Get());
}
void Joint2D::SetConnectedAnchor(Vec2 a) {
    m_ConnectedAnchor = a;
    SetConnectedBody(m_ConnectedBody.Get());
}

void Joint2D::RegisterType(TypeRegistry& r) {
    r.Register<Joint2D>("Joint2D")
        .Field("m_ConnectedBody", &Joint2D::m_ConnectedBody)
        .Field("m_Anchor", &Joint2D::m_Anchor)
        .Field("m_ConnectedAnchor", &Joint2D::m_ConnectedAnchor);
}

b2Joint* DistanceJoint2D::Make(b2Body& a, b2Body& b, Vec2 wa, Vec2 wb) {
    b2DistanceJointDef def;
    def.Initialize(&a, &b, B2(wa), B2(wb));
    // Initialize has measured the gap: anchors at (0, 0) and (3, 4) give 5. A positive m_Distance,
    // say 2, replaces it, and the solver then pulls the anchors together.
    if (m_Distance > 0) def.length = m_Distance;
    // Equal limits leave no slack, which makes the joint a rigid rod.
    def.minLength = def.maxLength = def.length;
    return W().world.CreateJoint(&def);
}

void DistanceJoint2D::RegisterType(TypeRegistry& r) {
    r.Register<DistanceJoint2D>("DistanceJoint2D").Base<Joint2D>().Field("m_Distance", &DistanceJoint2D::m_Distance);
}

b2Joint* HingeJoint2D::Make(b2Body& a, b2Body& b, Vec2 wa, Vec2 wb) {
    b2RevoluteJointDef def;
    def.bodyA = &a;
    def.bodyB = &b;
    // Each anchor is converted on its own body, so the two need not coincide at the start; the
    // solver draws them together.
    def.localAnchorA = a.GetLocalPoint(B2(wa));
    def.localAnchorB = b.GetLocalPoint(B2(wb));
    // Takes the current relative rotation as zero: bodies at 30 and 75 degrees start with a joint
    // angle of 0, not 45.
    def.referenceAngle = b.GetAngle() - a.GetAngle();
    return W().world.CreateJoint(&def);
}

void HingeJoint2D::RegisterType(TypeRegistry& r) { r.Register<HingeJoint2D>("HingeJoint2D").Base<Joint2D>(); }

// Collider2D and Joint2D come before the types that name them as Base, so the base entry exists by
// then.
void Physics2D::RegisterTypes(TypeRegistry& r) {
    Rigidbody2D::RegisterType(r);
    Collider2D::RegisterType(r);
    BoxCollider2D::RegisterType(r);
    CircleCollider2D::RegisterType(r);
    PolygonCollider2D::RegisterType(r);
    Joint2D::RegisterType(r);
    DistanceJoint2D::RegisterType(r);
    HingeJoint2D::RegisterType(r);
}

}  // namespace rt
