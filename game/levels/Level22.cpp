/*
 * Moves a lamp around a rectangular board and spins two digit reels, both of which run fast, ease
 * down and settle on an exact position. The lamp has one flag per direction: the matching method
 * moves it, turns it at a corner by setting the next flag, and snaps it to a stop once it is slow
 * enough. A reel goes through StartRun() to spin, StartCon() to slow down and a landing method
 * that fixes its target once. The left reel then reads the digit at its landing slot and switches
 * the machine of the picked button. inte() puts either of them back to its starting state for
 * another round.
 */
#include "game/levels/Level22.h"

#include "game/levels/ScriptRules.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/core/Value.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

using levels::Lerp;
using levels::MoveTowards;

// The number at the end of a sprite's name ("7", "l22_digit_7"); -1 when it ends in none.
int TrailingNumber(const std::string& name) {
    // Walks back over the digits at the end: for "l22_digit_7" i stops at 10 and the rest is "7".
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    // More than six digits are refused, so std::stoi cannot overflow an int.
    if (i == name.size() || name.size() - i > 6) return -1;
    return std::stoi(name.substr(i));
}

}  // namespace

// ---- Gq_Level22

void Gq_Level22::OnFirstFrame() {
    // The size is tested first, because begin() + StopCount would be invalid on a shorter list.
    const bool stops = Pos.size() >= static_cast<std::size_t>(StopCount) &&
                       std::all_of(Pos.begin(), Pos.begin() + StopCount, [](const rt::Ref<rt::Transform>& t) { return t.Get() != nullptr; });
    m_ready = stops && GetComponent<rt::Fsm>();
    if (!m_ready) levels::ReportMissing(*this, "Gq_Level22", stops ? "no state machine on its object" : "Pos needs the ten stop markers");
}

// Clears all four directions, so the lamp rests at the first stop until launch() sets right again.
void Gq_Level22::inte() {
    end = pos = true;
    speed = 50;
    left = right = up = down = start = false;
    GetTransform()->SetLocalPosition({0, 0, 0});
}

void Gq_Level22::OnUpdate() {
    if (!m_ready) return;
    const float dt = rt::Time::DeltaTime();
    // A turn at a corner sets the next flag, which then moves in the same frame.
    if (right) Right(dt);
    if (down) Down(dt);
    if (left) Left(dt);
    // A turn from Up() to Right() waits for the next frame, since right has already been tested by
    // now.
    if (up) Up(dt);
}

// Tells whether the lamp is slow enough to halt. From 0.5 down it fixes the speed at 0.4 and ends
// the easing, since a speed that kept shrinking might never reach the next stop. The 0.4 also
// remains after a halt; inte() restores 50.
bool Gq_Level22::Crawling() {
    if (speed > 0.5f || speed == 0) return false;
    speed = 0.4f;
    start = false;
    return true;
}

// The flag is the caller's direction flag, passed by reference. Clearing it halts the lamp and
// also keeps the caller's corner test from turning it in the same frame.
void Gq_Level22::Snap(float x, float y, bool& flag) {
    GetTransform()->SetLocalPosition({x, y, 0});
    flag = false;
}

// Takes the corner from its marker in world coordinates, keeping the lamp's z, and so drops
// whatever the lamp overshot. The limits that trigger a turn are local, so markers and board have
// to agree.
void Gq_Level22::Corner(int stop) {
    rt::Transform* t = GetTransform();
    if (rt::Transform* lamp = Pos[stop].Get()) {
        const rt::Vec3 p = lamp->Position();
        t->SetPosition({p.x, p.y, t->Position().z});
    }
}

void Gq_Level22::SlowDown(float dt) {
    // Each frame removes the share dt of the speed: 50 becomes 49 after 0.02 s. Falling from 50 to
    // 0.5 takes about ln(100), or 4.6 s, however far the lamp runs meanwhile.
    if (start) speed = Lerp(speed, 0, dt);
}

