#pragma once
// Shared by the content layer's sources only: its registrations and the helpers of file
// reading, object building, assets and validation.

#include "runtime/content/Content.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rt::content_internal {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct SceneSettingsEntry {
    Ref<Scene> scene;
    json settings;
};

struct AssetKind {
    std::type_index type;
    Content::AssetParser parse;
};

struct ContentState {
    std::map<std::string, Content::TransformFactory, std::less<>> factories;
    std::map<std::string, Content::SettingCheck, std::less<>> settings;
    std::map<std::string, AssetKind, std::less<>> assets;
    Content::ResourceCheck tableCheck;
    std::vector<Content::ResourceCheck> resourceChecks;
    std::map<std::string, Content::SceneCheck, std::less<>> sceneChecks;
    std::map<std::string, Content::SceneFileCheck, std::less<>> sceneFileChecks;
    std::map<std::string, Content::SceneCheck, std::less<>> templateChecks;
    std::vector<SceneSettingsEntry> sceneSettings;
    // While the validator runs, warnings of the files it builds go here instead of the log.
    std::vector<std::string>* warningSink = nullptr;
};

ContentState& S();

std::string Quote(std::string_view s);
// The file's name as messages show it: relative to the content root.
std::string DisplayName(const fs::path& file);
// Parses a whole file; on failure appends "<file>: (file): json: <reason>".
std::optional<json> ParseFile(const fs::path& file, std::vector<std::string>& errors);
std::string Join(const std::vector<std::string>& lines);
// Resources by path for any reader; shared by object files and assets.
std::shared_ptr<void> LoadResourceChecked(std::type_index type, std::string_view path, std::string& error);
void LogAll(const std::vector<std::string>& errors);

// Builds the objects of one file under parent (null: roots of the active scene) and appends its
// problems to errors; on any problem (or with keep false) nothing of it stays.
std::vector<SceneObject*> BuildObjects(std::string file, Transform* parent, const std::vector<const json*>& roots,
                                       bool singleRoot, bool keep, std::vector<std::string>& errors);
std::optional<fs::path> SceneFile(std::string_view name);
// Checks a template file's shape: one root object.
std::shared_ptr<Template> ParseTemplate(std::string_view path, std::vector<std::string>& errors);
// Reads a scene file into the active scene, or (validation) under a scratch parent.
bool BuildScene(const fs::path& file, Transform* parent, std::vector<std::string>& errors, json* settingsOut);
// Parses an asset file; typeName empty accepts any registered asset type.
std::shared_ptr<void> ParseAsset(const fs::path& file, const json& j, std::string_view typeName,
                                 std::vector<std::string>& errors);

}  // namespace rt::content_internal
