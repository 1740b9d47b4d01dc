/*
 * Drives the small timed and pointer-driven mechanics of levels 12 to 18, each a component that
 * ends its part by switching a state machine. Where a component keeps m_ready, its first frame
 * checks the references once and the later calls do nothing unless that check passed. Motion is
 * scaled by the frame time, and flags such as run, isStart and isStop mark the phase a component
 * is in. The spawner and the digit reveal are routines that wait between steps instead of counting
 * time in OnUpdate.
 */
#include "game/levels/Level12To18.h"

#include "game/levels/ScriptRules.h"
#include "runtime/content/Content.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/ui/PointerBindings.h"

// ---- Run_Level12

namespace {
// Braking starts 20.14 units before the end, so the road has room to lose its speed before EndX
// stops it.
constexpr float BrakeX = -170.f;
constexpr float EndX = -190.14f;
constexpr rt::Vec3 EndPosition{EndX, 2.91f, 0};
}  // namespace

void Run_Level12::OnFirstFrame() { m_ready = levels::NeedMachine(*this, "Run_Level12", men.Get(), "\"men\""); }

void Run_Level12::OnUpdate() {
    if (!m_ready) return;
    rt::Transform* t = GetTransform();
    const float dt = rt::Time::DeltaTime();
    // Moving comes before x is read, so braking and arrival are judged on this frame's position.
    if (run) levels::MoveOwn(*t, {-speed * dt, 0});
    // While add is false the road can still move, but it neither brakes nor arrives.
    if (!add) return;
    const float x = t->LocalPosition().x;
    // Easing towards 1 instead of 0 keeps the road moving until it reaches EndX. At speed 20 and a
    // frame of 0.02 s the step is 19 * 0.02, which leaves 19.62.
    if (x <= BrakeX && deca) speed = levels::Lerp(speed, 1, dt);
    if (x <= EndX) {
        run = false;
        speed = 1;
        // Writing the exact end position removes the overshoot of the last step, which at speed 20
        // and 0.02 s can be 0.4 units.
        t->SetLocalPosition(EndPosition);
        levels::SwitchMachine(*this, "Run_Level12", men.Get(), "S 2");
        // Clearing add makes the arrival happen once; otherwise the door's machine would be
        // switched again on each frame past EndX.
        add = false;
    }
}

// The strings are the names by which members are looked up, so renaming a C++ member must leave
// them as they are.
void Run_Level12::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Run_Level12>("Run_Level12")
        .Field("run", &Run_Level12::run)
        .Field("speed", &Run_Level12::speed)
        .Field("add", &Run_Level12::add)
        .Field("deca", &Run_Level12::deca)
        .Field("men", &Run_Level12::men)
        .Method("star", &Run_Level12::star);
}

// ---- Pos_Level13

namespace {
constexpr float GripFrom = 1.68133f, GripTo = 2.44666f;

// Gives null both for a missing child and for a child without the collider. It is looked up anew
// each frame, so no pointer is kept that could outlive the collider.
rt::BoxCollider2D* GripCollider(const rt::Transform& t) {
    return t.ChildCount() > 0 ? t.GetChild(0)->Owner()->GetComponent<rt::BoxCollider2D>() : nullptr;
}
}  // namespace

void Pos_Level13::OnFirstFrame() {
    m_ready = false;
    if (!GripCollider(*GetTransform()))
        levels::ReportMissing(*this, "Pos_Level13", "its first child has no box collider to switch");
    else if (!cai.Get() || !hun.Get())
        levels::ReportMissing(*this, "Pos_Level13", "\"cai\" or \"hun\" is not set");
    else
        m_ready = true;
}

void Pos_Level13::OnUpdate() {
    if (!m_ready) return;
    rt::BoxCollider2D* grip = GripCollider(*GetTransform());
    if (!grip) return;
    // The window is in world x, with both ends included: at 2.0 the collider is on, at 2.5 it is
    // off.
    const float x = GetTransform()->Position().x;
    grip->SetEnabled(x >= GripFrom && x <= GripTo);
}

// Uses the claw's local x, unlike the world x in OnUpdate(). The numbers are written as local
// positions of the two objects, so they line up with the claw only if the parents share its frame.
// At x = 2 the prize goes to 1.538 and the closed claw to 2.
void Pos_Level13::the() {
    if (!m_ready) return;
    const float x = GetTransform()->LocalPosition().x;
    cai->GetTransform()->SetLocalPosition({x - 0.462f, 0.06f, 0});
    hun->GetTransform()->SetLocalPosition({x, -0.195f, 0});
}

