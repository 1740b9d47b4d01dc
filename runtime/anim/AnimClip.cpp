/*
 * Turns JSON into animation clips and controllers, refusing unknown keys and wrong types instead
 * of skipping them. AnimController::Read hands each layer to ReadLayer, which loads a state's clip
 * by path or passes an inline one to AnimClip::Read; that in turn reads its tracks through
 * ReadTrack and ReadKeys. Each reader returns false at the first problem, with a message in e that
 * names the place. The output may then be half filled, so it is usable only after a true result.
 */
#include "runtime/anim/AnimClip.h"

#include "runtime/core/Registry.h"
#include "runtime/render/Sprite.h"

#include <algorithm>

namespace rt {

namespace {

// Appends the keys of one track to out and raises length to the latest key time. The length is
// shared by the tracks of a clip, so it ends up as the time of the last key among them. An empty
// array is accepted and adds nothing.
template <class T, class ReadValue>
bool ReadKeys(const nlohmann::json& j, std::vector<AnimKey<T>>& out, float& length, const std::string& key, std::string& e,
              ReadValue read) {
    if (!j.is_array()) {
        e = key + ": expected [[time, value], ...]";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        const std::string at = key + "[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || k[0].get<float>() < 0) {
            e = at + ": expected [time, value] with a time of 0 or more";
            return false;
        }
        AnimKey<T> key2;
        key2.time = k[0].get<float>();
        // Equal times are allowed, so a value can jump: times 0, 0.5, 0.5 pass, while 0, 0.5, 0.3
        // fail at index 2.
        if (!out.empty() && key2.time < out.back().time) {
            e = at + ": keys go in time order";
            return false;
        }
        if (!read(k[1], key2.value, e)) {
            // The value reader knows nothing of its place, so the path is put in front here, as in
            // "children.Arm.position[1]: ...".
            e = at + ": " + e;
            return false;
        }
        length = std::max(length, key2.time);
        out.push_back(std::move(key2));
    }
    return true;
}

// Needs j to be an object, which both callers check first. The prefix goes into error messages
// only; isClip is true for the clip's own object, which mixes tracks with settings, and false for
// a child, where nothing but tracks may stand.
bool ReadTrack(const nlohmann::json& j, AnimTrack& t, float& length, FieldContext& ctx, const std::string& prefix, bool isClip,
               std::string& e) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const std::string key = prefix + k;
        const auto& v = it.value();
        bool ok = true;
        if (k == "position") {
            ok = ReadKeys(v, t.position, length, key, e, [&](const nlohmann::json& x, Vec3& out, std::string& err) {
                return FieldTraits<Vec3>::Read(x, out, ctx, err);
            });
        } else if (k == "rotation") {
            ok = ReadKeys(v, t.rotation, length, key, e,
                          [&](const nlohmann::json& x, float& out, std::string& err) { return FieldTraits<float>::Read(x, out, ctx, err); });
        } else if (k == "scale") {
            ok = ReadKeys(v, t.scale, length, key, e, [&](const nlohmann::json& x, Vec3& out, std::string& err) {
                // A single number scales x and y alike and leaves z at 1: 2 becomes (2, 2, 1).
                if (x.is_number()) {
                    out = {x.get<float>(), x.get<float>(), 1};
                    return true;
                }
                // Starting from ones means that a component the Vec3 reader does not set stays at
                // 1.
                out = {1, 1, 1};
                return FieldTraits<Vec3>::Read(x, out, ctx, err);
            });
        } else if (k == "color") {
            ok = ReadKeys(v, t.color, length, key, e,
                          [&](const nlohmann::json& x, Color& out, std::string& err) { return FieldTraits<Color>::Read(x, out, ctx, err); });
        } else if (k == "alpha") {
            ok = ReadKeys(v, t.alpha, length, key, e,
                          [&](const nlohmann::json& x, float& out, std::string& err) { return FieldTraits<float>::Read(x, out, ctx, err); });
        } else if (k == "active") {
            ok = ReadKeys(v, t.active, length, key, e,
                          [&](const nlohmann::json& x, bool& out, std::string& err) { return FieldTraits<bool>::Read(x, out, ctx, err); });
        } else if (k == "sprite") {
            ok = ReadKeys(v, t.sprite, length, key, e, [&](const nlohmann::json& x, std::shared_ptr<Sprite>& out, std::string& err) {
                return FieldTraits<std::shared_ptr<Sprite>>::Read(x, out, ctx, err);
            });
        } else if (isClip && (k == "length" || k == "loop" || k == "events" || k == "children")) {
            // AnimClip::Read handles these four itself; they are let through here so that they
            // don't count as unknown. In a child they fall to the error below.
            continue;
        } else {
            e = key + ": unknown key (tracks: position, rotation, scale, color, alpha, sprite, active" +
                (isClip ? std::string("; length, loop, children, events)") : std::string(")"));
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool AnimClip::Read(const nlohmann::json& j, AnimClip& out, FieldContext& ctx, std::string& e) {
    if (!j.is_object()) {
        e = "expected a clip {\"length\", \"loop\", tracks..., \"events\"}";
        return false;
    }
    // Clears what an earlier read left, so that old tracks and events don't mix with the new ones.
    out = AnimClip{};
    float keysLength = 0;
    AnimTrack self;
    if (!ReadTrack(j, self, keysLength, ctx, "", true, e)) return false;
    // The clip's own track is added even when it has no keys, so tracks[0] belongs to the clip's
    // own object and the children follow it.
    out.tracks.push_back(std::move(self));
    if (auto c = j.find("children"); c != j.end()) {
        if (!c->is_object()) {
            e = "children: expected {\"<child path>\": {tracks...}}";
            return false;
        }
        for (auto it = c->begin(); it != c->end(); ++it) {
            if (!it.value().is_object()) {
                e = "children." + it.key() + ": expected an object of tracks";
                return false;
            }
            AnimTrack t;
            t.path = it.key();
            // Children share keysLength with the clip, so a child whose last key is later than the
            // rest makes the whole clip longer.
            if (!ReadTrack(it.value(), t, keysLength, ctx, "children." + it.key() + ".", false, e)) return false;
            out.tracks.push_back(std::move(t));
        }
    }
    if (auto l = j.find("loop"); l != j.end()) {
        if (!l->is_boolean()) {
            e = "loop: expected true or false";
            return false;
        }
        out.loop = l->get<bool>();
    }
    if (auto ev = j.find("events"); ev != j.end()) {
        if (!ev->is_array()) {
            e = "events: expected [{\"time\", \"method\", \"arg\"}, ...]";
            return false;
        }
        for (std::size_t i = 0; i < ev->size(); ++i) {
            const auto& x = (*ev)[i];
            const std::string at = "events[" + std::to_string(i) + "]";
            if (!x.is_object() || !x.contains("time") || !x["time"].is_number() || !x.contains("method") || !x["method"].is_string()) {
                e = at + ": expected {\"time\": seconds, \"method\": name, \"arg\": value}";
                return false;
            }
            // Unknown keys are refused, so a misspelt "arg" is reported instead of the event
            // losing its argument.
            for (auto it = x.begin(); it != x.end(); ++it)
                if (it.key() != "time" && it.key() != "method" && it.key() != "arg") {
                    e = at + "." + it.key() + ": unknown key";
                    return false;
                }
            AnimEvent a;
            a.time = x["time"].get<float>();
            a.method = x["method"].get<std::string>();
            if (auto arg = x.find("arg"); arg != x.end()) {
                // Integers also pass is_number, so they are tested first: 3 is stored as an int
                // and 3.0 as a float. A missing or null arg leaves the event's default value.
                if (arg->is_number_integer()) a.arg = Value(arg->get<int>());
                else if (arg->is_number()) a.arg = Value(arg->get<float>());
                else if (arg->is_boolean()) a.arg = Value(arg->get<bool>());
                else if (arg->is_string()) {
                    a.arg = Value(arg->get<std::string>());
                    // String arguments are reported to the context here for inline clips;
                    // ReadLayer does the same for clips loaded by path, so a controller's context
                    // hears of both.
                    ctx.Mention(a.arg.AsString());
                } else if (!arg->is_null()) {
                    e = at + ".arg: expected a number, a boolean or a string";
                    return false;
                }
            }
            // Events count towards the length as keys do, so a clip can't end before its last
            // event.
            keysLength = std::max(keysLength, a.time);
            out.events.push_back(std::move(a));
        }
        // Events may be written in any order. The stable sort keeps file order among equal times:
        // A at 0.5, B at 0.2, C at 0.5 become B, A, C.
        std::stable_sort(out.events.begin(), out.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // Without a "length" the clip ends at its last key or event. A given one may only extend that,
    // which holds the end for longer: with the last key at 0.8 and an event at 1.0, 1.5 is
    // accepted and 0.9 refused. This must stay after the tracks, children and events, which raise
    // keysLength.
    out.length = keysLength;
    if (auto l = j.find("length"); l != j.end()) {
        if (!l->is_number() || l->get<float>() < 0) {
            e = "length: expected seconds (0 or more)";
            return false;
        }
        out.length = l->get<float>();
        if (out.length < keysLength) {
            e = "length: shorter than its last key or event";
            return false;
        }
    }
    return true;
}

// Names are compared exactly, and null means there is no such state. The pointer leads into
// states, so it must not be kept across a change to that list.
const AnimState* AnimLayer::Find(std::string_view state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

namespace {
// Needs j to be an object, as both callers make sure.
bool ReadLayer(const nlohmann::json& j, AnimLayer& layer, FieldContext& ctx, const std::string& prefix, std::string& e) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "default" && it.key() != "states") {
            e = prefix + it.key() + ": unknown key (a layer has \"name\", \"default\", \"states\")";
            return false;
        }
    // The type is checked first because value() below throws when the key exists with another
    // type; a missing name simply gives an empty one.
    if (j.contains("name") && !j["name"].is_string()) {
        e = prefix + "name: expected a string";
        return false;
    }
    layer.name = j.value("name", "");
    auto states = j.find("states");
    // A layer without states is refused, so a layer that was read has at least one.
    if (states == j.end() || !states->is_object() || states->empty()) {
        e = prefix + "states: expected {\"<state>\": {\"clip\": path or clip, \"speed\": 1}}";
        return false;
    }
    // nlohmann::json keeps object keys sorted, so states are stored in name order, not in the
    // order of the file: "run" then "idle" becomes idle, run.
    for (auto it = states->begin(); it != states->end(); ++it) {
        const std::string at = prefix + "states." + it.key();
        const auto& s = it.value();
        if (!s.is_object() || !s.contains("clip")) {
            e = at + ": expected {\"clip\": path or clip}";
            return false;
        }
        AnimState st;
        st.name = it.key();
        for (auto k = s.begin(); k != s.end(); ++k)
            if (k.key() != "clip" && k.key() != "speed") {
                e = at + "." + k.key() + ": unknown key (a state has \"clip\" and \"speed\")";
                return false;
            }
        if (s.contains("speed")) {
            if (!s["speed"].is_number()) {
                e = at + ".speed: expected a number";
                return false;
            }
            st.speed = s["speed"].get<float>();
        }
        const auto& clip = s["clip"];
        if (clip.is_string()) {
            std::string err;
            // The cast checks nothing by itself; it relies on LoadResource returning an object of
            // the type asked for by typeid.
            st.clip = std::static_pointer_cast<AnimClip>(ctx.LoadResource(typeid(AnimClip), clip.get<std::string>(), err));
            if (!st.clip) {
                e = at + ".clip: " + err;
                return false;
            }
            // Its events can send machine events too.
            for (auto& ev : st.clip->events)
                if (ev.arg.IsString()) ctx.Mention(ev.arg.AsString());
        } else {
            auto c = std::make_shared<AnimClip>();
            if (!AnimClip::Read(clip, *c, ctx, e)) {
                // The inner message starts with its own key, so the parts join into one path such
                // as "layers[0].states.idle.clip.position[1]: ...".
                e = at + ".clip." + e;
                return false;
            }
            // An inline clip has no path to be known by, so it takes the name of its state.
            c->name = st.name;
            st.clip = std::move(c);
        }
        layer.states.push_back(std::move(st));
    }
    if (j.contains("default")) {
        // Find searches the states read above, so the default can be checked only after them. When
        // it is absent, defaultState keeps its initial value.
        if (!j["default"].is_string() || !layer.Find(j["default"].get<std::string>())) {
            e = prefix + "default: expected the name of one of the layer's states";
            return false;
        }
        layer.defaultState = j["default"].get<std::string>();
    }
    return true;
}
}  // namespace

// Accepts two forms: a "layers" array, or a single layer written directly as the object, which
// becomes the one entry in layers and has no prefix in its errors.
bool AnimController::Read(const nlohmann::json& j, AnimController& out, FieldContext& ctx, std::string& e) {
    out = AnimController{};
    if (!j.is_object()) {
        e = "expected {\"default\", \"states\"} or {\"layers\": [...]}";
        return false;
    }
    if (j.contains("layers")) {
        // size() counts the object's keys, so {"layers": [...], "default": "idle"} has 2 and is
        // refused: a default belongs inside a layer. An empty array passes and gives a controller
        // without layers.
        if (!j["layers"].is_array() || j.size() != 1) {
            e = "layers: expected {\"layers\": [{\"name\", \"default\", \"states\"}, ...]} and nothing else";
            return false;
        }
        for (std::size_t i = 0; i < j["layers"].size(); ++i) {
            AnimLayer layer;
            if (!j["layers"][i].is_object()) {
                e = "layers[" + std::to_string(i) + "]: expected an object";
                return false;
            }
            if (!ReadLayer(j["layers"][i], layer, ctx, "layers[" + std::to_string(i) + "].", e)) return false;
            out.layers.push_back(std::move(layer));
        }
        return true;
    }
    AnimLayer layer;
    if (!ReadLayer(j, layer, ctx, "", e)) return false;
    out.layers.push_back(std::move(layer));
    return true;
}

}  // namespace rt