void Gq_Level22::Right(float dt) {
    rt::Transform* t = GetTransform();
    const float before = t->LocalPosition().x;
    up = false;
    levels::MoveOwn(*t, {speed * dt, 0});
    if (Crawling()) {
        const float x = t->LocalPosition().x;
        // The position before the move picks the stop. From 1.30 a crawl step of 0.08 leads to
        // 1.38, yet the lamp halts at 1.36. A stop counts as reached 0.005 early, and Snap() then
        // sets the exact place.
        if (before > 1.36f) {
            if (x >= 2.715f) Snap(2.72f, 0, right);
        } else if (x >= 1.355f) {
            Snap(1.36f, 0, right);
            levels::SwitchMachine(*this, "Gq_Level22", Owner(), "S 4");
        }
    }
    // At full speed a frame of 1/60 s covers about 0.83 units, so the corner is passed rather than
    // met. Marker 2 is the top right one.
    if (right && t->LocalPosition().x > 2.72f) {
        Corner(2);
        right = false;
        down = true;
    }
    SlowDown(dt);
}

void Gq_Level22::Down(float dt) {
    rt::Transform* t = GetTransform();
    const float before = t->LocalPosition().y;
    right = false;
    levels::MoveOwn(*t, {0, -speed * dt});
    if (Crawling()) {
        const float y = t->LocalPosition().y;
        // Three stops lie ahead on this side, so the start of the step has to tell them apart.
        // From -1.5 the first two tests fail, which leaves -2.165, reached at -2.16; from -0.5 the
        // target is -1.0825.
        if (before < -2.165f) {
            if (y <= -3.247f) Snap(2.72f, -3.2475f, down);
        } else if (before >= -1.0825f) {
            if (y <= -1.0775f) Snap(2.72f, -1.0825f, down);
        } else if (y <= -2.16f) {
            Snap(2.72f, -2.165f, down);
        }
    }
    if (down && t->LocalPosition().y < -3.2475f) {
        Corner(5);
        down = false;
        left = true;
    }
    SlowDown(dt);
}

// Mirrors Right() along the bottom row: from 2.0 the crawl halts at 1.36, from 1.0 at 0. Passing x
// = 0 turns the lamp upwards at marker 7.
void Gq_Level22::Left(float dt) {
    rt::Transform* t = GetTransform();
    const float before = t->LocalPosition().x;
    down = false;
    levels::MoveOwn(*t, {-speed * dt, 0});
    if (Crawling()) {
        const float x = t->LocalPosition().x;
        if (before < 1.36f) {
            if (x <= 0.005f) Snap(0, -3.2475f, left);
        } else if (x <= 1.365f) {
            Snap(1.36f, -3.2475f, left);
        }
    }
    if (left && t->LocalPosition().x < 0) {
        Corner(7);
        left = false;
        up = true;
    }
    SlowDown(dt);
}

void Gq_Level22::Up(float dt) {
    rt::Transform* t = GetTransform();
    const float before = t->LocalPosition().y;
    left = false;
    levels::MoveOwn(*t, {0, speed * dt});
    if (Crawling()) {
        const float y = t->LocalPosition().y;
        // The order of Down() reversed: from -3.0 the lamp halts at -2.165, from -2.0 at -1.0825
        // and from -0.5 at 0.
        if (before > -1.0825f) {
            if (y >= -0.005f) Snap(0, 0, up);
        } else if (before <= -2.165f) {
            if (y >= -2.17f) Snap(0, -2.165f, up);
        } else if (y >= -1.0875f) {
            Snap(0, -1.0825f, up);
        }
    }
    if (up && t->LocalPosition().y > 0) {
        // Back at the first marker, setting right closes the lap, so the lamp circles until it has
        // slowed down.
        Corner(0);
        up = false;
        right = true;
    }
    SlowDown(dt);
}

void Gq_Level22::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Gq_Level22>("Gq_Level22")
        .Field("left", &Gq_Level22::left)
        .Field("right", &Gq_Level22::right)
        .Field("up", &Gq_Level22::up)
        .Field("down", &Gq_Level22::down)
        .Field("start", &Gq_Level22::start)
        .Field("end", &Gq_Level22::end)
        .Field("pos", &Gq_Level22::pos)
        .Field("Pos", &Gq_Level22::Pos)
        .Field("speed", &Gq_Level22::speed)
        .Method("launch", &Gq_Level22::launch)
        .Method("stop", &Gq_Level22::stop)
        .Method("inte", &Gq_Level22::inte)
        .Method("boom", &Gq_Level22::boom);
}

