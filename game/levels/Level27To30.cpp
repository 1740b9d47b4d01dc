/*
 * Holds the mechanics of levels 27 to 30: a looping chant of glyphs on a path, a stored three-step
 * tally, a seconds counter with a scare check, a collision swap and music changes. The components
 * share no state with one another. Spawning runs in a named routine, while the other operations
 * finish within the call that triggers them. Results leave through machine switches, and the tally
 * alone is kept in the preferences, so it outlives the scene.
 */
#include "game/levels/Level27To30.h"

#include "framework/audio/GVAudioManager.h"
#include "game/flow/BVHelpUtils.h"
#include "game/levels/ScriptRules.h"
#include "runtime/anim/Animator.h"
#include "runtime/content/Content.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/path/Path.h"
#include "runtime/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>

// ---- Wenzi_Level27

namespace {
// Stopping and starting refer to the loop by this one name.
constexpr const char* SpawnRoutine = "Wenzi_Level27.Spawn";
}

namespace {
// Whether the template's objects carry a path follower (the copy would have one). A nested
// template instance cannot be read here, so it counts as having one; the copy is checked again.
bool HasFollower(const nlohmann::json& o) {
    if (o.contains("template")) return true;
    if (const auto c = o.find("components"); c != o.end() && c->is_array())
        for (const nlohmann::json& comp : *c)
            if (comp.is_object() && comp.value("type", "") == "PathFollower") return true;
    if (const auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (const nlohmann::json& child : *ch)
            if (child.is_object() && HasFollower(child)) return true;
    return false;
}
}  // namespace

void Wenzi_Level27::OnFirstFrame() {
    if (!la || !ba || !Cur) {
        levels::ReportMissing(*this, "Wenzi_Level27", !Cur ? "no path Cur" : "needs both templates la and ba");
        return;
    }
    // Both templates are checked before the first glyph is made, so a missing follower shows up at
    // once and not in the middle of the chant.
    for (const auto* t : {&la, &ba})
        if (!HasFollower((*t)->Root())) {
            levels::ReportMissing(*this, "Wenzi_Level27", "the template \"" + (*t)->Path() + "\" has no path follower");
            m_broken = true;
            return;
        }
    StartCon();
}

void Wenzi_Level27::StartCon() {
    if (!Ready()) return;
    // A second call restarts the chant from la instead of running two loops side by side.
    StopRoutines(SpawnRoutine);
    StartRoutine(Spawn(), SpawnRoutine);
}

rt::Routine Wenzi_Level27::Spawn() {
    // The chant: LA BA BA, LA BA BA, ...
    for (int n = 0;; n = (n + 1) % 3) {
        // n runs 0, 1, 2 and back to 0, which gives la, ba, ba.
        const std::shared_ptr<rt::Template>& from = n == 0 ? la : ba;
        rt::SceneObject* glyph = rt::Content::Instantiate(from->Path(), GetTransform());
        if (!glyph) co_return;  // the loader said why
        // The follower may sit on the glyph itself or deeper down; the glyph's own one is
        // preferred.
        rt::PathFollower* follower = glyph->GetComponent<rt::PathFollower>();
        if (!follower) follower = glyph->GetComponentInChildren<rt::PathFollower>(true);
        if (!follower) {
            levels::ReportMissing(*this, "Wenzi_Level27", "the template \"" + from->Path() + "\" has no path follower");
            // Without a follower the copy could not move along the path, so it is removed before
            // the routine ends.
            rt::Destroy(glyph);
            m_broken = true;
            co_return;
        }
        // The path is set before the wait, so the new glyph has it from the start of its life.
        follower->SetPath(Cur.Get());
        co_await rt::WaitSeconds{Interval};
        if (!Cur) co_return;  // the path went with its object: nothing left to follow
    }
}

void Wenzi_Level27::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Wenzi_Level27>("Wenzi_Level27")
        .Field("la", &Wenzi_Level27::la)
        .Field("ba", &Wenzi_Level27::ba)
        .Field("Cur", &Wenzi_Level27::Cur)
        .Method("StartCon", &Wenzi_Level27::StartCon);
}

// ---- Fanzhuan_Level28

bool Fanzhuan_Level28::Ready() const {
    // The size is tested before begin() + 3 is formed. The three sprites serve the tallies 0, 1
    // and 2; a full tally shows xin instead.
    return num && num1 && xin && ts && spr.size() >= 3 &&
           std::all_of(spr.begin(), spr.begin() + 3, [](const std::shared_ptr<rt::Sprite>& s) { return s != nullptr; });
}

