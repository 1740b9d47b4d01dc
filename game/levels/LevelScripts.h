#pragma once
// Components single level scenes carry: a waypoint mover, camera and object shakes, a picture
// swap, a hide-on-start switch, and the level grid with its achievement gallery. Their public
// operations are registered by name, so machines, buttons and animation events call them.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/ui/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Camera;
class Transform;
class TypeRegistry;
}  // namespace rt
class LevelVo;

// Deactivates its object on its first frame. Only for objects saved active: on an object saved
// inactive it would hide the object again the first time the level shows it.
class HideOnStartScript : public rt::Component {
public:
    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
};

enum class DisappearType { Destroy = 0, Disable = 1 };

// Moves its object through points, a fixed step of progress per frame.
class PointTween : public rt::Component {
public:
    enum class Space { World = 0, Local = 1 };

    rt::UIEvent<> pointEndAction;
    std::vector<rt::Vec3> pointList;
    float pointDelayTime = 0;
    float time = 1;
    bool isPlaying = false;
    Space space = Space::Local;
    bool isLoop = false, isPingPong = false, isAutoPlay = false, isDisappear = false, isPause = false, isStop = false;
    DisappearType disType = DisappearType::Destroy;

    void Play();
    void Stop() { isStop = true; }
    void Pause() { isPause = true; }
    void Continue() { isPause = false; }
    void OverAnim();
    void Clear();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Routine Animate();
    void Place(rt::Transform& transform, rt::Vec3 p) const;
};

// Shakes the viewport of the camera on the same object.
class ShakeCamera : public rt::Component {
public:
    float shakeLevel = 1.5f;
    float setShakeTime = 1000000;
    float shakeFps = 45;
    bool isshakeCamera = false;
    float fps = 0;
    float shakeTime = 0;
    float frameTime = 0;
    float shakeDelta = 0.005f;
    rt::Camera* selfCamera = nullptr;

    void StartShake() { isshakeCamera = true; }
    void Stop();
    void Speed(float speed) { shakeLevel = speed; }
    void StartCon();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    rt::Routine FadeOut();
};

// Jitters its object around where it stood on its first frame.
class BlockShake : public rt::Component {
public:
    float shakeAmount = 0.3f;
    bool is_shake = false;
    rt::Vec3 first_pos{};
    float speed = 0.1f;

    void StartShake() { is_shake = true; }
    void EndShake();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

// Swaps its own picture for a named child's once its sprite is one of the known end pictures.
// The picture is the object's UI image, or, on an object without one, its sprite renderer (the
// child then shows through its own sprite renderer).
class Ani : public rt::Component {
public:
    bool start = true;

    static void RegisterType(rt::TypeRegistry& registry);
    // The child a sprite reveals in a scene ("" when the sprite is not one of them).
    static std::string ChildFor(const std::string& sprite, const std::string& sceneName);

protected:
    void OnUpdate() override;
};

// One entry of the achievement name list.
struct NameModel {
    std::string ID;
};

// Loads the shared achievement name list when it is created.
class AnalysisName : public rt::Component {
public:
    static constexpr const char* ResourcePath = "Configs/StaringCfg";
    static inline std::vector<NameModel> nameData;

    // Reads the list again from the content; a missing or broken list leaves it empty.
    static void Load();
    static void Reset() { nameData.clear(); }
    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnCreate() override { Load(); }
};
