#pragma once
// The mechanics of levels 27 to 30: a loudspeaker's stream of glyphs along a path, a knock
// counter kept across runs, a seventeen-second clock with a monkey to scare off, a boulder that
// reports its hit, and a switch between the title and the party music. Each reports back by
// switching a state machine to a named state; every public operation is registered by name.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/physics2d/Physics2D.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Animator;
class Fsm;
class Path;
class SceneObject;
class Sprite;
class Template;
class Transform;
class TypeRegistry;
}  // namespace rt

// Level 27: from its first frame, and again on StartCon(), makes a glyph every 0.1 s under its
// object, from the templates in the cycle la, ba, ba, and sets the glyph's path follower on the
// path `Cur`. One spawning routine at a time: StartCon() while it spawns starts the cycle over.
class Wenzi_Level27 : public rt::Component {
public:
    static constexpr float Interval = 0.1f;

    std::shared_ptr<rt::Template> la, ba;
    rt::Ref<rt::Path> Cur;

    void StartCon();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    bool Ready() const { return la && ba && Cur && !m_broken; }
    rt::Routine Spawn();

    bool m_broken = false;  // a template without a follower stopped the stream
};

// Level 28: a knock counter in the preference store under "time", so it survives leaving the
// level and restarting the game. Three knocks show the heart `xin`; an entry with three stored
// switches `ts` to "S 2".
class Fanzhuan_Level28 : public rt::Component {
public:
    static constexpr const char* Key = "time";

    rt::Ref<rt::SceneObject> num, num1, xin;
    std::vector<std::shared_ptr<rt::Sprite>> spr;  // the tally for 0, 1 and 2 knocks
    rt::Ref<rt::Fsm> ts;

    void add();
    void inte();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    bool Ready() const;
    // The stored count; a value outside 0..3 reads as 0 (one warning per component).
    int Stored();
    void ShowTally(int count);

    bool m_warned = false;
};

// Level 29: a clock that counts its seconds on the children of `Num`, makes the clock tremble
// from certain seconds on and switches its own machine to "S 7" at the seventeenth; and two
// drums that scare the monkey (the animator `wk`) off towards the plate.
class Time_Level29 : public rt::Component {
public:
    static constexpr int LastSecond = 17;
    static constexpr float Threshold = 1.37f;

    int time = -1;
    rt::Ref<rt::Transform> Num;
    rt::Ref<rt::Animator> wk;
    rt::Ref<rt::Fsm> left, right;

    void Timer();
    void leftAni();
    void rightAni();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    void Scare(rt::Fsm* machine);

    bool m_warnedPast = false, m_warnedRight = false;
};

// Level 29: the boulder. Any collision shows `wkby`, hides `wkpp` and switches its own machine
// to "S 2".
class Wzs_Level29 : public rt::Component, public rt::Collision2DTarget {
public:
    rt::Ref<rt::SceneObject> wkpp, wkby;

    void OnCollisionEnter2D(const rt::Collision2D& collision) override;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
};

// Level 30: switches between the title music and the party music. The calls are made as named;
// the audio manager's rule that StopMusic keeps music loaded from the path it names decides
// their effect (stop() silences only music other than the title's).
class Audiocli_Level30 : public rt::Component {
public:
    static constexpr const char* TitleMusic = "BGM/vdmbgm";
    static constexpr const char* PartyMusic = "BGM/BGM1";

    void Aud();
    void Aud1();
    void stop();

    static void RegisterType(rt::TypeRegistry& registry);
};
