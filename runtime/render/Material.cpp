/*
 * Teaches Resources to build shaders and materials from paths. A shader path is checked for a file
 * and no more; a material path is read as JSON, and the Material made from its "shader" name then
 * takes the optional keywords and tint. A missing shader name or a malformed part is logged and
 * turns the whole load into null, so callers get a complete material or nothing.
 */
#include "runtime/render/Material.h"

#include "runtime/content/Resources.h"
#include "runtime/core/FieldTraits.h"
#include "runtime/core/Log.h"

#include <algorithm>

namespace rt {

void Material::RegisterLoaders() {
    Resources::RegisterLoader<rt::Shader>([](std::string_view path) -> std::shared_ptr<rt::Shader> {
        // Only presence counts: the file isn't read. The name kept is the path without "Shaders/",
        // so "GorvinUI/Default" is looked up as "Shaders/GorvinUI/Default".
        if (!Resources::Find(std::string("Shaders/") + std::string(path), {".shader", ".json"})) return nullptr;
        return std::make_shared<rt::Shader>(std::string(path));
    });
    // A material asset: {"shader": "GorvinUI/Default", "keywords": ["..."], "color": [r, g, b, a]}.
    Resources::RegisterLoader<Material>([](std::string_view path) -> std::shared_ptr<Material> {
        auto text = Resources::LoadText(path);
        if (!text) return nullptr;
        // With exceptions off, malformed text gives a discarded value, which fails is_object()
        // below.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("shader") || !doc["shader"].is_string()) {
            Log::Errorf("Resources/{}.json: a material needs \"shader\" (a name)", path);
            return nullptr;
        }
        auto m = std::make_shared<Material>(doc["shader"].get<std::string>());
        if (auto k = doc.find("keywords"); k != doc.end()) {
            // An empty array passes, as all_of holds for no elements.
            const bool names =
                k->is_array() && std::all_of(k->begin(), k->end(), [](const nlohmann::json& n) { return n.is_string(); });
            if (!names) {
                Log::Errorf("Resources/{}.json: \"keywords\" must be an array of names", path);
                return nullptr;
            }
            for (auto& n : *k) m->EnableKeyword(n.get<std::string>());
        }
        if (auto c = doc.find("color"); c != doc.end()) {
            Color color;
            std::string error;
            // Read wants a context for resolving references; this one resolves them all to null.
            struct NoContext final : FieldContext {
                SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
                Component* ResolveComponent(std::string_view, std::type_index, std::string&) override { return nullptr; }
                std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string&) override { return nullptr; }
            } none;
            if (!FieldTraits<Color>::Read(*c, color, none, error)) {
                Log::Errorf("Resources/{}.json: \"color\": {}", path, error);
                return nullptr;
            }
            m->SetColor(color);
        }
        return m;
    });
}

}  // namespace rt