void Fanzhuan_Level28::OnFirstFrame() {
    if (!Ready()) {
        levels::ReportMissing(*this, "Fanzhuan_Level28", "needs num, num1, xin, ts and three sprites in spr");
        return;
    }
    const int count = Stored();
    if (count < 3) {
        ShowTally(count);
    } else {
        xin->SetActive(true);
        // ts is switched only here, when the tally was already full on entry. The call of add()
        // that fills it shows xin but leaves ts alone.
        BVHelpUtils::ChangeFSMState(ts.Get(), "S 2");
    }
}

// Returns 0 to 3 whatever the preferences hold: a missing key reads as 0, and a value such as 7
// counts as 0 too. That keeps spr[count] within bounds. The stored value itself is not corrected
// here, and the warning comes once per component.
int Fanzhuan_Level28::Stored() {
    const int v = rt::Prefs::GetInt(Key, 0);
    if (v >= 0 && v <= 3) return v;
    if (!m_warned) {
        m_warned = true;
        rt::Log::Warningf("Fanzhuan_Level28 on \"{}\": the stored \"{}\" is {}, not 0 to 3; it counts as 0", Name(), Key, v);
    }
    return 0;
}

// count must be 0 to 2, since it indexes spr directly.
void Fanzhuan_Level28::ShowTally(int count) {
    num->SetActive(true);
    num1->SetActive(true);
    levels::ShowSprite(*num.Get(), spr[count]);
}

// Starting from an empty tally, the first two calls store and show 1 and 2. The third stores 3 and
// replaces the number with xin, and further calls change nothing.
void Fanzhuan_Level28::add() {
    if (!Ready()) return;
    const int count = Stored();
    if (count < 2) {
        rt::Prefs::SetInt(Key, count + 1);
        ShowTally(count + 1);
    } else if (count == 2) {
        rt::Prefs::SetInt(Key, 3);
        num->SetActive(false);
        num1->SetActive(false);
        xin->SetActive(true);
    }
}

// Clears only the stored tally; what is on screen stays until add() or a new first frame reads it.
void Fanzhuan_Level28::inte() { rt::Prefs::DeleteKey(Key); }

void Fanzhuan_Level28::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Fanzhuan_Level28>("Fanzhuan_Level28")
        .Field("num", &Fanzhuan_Level28::num)
        .Field("num1", &Fanzhuan_Level28::num1)
        .Field("xin", &Fanzhuan_Level28::xin)
        .Field("spr", &Fanzhuan_Level28::spr)
        .Field("ts", &Fanzhuan_Level28::ts)
        .Method("add", &Fanzhuan_Level28::add)
        .Method("inte", &Fanzhuan_Level28::inte);
}

// ---- Time_Level29

// The operations check what they need themselves: a machine may call them on its first frame,
// before this component's own first frame.
void Time_Level29::OnFirstFrame() {
    // Reports without blocking anything. A missing right is not listed because rightAni() can fall
    // back to left.
    if (!Num || !wk || !left)
        levels::ReportMissing(*this, "Time_Level29", !Num ? "no digits object Num" : !wk ? "no animator wk" : "no machine left");
}

// Each call counts one second, so the caller sets the pace. The counter goes up before the display
// changes: with time at 4 the call makes it 5 and leaves only child 5 active.
void Time_Level29::Timer() {
    if (!Num) return;
    ++time;
    rt::Transform* digits = Num.Get();
    const int count = digits->ChildCount();
    for (int i = 0; i < count; ++i) digits->GetChild(i)->Owner()->SetActive(i == time);
    // Past the last child the loop has already hidden every digit. Counting goes on, so the
    // machine switch below can still come; only the warning is limited to one.
    if ((time < 0 || time >= count) && !m_warnedPast) {
        m_warnedPast = true;
        rt::Log::Warningf("Time_Level29 on \"{}\": second {} has no digit among the {} children of \"{}\"; none shows", Name(), time,
                          count, digits->Name());
    }
    static constexpr std::array<int, 5> Trembles{3, 7, 10, 12, 15};
    // At these seconds the animator on the parent of the digits is set running. A clock without a
    // parent or an animator skips this and still counts.
    if (std::find(Trembles.begin(), Trembles.end(), time) != Trembles.end()) {
        rt::Transform* clock = digits->Parent();
        if (rt::Animator* a = clock ? clock->Owner()->GetComponent<rt::Animator>() : nullptr) a->SetSpeed(1);
    }
    // Equality makes the switch happen on the one call that reaches LastSecond, not on each call
    // after it.
    if (time == LastSecond) levels::SwitchMachine(*this, "Time_Level29", Owner(), "S 7");
}

