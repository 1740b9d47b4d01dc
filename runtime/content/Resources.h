#pragma once
// Packaged resources by path.
//
// A resource path such as "Configs/LevelCfg" or "SpriteAtlas/ItemAtlas" is relative to
// <content root>/Resources and has no extension: the loader picks the file by the kind asked
// for. Paths never leave the content root: absolute paths, "..", backslashes, control
// characters and symbolic links that lead outside are refused (null result and one error line).

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rt {

class Resources {
public:
    // The content folder (holding Resources/ and Scenes/). Defaults to $BREVANE_CONTENT_DIR,
    // else the content/ folder of the source tree the program was built from.
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    static std::filesystem::path ResourcesRoot() { return ContentRoot() / "Resources"; }

    // True for a relative path with no "..", no backslash, no control characters, not empty.
    static bool IsSafePath(std::string_view path);
    // True when the file, with every symbolic link on its way resolved, lies inside the content
    // root. A link inside the content that points elsewhere is refused like "..".
    static bool IsInsideContentRoot(const std::filesystem::path& file);

    // The file for a resource path with the first of the extensions that exists (each with its
    // dot, e.g. ".json"), or nothing.
    static std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions);

    // A text resource: ".json", ".txt" or ".bytes". Nothing when absent or unsafe.
    static std::optional<std::string> LoadText(std::string_view path);
    // The raw bytes of a text or binary resource (".bytes", ".txt", ".json").
    static std::optional<std::string> LoadBytes(std::string_view path);
    // A whole file by its file-system path (for files found by Find or by folder walks).
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    // Typed assets. A loader is registered once per type; Load<T> caches by (type, path) until
    // ClearCache. A loader returns null when the resource is absent or broken (it logs why).
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader](std::string_view p) -> std::shared_ptr<void> { return loader(p); };
    }
    template <class T>
    static bool HasLoader() {
        return Loaders().count(std::type_index(typeid(T))) != 0;
    }

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // The same as Load<T> for a type known only at run time (the content loader's resource
    // fields). Null when there is no loader for the type or the resource is absent or broken.
    static std::shared_ptr<void> Load(std::type_index type, std::string_view path) { return LoadErased(type, path); }
    static bool HasLoader(std::type_index type) { return Loaders().count(type) != 0; }

    // The resource if it is already loaded; null otherwise (nothing is read, nothing logged).
    template <class T>
    static std::shared_ptr<T> Cached(std::string_view path) {
        return std::static_pointer_cast<T>(CachedErased(std::type_index(typeid(T)), path));
    }

    // Resources of this kind stay cached through UnloadUnused (until ClearCache): for what is
    // small to hold and costly to read again, such as the parsed templates every level builds.
    static void KeepWhenUnused(std::type_index type);

    static void ClearCache();
    // Drops every cached resource that nothing but the cache holds (and so, in turn, what only
    // those held), except the kinds kept: the loader calls it after each scene load, so a
    // level's pictures go with it.
    // Returns how many entries went.
    static std::size_t UnloadUnused();
    // Everything in the cache now. Whoever holds the list keeps those resources through
    // UnloadUnused, e.g. to have a scene's pictures ready when it loads again.
    static std::vector<std::shared_ptr<void>> Loaded();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(std::string_view)>;
    static std::map<std::type_index, ErasedLoader>& Loaders();
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static std::shared_ptr<void> CachedErased(std::type_index type, std::string_view path);
};

}  // namespace rt