// ---- Fz_Level22

const char* Fz_Level22::ResultState(const std::string& button, int digit) {
    // "S 4" is the state for a digit that matches the button, "S 5" for one that does not. Five
    // counts as big: a 7 gives "S 4" on the big button and "S 5" on any other.
    const bool small = digit < 5;
    if (button == BigButton) return small ? "S 5" : "S 4";
    return small ? "S 4" : "S 5";
}

bool Fz_Level22::LoadDigits() {
    // Digits 0 to 9, then 3 to 6 once more: seven of the fourteen are below 5.
    const std::size_t first = num.size();
    // Subtracting 7 maps 10 to 13 onto 3 to 6. If one sprite fails to load, num is cut back to its
    // former length, so no partial set stays behind.
    for (int i = 0; i < DigitCount; ++i) {
        const int d = i < 10 ? i : i - 7;
        auto s = rt::Resources::Load<rt::Sprite>("Number/" + std::to_string(d));
        if (!s) {
            num.resize(first);
            return false;
        }
        num.push_back(std::move(s));
    }
    return true;
}

// Needs at least fourteen entries in num and fourteen children; both callers make sure of that
// through LoadDigits() and m_ready.
void Fz_Level22::ShowInOrder() {
    // The fourteen just appended, child i the i-th of them.
    const std::size_t first = num.size() - DigitCount;
    for (int i = 0; i < DigitCount; ++i) levels::ShowSprite(*GetTransform()->GetChild(i)->Owner(), num[first + i]);
}

void Fz_Level22::OnFirstFrame() {
    // Stored before the checks, because inte() and the wrap in OnUpdate() both return the reel to
    // it.
    startPos = GetTransform()->LocalPosition();
    m_isLeft = Name() == LeftReel;
    if (GetTransform()->ChildCount() < DigitCount) {
        levels::ReportMissing(*this, "Fz_Level22", "needs 14 digit children");
        return;
    }
    if (!LoadDigits()) {
        levels::ReportMissing(*this, "Fz_Level22", "the digit sprites \"Number/0\" to \"Number/9\" do not all load");
        return;
    }
    m_ready = true;
    ShowInOrder();
}

void Fz_Level22::inte() {
    speed = 100;
    start = stop = false;
    pos = pos1 = end = end1 = true;
    GetTransform()->SetLocalPosition(startPos);
    // Appends a new set to what sprite() left in num. Leftovers stay available to later draws, but
    // the children show only the new fourteen.
    if (m_ready && LoadDigits()) ShowInOrder();
}

// Deals the digits at random without putting them back: each drawn sprite leaves num, so fourteen
// entries over fourteen children give a shuffle of the whole set. A further deal needs inte() to
// refill num.
void Fz_Level22::sprite() {
    rt::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (num.empty()) {
            rt::Log::Warning("Fz_Level22 on \"" + Name() + "\": sprite() ran out of digits at child " + std::to_string(i) +
                             "; the rest keep theirs");
            return;
        }
        const int k = rt::Random::Range(0, static_cast<int>(num.size()));
        levels::ShowSprite(*t->GetChild(i)->Owner(), num[k]);
        num.erase(num.begin() + k);
    }
}

void Fz_Level22::StartRun(const rt::Value& bos) {
    stop = true;
    boos = rt::Ref<rt::SceneObject>(bos.As<rt::SceneObject>());
}

void Fz_Level22::OnUpdate() {
    if (!m_ready) return;
    const float dt = rt::Time::DeltaTime();
    rt::Transform* t = GetTransform();
    if (stop) {
        // Easing from 100 to 0.1 takes about ln(1000), or 6.9 s, after StartCon(); then landing
        // takes over.
        if (speed > 0.1f) {
            levels::MoveOwn(*t, {0, (m_isLeft ? 1.f : -1.f) * speed * dt});
            const float y = t->LocalPosition().y;
            // Nine units are ten slots of 0.9. Jumping back there keeps the reel within its strip
            // however long it spins.
            if (m_isLeft ? y >= 9 : y <= -9) t->SetLocalPosition(startPos);
        } else {
            start = false;
            speed = 0;
            if (m_isLeft)
                LandLeft(dt);
            else
                LandOther(dt);
        }
    }
    if (start) speed = Lerp(speed, 0, dt);
}