void Pos_Level13::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Pos_Level13>("Pos_Level13")
        .Field("cai", &Pos_Level13::cai)
        .Field("hun", &Pos_Level13::hun)
        .Method("the", &Pos_Level13::the);
}

// ---- Yy_Level15

namespace {
constexpr float MeetDistance = 1.7f;
constexpr float ApproachSpeed = 1.5f;
constexpr float LeaveSpeed = 2.f;
}  // namespace

void Yy_Level15::OnFirstFrame() {
    // The second check runs only if the first passes, so a missing machine on yu is reported
    // alone.
    m_ready = levels::NeedMachine(*this, "Yy_Level15", yu.Get(), "\"yu\"") && levels::NeedMachine(*this, "Yy_Level15", Owner(), "its own object");
}

void Yy_Level15::OnUpdate() {
    rt::SceneObject* other = yu.Get();
    // The reference is read again each frame because yu can disappear after the first frame's
    // check.
    if (!m_ready || !other) return;
    rt::Transform* self = GetTransform();
    rt::Transform* them = other->GetTransform();
    const float dt = rt::Time::DeltaTime();
    if (isStart) {
        // The distance is signed, so this object has to start to the right of yu. With yu at 0 it
        // approaches from 3 until its x drops below 1.7; if it starts nearer or on the left, the
        // approach ends at once.
        if (self->Position().x - them->Position().x >= MeetDistance)
            levels::MoveOwn(*self, {-ApproachSpeed * dt, 0});
        else
            isStart = false;
        // The frame that ends the approach also returns here, so the machines are switched and the
        // swim away begins one frame later.
        return;
    }
    // A true isStop means the two machine switches are still due; clearing it limits them to the
    // first frame of leaving.
    if (isStop) {
        levels::SwitchMachine(*this, "Yy_Level15", other, "S 10");
        levels::SwitchMachine(*this, "Yy_Level15", Owner(), "S 3");
        isStop = false;
    }
    self->SetLocalScale({-1, 1, 1});
    them->SetLocalScale({1, 1, 1});
    levels::MoveOwn(*self, {LeaveSpeed * dt, 0});
    levels::MoveOwn(*them, {LeaveSpeed * dt, 0});
}

void Yy_Level15::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Yy_Level15>("Yy_Level15")
        .Field("yu", &Yy_Level15::yu)
        .Field("isStart", &Yy_Level15::isStart)
        .Field("isStop", &Yy_Level15::isStop);
}

// ---- Trans_Level15

namespace {
constexpr float FallSpeed = 2.f;
constexpr float SinkSpeed = 0.2f;
}  // namespace

void Trans_Level15::OnFirstFrame() {
    m_ready = false;
    if (!pos.Get())
        levels::ReportMissing(*this, "Trans_Level15", "no object \"pos\" to follow");
    else
        m_ready = levels::NeedMachine(*this, "Trans_Level15", Owner(), "its own object");
}

void Trans_Level15::OnUpdate() {
    if (!m_ready) return;
    rt::Transform* t = GetTransform();
    // Only x and y follow the hand, while the bread keeps its own z. If the hand is gone the bread
    // stays where it is until stop() is called.
    if (isStart) {
        if (rt::SceneObject* hand = pos.Get()) {
            const rt::Vec3 p = hand->GetTransform()->Position();
            t->SetPosition({p.x, p.y, t->Position().z});
        }
        return;
    }
    const float dt = rt::Time::DeltaTime();
    // The height is tested before the move, so the last falling step may end below the line: from
    // -1.69 a frame of 0.02 s leads to about -1.73, and sinking starts on the next frame.
    if (t->Position().y > WaterLine) {
        levels::MoveOwn(*t, {0, -FallSpeed * dt});
    } else {
        levels::SwitchMachine(*this, "Trans_Level15", Owner(), "S 3");
        levels::MoveOwn(*t, {0, -SinkSpeed * dt});
    }
}

void Trans_Level15::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Trans_Level15>("Trans_Level15")
        .Field("pos", &Trans_Level15::pos)
        .Field("isStart", &Trans_Level15::isStart)
        .Method("stop", &Trans_Level15::stop);
}

