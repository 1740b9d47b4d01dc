#pragma once
// The small real-time mechanics of levels 12 to 18: a tunnel road that runs and brakes, a claw
// that grips only over the prize, two ducks and a piece of bread, a sheep spawner and a swipe
// detector, and a code that flashes up digit by digit. Each reports back by switching a state
// machine to a named state; every public operation is registered by name.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <memory>

namespace rt {
class SceneObject;
class Template;
class TypeRegistry;
}  // namespace rt

// Level 12: the road runs left under the cart, brakes near its end and stops at the exit door,
// whose machine (`men`) it switches to "S 2".
class Run_Level12 : public rt::Component {
public:
    bool run = true;
    float speed = 0;
    bool add = true, deca = true;
    rt::Ref<rt::SceneObject> men;

    void star() {
        run = true;
        speed = 20;
    }

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool m_ready = false;
};

// Level 13: the claw's grab collider (on its first child) is on only over the prize; the() puts
// the grabbed prize (`cai`) and the closed claw (`hun`) where the claw is.
class Pos_Level13 : public rt::Component {
public:
    rt::Ref<rt::SceneObject> cai, hun;

    void the();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool m_ready = false;
};

// Level 15: the mother duck swims to her duckling (`yu`), then both swim away to the right.
class Yy_Level15 : public rt::Component {
public:
    rt::Ref<rt::SceneObject> yu;
    bool isStart = true, isStop = true;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool m_ready = false;
};

// Level 15: the bread stays in the girl's hand (`pos`) until stop(), then falls and sinks.
class Trans_Level15 : public rt::Component {
public:
    static constexpr float WaterLine = -1.7f;

    rt::Ref<rt::SceneObject> pos;
    bool isStart = true;

    void stop() { isStart = false; }

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool m_ready = false;
};

// Level 17: StartCon() makes a copy of the template `f` under this object every 0.8 s until
// StopCon().
class Sapwn_Level17 : public rt::Component {
public:
    static constexpr float Interval = 0.8f;

    std::shared_ptr<rt::Template> f;

    void StartCon();
    void StopCon();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    rt::Routine Spawn();
};

// Level 17: a swipe of 45 screen pixels or more to the right between Down() and Up() switches
// the object's machine to "S 3" and takes away its pointer bindings and polygon collider.
class OcClick_Level17 : public rt::Component {
public:
    static constexpr float SwipePixels = 45;

    rt::Vec2 downPos{}, upPos{};

    void Down();
    void Up();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    bool m_ready = false;
};

// Level 18: StartCon() shows the children one by one, 0.1 s apart, and 1.5 s after the last
// switches the object's machine to "S 4".
class Shuzi_Level18 : public rt::Component {
public:
    static constexpr float Step = 0.1f;
    static constexpr float Hold = 1.5f;

    void StartCon();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    rt::Routine Reveal();
};