// The landing window is 0.005 wide; a frame longer than 1/40 s steps over it, so reaching the
// landing position lands too.
void Fz_Level22::LandLeft(float dt) {
    rt::Transform* t = GetTransform();
    // The target is worked out once, since a later frame that has reached it would otherwise pick
    // the slot after it. At y = 4.0 the quotient 4.44 is cut to 4, so act is 5 and the target 4.5;
    // at 0.2 units per second that takes 2.5 s.
    if (pos) {
        pos = false;
        const rt::Vec3 p = t->LocalPosition();
        act = static_cast<int>(p.y / 0.9f) + 1;
        lastPos = {p.x, static_cast<float>(act) * 0.9f, 0};
    }
    if (!end) return;
    const rt::Vec3 p = MoveTowards(t->LocalPosition(), lastPos, 0.2f * dt);
    t->SetLocalPosition(p);
    if (levels::Modulo(p.y, 0.9f) >= 0.895f || p == lastPos) {
        t->SetLocalPosition(lastPos);
        end = false;
        Report();
    }
}

void Fz_Level22::LandOther(float dt) {
    rt::Transform* t = GetTransform();
    // Casting to int cuts towards zero, so going down needs minus one: y = -4.0 gives -4, act1 is
    // -5 and the target -4.5. This reel never calls Report(), so it has no say in the result.
    if (pos1) {
        pos1 = false;
        const rt::Vec3 p = t->LocalPosition();
        act1 = static_cast<int>(p.y / 0.9f) - 1;
        lastPos1 = {p.x, static_cast<float>(act1) * 0.9f, 0};
    }
    if (!end1) return;
    const rt::Vec3 p = MoveTowards(t->LocalPosition(), lastPos1, 0.2f * dt);
    t->SetLocalPosition(p);
    // The modulo keeps the sign of the dividend: below the start the remainders are negative.
    if (levels::Modulo(p.y, 0.9f) <= -0.895f || p == lastPos1) {
        t->SetLocalPosition(lastPos1);
        end1 = false;
    }
}

void Fz_Level22::Report() {
    rt::Transform* t = GetTransform();
    const std::string who = "Fz_Level22 on \"" + Name() + "\": ";
    // act doubles as a child index: lifted by act slots, the reel shows child act. The digit comes
    // from that child's sprite name, so the names must go on ending in their number.
    if (act < 0 || act >= t->ChildCount()) {
        rt::Log::Warning(who + "no child " + std::to_string(act) + " to read the digit from");
        return;
    }
    const rt::Sprite* shown = levels::ShownSprite(*t->GetChild(act)->Owner());
    const int digit = shown ? TrailingNumber(shown->Name()) : -1;
    if (digit < 0) {
        rt::Log::Warning(who + "child " + std::to_string(act) + " shows no digit");
        return;
    }
    rt::SceneObject* button = boos.Get();
    levels::SwitchMachine(*this, "Fz_Level22", button, ResultState(button ? button->Name() : std::string(), digit));
}

void Fz_Level22::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Fz_Level22>("Fz_Level22")
        .Field("start", &Fz_Level22::start)
        .Field("stop", &Fz_Level22::stop)
        .Field("speed", &Fz_Level22::speed)
        .Field("startPos", &Fz_Level22::startPos)
        .Field("act", &Fz_Level22::act)
        .Field("act1", &Fz_Level22::act1)
        .Field("pos", &Fz_Level22::pos)
        .Field("pos1", &Fz_Level22::pos1)
        .Field("end", &Fz_Level22::end)
        .Field("end1", &Fz_Level22::end1)
        .Field("lastPos", &Fz_Level22::lastPos)
        .Field("lastPos1", &Fz_Level22::lastPos1)
        .Field("boos", &Fz_Level22::boos)
        .Field("num", &Fz_Level22::num)
        .Method("inte", &Fz_Level22::inte)
        .Method("sprite", &Fz_Level22::sprite)
        .Method("StartRun", &Fz_Level22::StartRun)
        .Method("StartCon", &Fz_Level22::StartCon);
}
