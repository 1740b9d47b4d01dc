/*
 * Builds scenes and templates from JSON files and keeps the state and helpers that the content
 * layer shares. Install registers the template loader and a scene source, through which the
 * engine's scene requests reach LoadScene. LoadScene and Instantiate both gather error lines while
 * building, log them, and return false or null on failure. Registrations and the settings of
 * loaded scenes live in the single state object returned by S().
 */
#include "runtime/content/Content.h"

#include "runtime/content/ContentInternal.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

namespace rt {

namespace content_internal {

// Created at first use and never deleted, so it can be used from other static initialisers and is
// still there while the program exits.
ContentState& S() {
    static ContentState* s = new ContentState();
    return *s;
}

// Appended piece by piece: g++ 12 at -O3 reports a false overlap (-Wrestrict) for "\"" + s + "\"".
std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// Gives the path relative to the content root: with the root at /app/content,
// /app/content/Scenes/Menu.json becomes Scenes/Menu.json. A path that lexically falls outside is
// tried again with links resolved, and if that fails too the path is shown as it came.
std::string DisplayName(const fs::path& file) {
    // Lexical first: a link is named where it sits in the content, not where it points.
    fs::path rel = file.lexically_normal().lexically_relative(Resources::ContentRoot().lexically_normal());
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    std::error_code ec;
    rel = fs::relative(file, Resources::ContentRoot(), ec);
    return (ec || rel.empty() ? file : rel).generic_string();
}

std::optional<json> ParseFile(const fs::path& file, std::vector<std::string>& errors) {
    const std::string name = DisplayName(file);
    auto text = Resources::ReadFile(file);
    if (!text) {
        errors.push_back(name + ": (file): -: cannot be read");
        return std::nullopt;
    }
    try {
        // The parser throws on malformed text; the exception is turned into an error line here, so
        // callers only have to test the optional.
        return json::parse(*text);
    } catch (const json::exception& ex) {
        errors.push_back(name + ": (file): json: malformed JSON: " + ex.what());
        return std::nullopt;
    }
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

// Tests the path, then the loader, then the load itself, because a null from the load alone would
// not say which of them was at fault.
std::shared_ptr<void> LoadResourceChecked(std::type_index type, std::string_view path, std::string& error) {
    if (!Resources::IsSafePath(path)) {
        error = "the resource path " + Quote(path) + " leaves the content root";
        return nullptr;
    }
    if (!Resources::HasLoader(type)) {
        error = "no loader for the kind of resource " + Quote(path);
        return nullptr;
    }
    auto r = Resources::Load(type, path);
    if (!r) error = "missing or broken resource " + Quote(path);
    return r;
}

void LogAll(const std::vector<std::string>& errors) {
    for (const auto& e : errors) Log::Error(e);
}

}  // namespace content_internal

using namespace content_internal;

void Content::RegisterContentTypes() {
    Resources::RegisterLoader<Template>([](std::string_view path) -> std::shared_ptr<Template> {
        std::vector<std::string> errors;
        auto t = ParseTemplate(path, errors);
        LogAll(errors);
        return t;
    });
    // The HUD and its panels are built from the same templates by every level.
    Resources::KeepWhenUnused(typeid(Template));
}

void Content::Install() {
    RegisterContentTypes();
    // The Scene argument is ignored: LoadScene asks the engine itself for the scene that takes new
    // objects.
    Engine::Get().AddSceneSource(SceneSource{[](std::string_view name) { return SceneExists(name); },
                                             [](std::string_view name, Scene&) { return LoadScene(name); }});
}

void Content::SetTransformFactory(std::string key, TransformFactory factory) {
    S().factories[std::move(key)] = std::move(factory);
}

bool Content::SceneExists(std::string_view name) { return SceneFile(name).has_value(); }

bool Content::LoadScene(std::string_view name) {
    auto file = SceneFile(name);
    if (!file) {
        Log::Errorf("Scenes/{}.json: (file): -: no such scene", name);
        return false;
    }
    std::vector<std::string> errors;
    json settings;
    const bool ok = BuildScene(*file, nullptr, errors, &settings);
    LogAll(errors);
    // The old scene is gone and the new one holds what it uses: the rest of the cache can go.
    Resources::UnloadUnused();
    // Tested only after logging and unloading, so a failed load trims the cache as well.
    if (!ok) return false;
    Scene& scene = Engine::Get().SceneForNewObjects();
    auto& list = S().sceneSettings;
    // Drops the entries of scenes that no longer exist and any earlier entry of this one. Without
    // that, a scene loaded without settings could still answer with the previous file's.
    std::erase_if(list, [&](const SceneSettingsEntry& e) { return !e.scene || e.scene.Get() == &scene; });
    if (!settings.is_null()) list.push_back(SceneSettingsEntry{&scene, std::move(settings)});
    return true;
}

SceneObject* Content::Instantiate(std::string_view templatePath, Transform* parent, std::string* error) {
    std::vector<std::string> errors;
    std::shared_ptr<Template> t;
    // An unsafe path skips the cache and the disk and goes straight to ParseTemplate below for its
    // error text.
    if (Resources::IsSafePath(templatePath)) {
        // A template made before is not looked for on disk again (that costs more than building it).
        t = Resources::Cached<Template>(templatePath);
        if (!t && Resources::Find(templatePath, {".json"})) t = Resources::Load<Template>(templatePath);
    }
    if (!t) ParseTemplate(templatePath, errors);  // again, for the reason (the loader only logged it)
    SceneObject* root = nullptr;
    if (t) {
        // The template's one root is passed as a list of one, so the first object built is the
        // root of the new tree.
        auto roots = BuildObjects("Resources/" + t->Path() + ".json", parent, {&t->Root()}, true, true, errors);
        if (!roots.empty()) root = roots.front();
    }
    // Makes sure that a null result comes with a reason, even when neither parsing nor building
    // reported one.
    if (errors.empty() && !root)
        errors.push_back("Resources/" + std::string(templatePath) + ".json: (file): -: nothing was built");
    if (!errors.empty()) {
        LogAll(errors);
        if (error) *error = Join(errors);
        return nullptr;
    }
    // Clears what an earlier failed call may have left in a string the caller uses again.
    if (error) error->clear();
    return root;
}

// The reference points into the stored entry, and a later LoadScene may remove that entry, so
// callers should not hold on to it across loads.
const nlohmann::json& Content::SceneSettings(const Scene& scene) {
    static const json none;
    for (auto& e : S().sceneSettings)
        if (e.scene.Get() == &scene) return e.settings;
    return none;
}

// The key is stored even with an empty check, which is what makes it known; registering it again
// replaces the check.
void Content::RegisterSceneSetting(std::string key, SettingCheck check) { S().settings[std::move(key)] = std::move(check); }

}  // namespace rt
