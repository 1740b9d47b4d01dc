#pragma once
// The game corner: a lamp that runs around a light board and halts on a stop, and two reels of
// digits that spin, slow down and land on a digit that decides a big-or-small guess.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class SceneObject;
class Sprite;
class Transform;
class TypeRegistry;
class Value;
}  // namespace rt

// A marker running clockwise around a board of ten stops (local units):
//   (0, 0)       (1.36, 0)      (2.72, 0)
//   (0, -1.0825)                (2.72, -1.0825)
//   (0, -2.165)                 (2.72, -2.165)
//   (0, -3.2475) (1.36, -3.2475) (2.72, -3.2475)
// Once slowed down to 0.5 units per second it crawls to the next stop ahead and halts there; a
// halt on the second stop of the top row switches its own machine to "S 4".
class Gq_Level22 : public rt::Component {
public:
    bool left = false, right = false, up = false, down = false;  // the direction it moves in
    bool start = false;                                          // slowing down
    bool end = true, pos = true;
    std::vector<rt::Ref<rt::Transform>> Pos;  // the ten stop markers, clockwise from the top left
    float speed = 50;

    static constexpr int StopCount = 10;

    void launch() { right = true; }
    void stop() { start = true; }
    void inte();
    void boom() {}

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    // One direction's share of a frame; `before` is the position before its move, which picks
    // the stop ahead, so a long frame cannot carry the marker past the stop it was heading for.
    void Right(float dt);
    void Down(float dt);
    void Left(float dt);
    void Up(float dt);
    bool Crawling();
    void Snap(float x, float y, bool& flag);
    void Corner(int stop);
    void SlowDown(float dt);

    bool m_ready = false;
};

// A vertical reel of 14 digits. The reel named "vdm_sw22_Left" spins upwards and, once slowed
// down, lands on the next slot above and switches the machine of the button that started it;
// the other reel spins downwards and only lands.
class Fz_Level22 : public rt::Component {
public:
    bool start = false;  // slowing down
    bool stop = false;   // spinning
    float speed = 100;
    rt::Vec3 startPos{};
    int act = 0, act1 = 0;  // landing slots
    bool pos = true, pos1 = true, end = true, end1 = true;
    rt::Vec3 lastPos{}, lastPos1{};  // landing positions
    rt::Ref<rt::SceneObject> boos;   // the button the player picked
    std::vector<std::shared_ptr<rt::Sprite>> num;

    static constexpr const char* LeftReel = "vdm_sw22_Left";
    static constexpr const char* BigButton = "vdm_sw22_big";
    static constexpr int DigitCount = 14;

    void inte();
    void sprite();
    void StartRun(const rt::Value& bos);
    void StartCon() { start = true; }

    // The state the picked button's machine goes to for a landed digit.
    static const char* ResultState(const std::string& button, int digit);
    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool LoadDigits();
    void ShowInOrder();
    void LandLeft(float dt);
    void LandOther(float dt);
    void Report();

    bool m_ready = false;
    bool m_isLeft = false;
};