// Uses wk unchecked, so callers must test it first, as leftAni() and rightAni() do.
void Time_Level29::Scare(rt::Fsm* machine) {
    wk->SetSpeed(1);
    BVHelpUtils::ChangeFSMState(machine, "S 3");
}

void Time_Level29::leftAni() {
    if (!wk || !left) return;
    // Together with rightAni() this leaves a neutral band: from -Threshold to Threshold, both ends
    // included, neither method reacts.
    if (wk->GetTransform()->LocalPosition().x > Threshold) Scare(left.Get());
}

void Time_Level29::rightAni() {
    if (!wk) return;
    if (wk->GetTransform()->LocalPosition().x >= -Threshold) return;
    rt::Fsm* machine = right.Get();
    if (!machine) {
        if (!m_warnedRight) {
            m_warnedRight = true;
            rt::Log::Warningf("Time_Level29 on \"{}\": no machine right; the right-side run switches left", Name());
        }
        machine = left.Get();
    }
    // With neither right nor left set, nothing happens and wk keeps its speed.
    if (machine) Scare(machine);
}

void Time_Level29::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Time_Level29>("Time_Level29")
        .Field("time", &Time_Level29::time)
        .Field("Num", &Time_Level29::Num)
        .Field("wk", &Time_Level29::wk)
        .Field("left", &Time_Level29::left)
        .Field("right", &Time_Level29::right)
        .Method("Timer", &Time_Level29::Timer)
        .Method("leftAni", &Time_Level29::leftAni)
        .Method("rightAni", &Time_Level29::rightAni);
}

// ---- Wzs_Level29

void Wzs_Level29::OnFirstFrame() {
    if (!wkpp || !wkby) levels::ReportMissing(*this, "Wzs_Level29", !wkpp ? "no object wkpp" : "no object wkby");
}

// Any contact counts, as the collision data is not read. Both objects are required: if one is
// missing the contact is ignored as a whole, so the machine never reaches "S 2" without the swap.
void Wzs_Level29::OnCollisionEnter2D(const rt::Collision2D&) {
    if (!wkpp || !wkby) return;
    if (rt::SceneObject* trapped = wkby.Get()) trapped->SetActive(true);
    if (rt::SceneObject* free = wkpp.Get()) free->SetActive(false);
    levels::SwitchMachine(*this, "Wzs_Level29", Owner(), "S 2");
}

void Wzs_Level29::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Wzs_Level29>("Wzs_Level29").Field("wkpp", &Wzs_Level29::wkpp).Field("wkby", &Wzs_Level29::wkby);
}

// ---- Audiocli_Level30

namespace {
// Can return null, so each caller tests the result before using it.
GVAudioManager* Music(const Audiocli_Level30& c) {
    GVAudioManager* m = GVAudioManager::SP();
    if (!m) rt::Log::Warningf("Audiocli_Level30 on \"{}\": no audio manager; the music stays as it is", c.Name());
    return m;
}
}  // namespace

void Audiocli_Level30::Aud() {
    if (GVAudioManager* m = Music(*this)) {
        // The old track is stopped before the new one starts, so the two do not play over each
        // other; Aud1() does the same the other way round.
        m->StopMusic(TitleMusic);
        m->PlayMusic(PartyMusic);
    }
}

void Audiocli_Level30::Aud1() {
    if (GVAudioManager* m = Music(*this)) {
        m->StopMusic(PartyMusic);
        m->PlayMusic(TitleMusic);
    }
}

void Audiocli_Level30::stop() {
    // Ends the title track alone; PartyMusic is stopped by Aud1().
    if (GVAudioManager* m = Music(*this)) m->StopMusic(TitleMusic);
}

void Audiocli_Level30::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Audiocli_Level30>("Audiocli_Level30")
        .Method("Aud", &Audiocli_Level30::Aud)
        .Method("Aud1", &Audiocli_Level30::Aud1)
        .Method("stop", &Audiocli_Level30::stop);
}