// ---- Sapwn_Level17

namespace {
// StopCon() finds the running loop by this name, so starting and stopping must use the same one.
constexpr const char* SpawnRoutine = "Sapwn_Level17.Spawn";
}

void Sapwn_Level17::OnFirstFrame() {
    if (!f) levels::ReportMissing(*this, "Sapwn_Level17", "no template \"f\" to spawn");
}

void Sapwn_Level17::StartCon() {
    if (!f) return;
    StartRoutine(Spawn(), SpawnRoutine);
}

void Sapwn_Level17::StopCon() { StopRoutines(SpawnRoutine); }

// The wait comes first, so the first copy appears 0.8 s after StartCon(), and a StopCon() before
// that leaves none. The loop has no end of its own; f is tested after each wait because it is a
// public field that can be cleared meanwhile.
rt::Routine Sapwn_Level17::Spawn() {
    for (;;) {
        co_await rt::WaitSeconds{Interval};
        if (f) rt::Content::Instantiate(f->Path(), GetTransform());
    }
}

void Sapwn_Level17::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Sapwn_Level17>("Sapwn_Level17")
        .Field("f", &Sapwn_Level17::f)
        .Method("StartCon", &Sapwn_Level17::StartCon)
        .Method("StopCon", &Sapwn_Level17::StopCon);
}

// ---- OcClick_Level17

void OcClick_Level17::OnFirstFrame() { m_ready = levels::NeedMachine(*this, "OcClick_Level17", Owner(), "its own object"); }

void OcClick_Level17::Down() {
    if (!m_ready) return;
    if (const auto p = levels::CurrentPointerPosition())
        downPos = *p;
    else
        rt::Log::Warningf("OcClick_Level17 on \"{}\": no pointer to read at the press", Name());
}

void OcClick_Level17::Up() {
    if (!m_ready) return;
    const auto p = levels::CurrentPointerPosition();
    if (!p) {
        rt::Log::Warningf("OcClick_Level17 on \"{}\": no pointer to read at the release", Name());
        return;
    }
    upPos = *p;
    // Only signed horizontal travel counts: from 100 to 145 is a swipe, from 100 to 144 is not,
    // and a move to the left gives a negative value. A release that falls short leaves everything
    // in place for another try.
    if (upPos.x - downPos.x < SwipePixels) return;
    levels::SwitchMachine(*this, "OcClick_Level17", Owner(), "S 3");
    // Once is enough: without them the object takes no more presses.
    rt::Destroy(GetComponent<rt::PointerBindings>());
    rt::Destroy(GetComponent<rt::PolygonCollider2D>());
}

void OcClick_Level17::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<OcClick_Level17>("OcClick_Level17")
        .Field("downPos", &OcClick_Level17::downPos)
        .Field("upPos", &OcClick_Level17::upPos)
        .Method("Down", &OcClick_Level17::Down)
        .Method("Up", &OcClick_Level17::Up);
}

// ---- Shuzi_Level18

void Shuzi_Level18::OnFirstFrame() { levels::NeedMachine(*this, "Shuzi_Level18", Owner(), "its own object"); }

void Shuzi_Level18::StartCon() {
    // Without its machine there is nothing to tell at the end (reported on the first frame).
    if (!GetComponent<rt::Fsm>()) return;
    StartRoutine(Reveal(), "Shuzi_Level18.Reveal");
}

// The child count is read again after each wait, because children may be removed while the routine
// sleeps. Four children appear at about 0.1, 0.2, 0.3 and 0.4 s, and the machine switches at about
// 1.9 s. Without children only the 1.5 s hold remains.
rt::Routine Shuzi_Level18::Reveal() {
    for (int i = 0; i < GetTransform()->ChildCount(); ++i) {
        co_await rt::WaitSeconds{Step};
        if (i < GetTransform()->ChildCount()) GetTransform()->GetChild(i)->Owner()->SetActive(true);
    }
    co_await rt::WaitSeconds{Hold};
    levels::SwitchMachine(*this, "Shuzi_Level18", Owner(), "S 4");
}

void Shuzi_Level18::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Shuzi_Level18>("Shuzi_Level18").Method("StartCon", &Shuzi_Level18::StartCon);
}
