#pragma once
// Scenes, templates and JSON assets from the packaged content (format: content/README.md).
//
// A file is loaded whole or not at all: every problem in it (unknown type, field, method or
// object, a value of the wrong type, a missing resource, malformed JSON) is reported with the
// file, the object path and the key, and then nothing of the file stays: the objects already
// made are deactivated and destroyed before any component sees OnCreate.

#include "runtime/content/Resources.h"
#include "runtime/core/Registry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rt {

class Scene;
class SceneObject;
class Transform;

// A parsed template file, cached by Resources (kind "template": Resources/<path>.json). Only
// the JSON is cached; each Instantiate builds fresh objects. A component field of type
// std::shared_ptr<rt::Template> names a template by resource path.
class Template {
public:
    Template(std::string path, nlohmann::json root) : m_path(std::move(path)), m_root(std::move(root)) {}
    const std::string& Path() const { return m_path; }
    // The root object's JSON.
    const nlohmann::json& Root() const { return m_root; }

private:
    std::string m_path;
    nlohmann::json m_root;
};

class Content {
public:
    // Registers the content layer's types and loaders and adds the scene source that serves
    // Engine::LoadScene("Name") from Scenes/Name.json. Call once at start-up and again after
    // each Engine::Reset (which forgets scene sources).
    static void Install();
    // The content layer's registrations (the template loader). Harmless to call twice.
    static void RegisterContentTypes();

    // Transforms other than the plain one are made by factories keyed by the object's JSON key
    // ("rect" for rect transforms, filled in by runtime/ui). create makes the object with its
    // transform under parent (null: a root of the active scene); read applies the key's JSON
    // object to it. Without read, the JSON keys are mapped through the registry's fields of the
    // transform's registered type.
    struct TransformFactory {
        std::function<SceneObject*(std::string name, Transform* parent)> create;
        std::function<bool(Transform& transform, const nlohmann::json& value, std::string& error)> read;
    };
    static void SetTransformFactory(std::string key, TransformFactory factory);

    // True when Scenes/<name>.json exists (and the name stays inside the content root).
    static bool SceneExists(std::string_view name);
    // Loads Scenes/<name>.json into the active scene (the scene source's build). False, with
    // one error line per problem, when the file is broken; nothing of it is loaded then.
    static bool LoadScene(std::string_view name);

    // Builds a new object tree from the template at a resource path under parent (null: a root
    // of the active scene). Null, with the reason in *error (and in the log), when the template
    // is absent or broken; nothing is created then.
    static SceneObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr, std::string* error = nullptr);

    // The "settings" object of a loaded scene (null JSON when it had none). Setting keys are
    // registered by the library that reads them; an unregistered key is an error in the file.
    static const nlohmann::json& SceneSettings(const Scene& scene);
    using SettingCheck = std::function<bool(const nlohmann::json& value, std::string& error)>;
    static void RegisterSceneSetting(std::string key, SettingCheck check = {});

    // JSON assets: Resources::Load<T>(path) reads Resources/<path>.json, which must say
    //   {"kind": "asset", "type": "<registered name of T>", "fields": {...}}
    // Without a reader, each field is mapped by name through the registry's fields of T (which
    // must be registered with TypeRegistry first); unknown fields are errors. Assets may name
    // resources but not scene objects.
    template <class T>
    using AssetReader = std::function<bool(const nlohmann::json& fields, T& out, FieldContext& ctx, std::string& error)>;
    template <class T>
    static void RegisterJsonAsset(AssetReader<T> reader = {}) {
        const TypeInfo* info = TypeRegistry::Get().Find<T>();
        if (!info) {
            ReportUnregisteredAsset(typeid(T).name());
            return;
        }
        const std::type_index type(typeid(T));
        AssetParser parse = [reader, type](const nlohmann::json& fields, FieldContext& ctx,
                                           std::vector<std::string>& errors) -> std::shared_ptr<void> {
            auto out = std::make_shared<T>();
            if (reader) {
                std::string e;
                if (!reader(fields, *out, ctx, e)) {
                    errors.push_back(e.empty() ? "the asset reader refused the fields" : e);
                    return nullptr;
                }
            } else if (!ReadFieldsByName(type, out.get(), fields, ctx, errors)) {
                return nullptr;
            }
            return out;
        };
        RegisterAssetKind(info->name, type, std::move(parse));
        Resources::RegisterLoader<T>(
            [name = info->name](std::string_view path) { return std::static_pointer_cast<T>(LoadAsset(name, path)); });
    }

    // Checks every scene, template and asset under a content root (loading them into an
    // inactive scratch object, so no component runs) and appends one message per problem.
    // Uses the registrations made so far: call every library's Register...Types first. The
    // resource cache is cleared and the content root restored afterwards. The scratch objects
    // are destroyed at the end of the next frame (or by Engine::Reset). Warnings (content that
    // loads but is likely wrong) go to *warnings and do not make the content invalid.
    static bool Validate(const std::filesystem::path& root, std::vector<std::string>& errors,
                         std::vector<std::string>* warnings = nullptr);
    // Checks one resource file that the content layer does not know (tables under
    // Resources/Configs, atlases, materials...). path is the resource path without extension.
    using ResourceCheck =
        std::function<void(std::string_view path, const std::filesystem::path& file, std::vector<std::string>& errors)>;
    // The check for the tables under Resources/Configs; without one, .json tables must parse.
    static void SetTableValidator(ResourceCheck check);
    // Extra checks run on every other resource file that is not a template or an asset.
    static void AddResourceValidator(ResourceCheck check);
    // Checks run on each root object of every scene file the validator builds (the objects as
    // saved: no component has run). Registering a name again replaces its check.
    using SceneCheck = std::function<void(std::string_view file, const SceneObject& root, std::vector<std::string>& errors)>;
    static void SetSceneValidator(std::string name, SceneCheck check);
    // Checks run once on every scene file, with all its root objects (checks across roots: a
    // machine of one root waiting for an event only another root sends). Registering a name
    // again replaces its check.
    using SceneFileCheck =
        std::function<void(std::string_view file, const std::vector<SceneObject*>& roots, std::vector<std::string>& errors)>;
    static void SetSceneFileValidator(std::string name, SceneFileCheck check);
    // Checks run on the root object of every template file the validator builds (as saved: no
    // component has run). Registering a name again replaces its check.
    static void SetTemplateValidator(std::string name, SceneCheck check);

    // The parser RegisterJsonAsset makes for each asset type.
    using AssetParser =
        std::function<std::shared_ptr<void>(const nlohmann::json& fields, FieldContext& ctx, std::vector<std::string>& errors)>;

private:
    static void RegisterAssetKind(std::string typeName, std::type_index type, AssetParser parse);
    static std::shared_ptr<void> LoadAsset(const std::string& typeName, std::string_view path);
    static bool ReadFieldsByName(std::type_index type, void* object, const nlohmann::json& fields, FieldContext& ctx,
                                 std::vector<std::string>& errors);
    static void ReportUnregisteredAsset(const char* typeName);
};

}  // namespace rt
