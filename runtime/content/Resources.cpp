/*
 * Turns resource paths into files under the content root and keeps loaded assets in one
 * process-wide cache. A text request goes through Find, which checks the spelling of the path,
 * tries the extensions in order and then checks where the file really lies, and ends in ReadFile.
 * A typed request goes through LoadErased, which answers from the cache or calls the loader
 * registered for the type. Changing the root drops the cache and the remembered path verdicts, but
 * not the loaders or the kept kinds.
 */
#include "runtime/content/Resources.h"

#include "runtime/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#ifndef BREVANE_DEFAULT_CONTENT_DIR
#define BREVANE_DEFAULT_CONTENT_DIR "content"
#endif

namespace rt {
namespace {

struct ResourceState {
    std::optional<std::filesystem::path> root;
    // The type is part of the key, so one path loaded as two types makes two entries. The
    // shared_ptr<void> still destroys the object as its real type.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Resolving a path walks every folder of it through the file system; content does not move
    // during a run, so the root's real path and each file's verdict are worked out once per root.
    std::optional<std::filesystem::path> realRoot;
    std::unordered_map<std::string, bool> inside;
    std::set<std::type_index> kept;
};

ResourceState& R() {
    // Never deleted, so the state stays usable for code that runs during static destruction at
    // exit.
    static ResourceState* r = new ResourceState();
    return *r;
}

}  // namespace

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    // Opening at the end makes tellg below give the size of the file.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // A regular file is read in one piece at its size; anything else (a pipe) as a stream.
    if (const std::streamoff size = in.tellg(); size > 0) {
        std::string text(std::size_t(size), '\0');
        in.seekg(0);
        // The peek proves that the file ends where its size said. If it grew or shrank meanwhile,
        // the flags are cleared and it is read again as a stream.
        if (in.read(text.data(), size) && in.peek() == std::char_traits<char>::eof()) return text;
        in.clear();
    }
    in.seekg(0);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only a real read error gives nothing. An empty file sets the fail bit of ss, not of in, and
    // comes back as an empty string.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void Resources::SetContentRoot(std::filesystem::path root) {
    R().root = std::move(root);
    // Verdicts and the real path were judged against the former root, so keeping either would
    // answer for the wrong folder.
    R().realRoot.reset();
    R().inside.clear();
    ClearCache();
}

const std::filesystem::path& Resources::ContentRoot() {
    ResourceState& r = R();
    if (!r.root) {
        // The environment is read once, at the first call without a root, and an empty variable
        // counts as unset.
        const char* env = std::getenv("BREVANE_CONTENT_DIR");
        r.root = std::filesystem::path(env && *env ? env : BREVANE_DEFAULT_CONTENT_DIR);
    }
    return *r.root;
}

// Judges the spelling alone and never touches the file system; links are left to
// IsInsideContentRoot.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash show up as an empty last part: "a/" leaves start at 2, equal to
    // the size, and is refused, while "a/b" ends with start at 4.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Resources::IsInsideContentRoot(const std::filesystem::path& file) {
    ResourceState& state = R();
    const std::string key = file.native();
    if (auto it = state.inside.find(key); it != state.inside.end()) return it->second;
    std::error_code ec;
    if (!state.realRoot) {
        std::filesystem::path root = std::filesystem::weakly_canonical(ContentRoot(), ec);
        // A failure to resolve is not stored, here or for the file below, so the next call tries
        // again.
        if (ec) return false;
        state.realRoot = std::move(root);
    }
    const std::filesystem::path& root = *state.realRoot;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const bool verdict = [&] {
    // Component-wise prefix test, so "content2/x" is not taken to be inside "content".
        auto r = root.begin(), f = real.begin();
        for (; r != root.end(); ++r, ++f) {
            if (r->empty() && std::next(r) == root.end()) break;  // trailing separator
            // A path shorter than the root runs out here first, which also keeps *f from being
            // read past the end.
            if (f == real.end() || *r != *f) return false;
        }
        return true;
    }();
    state.inside.emplace(key, verdict);
    return verdict;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) {
        Log::Errorf("Refused resource path \"{}\": it must be relative to the content root and stay inside it", path);
        return std::nullopt;
    }
    const std::filesystem::path base = ResourcesRoot() / std::filesystem::path(std::string(path));
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // Appending keeps dots in the name: "a.b" becomes "a.b.json", where replace_extension
        // would make "a.json".
        candidate += std::string(ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        if (!IsInsideContentRoot(candidate)) {
            Log::Errorf("Refused resource \"{}\": {} leads outside the content root", path, candidate.generic_string());
            // A refused file ends the search; later extensions are not tried in its place.
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The order decides between siblings: with both X.json and X.bytes present, this reads the
    // .json and LoadBytes reads the .bytes.
    auto file = Find(path, {".json", ".txt", ".bytes"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::LoadBytes(std::string_view path) {
    auto file = Find(path, {".bytes", ".txt", ".json"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

void Resources::KeepWhenUnused(std::type_index type) { R().kept.insert(type); }

void Resources::ClearCache() { R().cache.clear(); }

std::size_t Resources::UnloadUnused() {
    auto& cache = R().cache;
    std::size_t total = 0;
    // An atlas holds its texture: freeing the atlas leaves the texture unused for the next pass.
    for (std::size_t gone = 1; gone != 0; total += gone)
        gone = std::erase_if(cache, [&](const auto& entry) {
            // A count of 1 is the cache's own reference. If one pass frees an atlas and the next
            // its texture, gone runs 1, 1, 0 and the total is 2.
            return entry.second.use_count() == 1 && !R().kept.contains(entry.first.first);
        });
    return total;
}

std::vector<std::shared_ptr<void>> Resources::Loaded() {
    std::vector<std::shared_ptr<void>> all;
    all.reserve(R().cache.size());
    for (const auto& entry : R().cache) all.push_back(entry.second);
    return all;
}

std::map<std::type_index, Resources::ErasedLoader>& Resources::Loaders() {
    // Created at first use, so loaders can be registered from static initialisers in whatever
    // order those run.
    static auto* loaders = new std::map<std::type_index, ErasedLoader>();
    return *loaders;
}

std::shared_ptr<void> Resources::CachedErased(std::type_index type, std::string_view path) {
    ResourceState& r = R();
    auto it = r.cache.find(std::make_pair(type, std::string(path)));
    return it == r.cache.end() ? nullptr : it->second;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    ResourceState& r = R();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    auto lit = Loaders().find(type);
    if (lit == Loaders().end()) {
        Log::Errorf("No loader for the kind of resource \"{}\" ({})", path, type.name());
        return nullptr;
    }
    // Cached keys were answered above without this test because only paths that passed it are ever
    // inserted.
    if (!IsSafePath(path)) {
        Log::Errorf("Refused resource path \"{}\": it must be relative to the content root and stay inside it", path);
        return nullptr;
    }
    std::shared_ptr<void> loaded = lit->second(path);
    // A null result is not cached, so a resource that failed is tried again at the next request.
    if (loaded) r.cache.emplace(std::move(key), loaded);
    return loaded;
}

}  // namespace rt
