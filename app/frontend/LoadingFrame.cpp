/*
 * Picks a background colour out of a scene's JSON without building the scene, and paints the
 * loading text over such a colour. LoadingColour reads the file and runs CameraBackground over its
 * root objects until one yields a colour, or else returns the fallback. DrawLoadingFrame takes the
 * colour as an argument and reads no file itself.
 */
#include "app/frontend/LoadingFrame.h"

#include "app/frontend/Fonts.h"
#include "app/frontend/Painter.h"
#include "runtime/content/Resources.h"
#include "runtime/core/FieldTraits.h"
#include "runtime/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace app {

namespace {

constexpr rt::Color kFallback{0.12f, 0.13f, 0.2f, 1};

// A colour is read without a file around it: nothing to resolve.
class NoFile : public rt::FieldContext {
public:
    rt::SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    rt::Component* ResolveComponent(std::string_view, std::type_index, std::string&) override { return nullptr; }
    std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string&) override { return nullptr; }
};

// Searches depth first, an object's own components before its children, so a parent's camera wins
// over one below it. A camera whose colour is missing or unreadable doesn't end the search; the
// next one is tried.
std::optional<rt::Color> CameraBackground(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    if (auto cs = object.find("components"); cs != object.end() && cs->is_array())
        for (const auto& c : *cs)
            if (c.is_object() && c.value("type", "") == "Camera" && c.contains("fields") && c["fields"].is_object() &&
                c["fields"].contains("m_Background")) {
                rt::Color colour;
                NoFile ctx;
                std::string error;
                if (rt::FieldTraits<rt::Color>::Read(c["fields"]["m_Background"], colour, ctx, error)) return colour;
            }
    if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
        for (const auto& child : *ch)
            if (auto colour = CameraBackground(child)) return colour;
    return std::nullopt;
}

}  // namespace

rt::Color LoadingColour(std::string_view scene) {
    // The name becomes part of a file path, so a refused one gets the fallback before any file is
    // opened.
    if (!rt::Resources::IsSafePath(scene)) return kFallback;
    const auto text = rt::Resources::ReadFile(rt::Resources::ContentRoot() / "Scenes" / (std::string(scene) + ".json"));
    if (!text) return kFallback;
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so falls through to the fallback.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) return kFallback;
    for (const auto& o : j["objects"])
        if (auto colour = CameraBackground(o)) return *colour;
    return kFallback;
}

void DrawLoadingFrame(Painter& painter, Fonts& fonts, int width, int height, rt::Color background) {
    painter.Clear(background);
    // Light text on a dark background, dark text on a light one.
    const float light = 0.3f * background.r + 0.59f * background.g + 0.11f * background.b;
    // The fallback colour has a brightness of about 0.13, well under 0.5, so it gets the light
    // ink.
    const rt::Color ink = light < 0.5f ? rt::Color{1, 0.96f, 0.86f, 1} : rt::Color{0.23f, 0.17f, 0.25f, 1};
    // A height of 1080 gives 30 pixels; below 432 the size stays at 12 to remain legible.
    const int size = std::max(12, height / 36);
    TextLayout layout;
    layout.rect = rt::Rect{0, 0, float(width), float(height)};
    layout.anchor = rt::Vec2{0.5f, 0.5f};
    fonts.Draw(painter, kLoadingText, size, layout, ink);
}

}  // namespace app
