/*
 * Flies 22 pieces to their targets in four index ranges, and moves a second list of transforms
 * back to the recorded starting places in a fifth phase. The first frame checks the lists and
 * records those places; after that each update runs every phase whose flag is set, so phases may
 * overlap. The stored flags and the language frame don't depend on that check and work even when
 * the pieces are incomplete.
 */
#include "game/levels/SPGo.h"

#include "game/flow/BVHelpUtils.h"
#include "game/levels/ScriptRules.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using levels::MoveTowards;

// The signed shortest turn from a to b, in degrees.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign, so the result lies between -360 and 360 and one correction is enough:
    // from 350 to 10 gives -340, then 20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The spherical blend of two turns about the view axis; exactly the target within a degree.
float TurnTowards(float from, float to, float t) {
    const float d = DeltaAngle(from, to);
    // Covers a share of the remaining turn, so it slows as it nears the target: 40 towards 0 with
    // t = 0.01 gives 39.6. Without the snap below it would creep on without arriving.
    const float next = from + d * std::clamp(t, 0.f, 1.f);
    return std::fabs(DeltaAngle(next, to)) <= 1.f ? to : next;
}

bool AllSet(const std::vector<rt::Ref<rt::Transform>>& list) {
    return list.size() == static_cast<std::size_t>(SPGo::PieceCount) &&
           std::all_of(list.begin(), list.end(), [](const rt::Ref<rt::Transform>& t) { return t.Get() != nullptr; });
}

}  // namespace

// The other methods index the lists and children and dereference them without tests of their own,
// so all of this must hold before a phase runs.
bool SPGo::Ready() const {
    return AllSet(Pos) && AllSet(Pos1) && AllSet(Sp) && GetTransform()->ChildCount() >= PieceCount;
}

void SPGo::OnFirstFrame() {
    m_ready = Ready();
    if (!m_ready) {
        rt::Log::Error("SPGo on \"" + Name() + "\": needs 22 pieces (children) and 22 transforms each in Pos, Pos1 and Sp; the picture does nothing");
        return;
    }
    for (int i = 0; i < PieceCount; ++i) {
        rt::Transform* piece = GetTransform()->GetChild(i);
        // Has to happen before any phase moves a piece, or TakeApart() would return to a place
        // along the way.
        Pos1[i].Get()->SetPosition(piece->Position());
        Pos1[i].Get()->SetRotation(piece->Rotation());
    }
    // Both flags are created together, and only when "cf" is absent, so values from an earlier run
    // survive.
    if (!rt::Prefs::HasKey("cf")) {
        rt::Prefs::SetInt("cf", 0);
        rt::Prefs::SetInt("co", 0);
    }
}

void SPGo::Assemble(int first, int last, float dt) {
    // Counts down with both ends included: 21 to 17 is five pieces.
    for (int i = first; i >= last; --i) {
        rt::Transform* piece = GetTransform()->GetChild(i);
        // A landed piece is inactive, so this also keeps it from landing again.
        if (!piece->Owner()->ActiveSelf()) continue;
        rt::Transform* target = Pos[i].Get();
        const rt::Vec3 to = target->Position();
        piece->SetPosition(MoveTowards(piece->Position(), to, 0.7f * dt));
        piece->SetRotation(TurnTowards(piece->Rotation(), 0, 0.5f * dt));
        // Only the distance decides the landing; a turn still unfinished doesn't matter, since the
        // piece is hidden and its target turns white in its place.
        if (rt::Vec3::Distance(piece->Position(), to) <= 0.05f) {
            piece->Owner()->SetActive(false);
            if (auto* r = target->Owner()->GetComponent<rt::SpriteRenderer>()) r->SetColor(rt::Color::White());
        }
    }
}

void SPGo::TakeApart(float dt) {
    for (int i = 0; i < PieceCount; ++i) {
        rt::Transform* sp = Sp[i].Get();
        rt::Transform* home = Pos1[i].Get();
        const rt::Vec3 to = home->Position();
        sp->SetPosition(MoveTowards(sp->Position(), to, 2 * dt));
        sp->SetRotation(TurnTowards(sp->Rotation(), home->Rotation(), 2 * dt));
        // Closes the last gap exactly. The turn goes on in later frames while the phase flag stays
        // set.
        if (rt::Vec3::Distance(sp->Position(), to) <= 0.05f) sp->SetPosition(to);
    }
}

// The four ranges cover indices 21 down to 0 without overlap, so no piece is moved twice in a
// frame by the assembling phases.
void SPGo::OnUpdate() {
    if (!m_ready) return;
    const float dt = rt::Time::DeltaTime();
    if (siStart1) Assemble(21, 17, dt);
    if (siStart2) Assemble(16, 11, dt);
    if (siStart3) Assemble(10, 5, dt);
    if (siStart4) Assemble(4, 0, dt);
    if (siStart5) TakeApart(dt);
}

// Runs after each flag is stored, so whichever of cf() and co() comes second makes the switch.
// With both already stored as 1, a further call switches `Father` again.
void SPGo::CheckBoth() {
    if (rt::Prefs::GetInt("cf") == 1 && rt::Prefs::GetInt("co") == 1) {
        if (rt::Fsm* f = Father.Get())
            BVHelpUtils::ChangeFSMState(f, "S 2");
        else
            rt::Log::Error("SPGo on \"" + Name() + "\": no machine Father to switch");
    }
}

void SPGo::cf() {
    rt::Prefs::SetInt("cf", 1);
    CheckBoth();
}

void SPGo::co() {
    rt::Prefs::SetInt("co", 1);
    CheckBoth();
}

const char* SPGo::FrameStateFor(const std::string& language) {
    if (language == "jp") return "S 6";
    if (language == "ko") return "S 7";
    if (language == "en") return "S 8";
    return "S 5";  // "zh-cn", "zh-hk" and anything else
}

void SPGo::Lange() {
    if (rt::Fsm* k = Kuang.Get())
        BVHelpUtils::ChangeFSMState(k, FrameStateFor(BVHelpUtils::SystemLanguage()));
    else
        rt::Log::Error("SPGo on \"" + Name() + "\": no machine Kuang to switch");
}

void SPGo::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<SPGo>("SPGo")
        .Field("Pos", &SPGo::Pos)
        .Field("Pos1", &SPGo::Pos1)
        .Field("Sp", &SPGo::Sp)
        .Field("Father", &SPGo::Father)
        .Field("Kuang", &SPGo::Kuang)
        .Field("siStart1", &SPGo::siStart1)
        .Field("siStart2", &SPGo::siStart2)
        .Field("siStart3", &SPGo::siStart3)
        .Field("siStart4", &SPGo::siStart4)
        .Field("siStart5", &SPGo::siStart5)
        .Method("Con1", &SPGo::Con1)
        .Method("Con2", &SPGo::Con2)
        .Method("Con3", &SPGo::Con3)
        .Method("Con4", &SPGo::Con4)
        .Method("Con5", &SPGo::Con5)
        .Method("StopCon", &SPGo::StopCon)
        .Method("StopCon1", &SPGo::StopCon1)
        .Method("cf", &SPGo::cf)
        .Method("co", &SPGo::co)
        .Method("Lange", &SPGo::Lange);
}
