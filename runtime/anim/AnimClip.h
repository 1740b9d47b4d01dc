#pragma once
// Animation clips and controllers: content data.
//
// A clip is keyframed tracks on the animated object or on its children, and events at times:
//   {"length": 1, "loop": false,
//    "position": [[0, [0, 0]], [1, [0, 1]]], "rotation": [[0, 0], [1, 90]], "scale": [[0, 1], [1, 2]],
//    "color": [[0, "#ffffff"], [1, "#ff0000"]], "alpha": [[0, 1], [1, 0]],
//    "sprite": [[0, "Sprites/a"], [0.5, "Sprites/b"]], "active": [[0, true], [0.5, false]],
//    "children": {"Arm/Hand": {"rotation": [[0, 0], [1, 45]]}},
//    "events": [{"time": 1, "method": "SendEvent", "arg": "PUSHED"}]}
// Numbers between keys are interpolated linearly (positions in the parent's frame, rotation in
// degrees); sprites and the active flag switch at their keys. Colours and alpha go to the
// object's SpriteRenderer or UI graphic.
//
// A controller names states on layers, each playing a clip (a resource path or the clip itself):
//   {"default": "Idle", "states": {"Idle": {"clip": "Anim/Idle"}, "Open": {"clip": {...}, "speed": 2}}}
//   {"layers": [{"name": "Base", "default": "Idle", "states": {...}}, {"name": "Face", ...}]}
// Both are JSON assets ({"kind": "asset", "type": "AnimClip" / "AnimController", "fields": ...})
// or written inline in an Animator's "controller" field.

#include "runtime/core/Math.h"
#include "runtime/core/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace rt {

class FieldContext;
class Sprite;

template <class T>
struct AnimKey {
    float time = 0;
    T value{};
};

struct AnimTrack {
    std::string path;  // "" is the animated object itself
    std::vector<AnimKey<Vec3>> position;
    std::vector<AnimKey<float>> rotation;
    std::vector<AnimKey<Vec3>> scale;
    std::vector<AnimKey<Color>> color;
    std::vector<AnimKey<float>> alpha;
    std::vector<AnimKey<std::shared_ptr<Sprite>>> sprite;
    std::vector<AnimKey<bool>> active;
};

struct AnimEvent {
    float time = 0;
    std::string method;
    Value arg;
};

struct AnimClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // by time

    // Reads a clip's JSON; errors name the key. Event string arguments are mentioned to ctx.
    static bool Read(const nlohmann::json& j, AnimClip& out, FieldContext& ctx, std::string& e);
};

struct AnimState {
    std::string name;
    std::shared_ptr<AnimClip> clip;
    float speed = 1;
};

struct AnimLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimState> states;
    const AnimState* Find(std::string_view state) const;
};

struct AnimController {
    std::vector<AnimLayer> layers;
    static bool Read(const nlohmann::json& j, AnimController& out, FieldContext& ctx, std::string& e);
};

}  // namespace rt
