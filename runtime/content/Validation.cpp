/*
 * Checks a whole content folder by building it. Validate makes the folder the content root for the
 * duration of the call, builds each scene and template under one inactive scratch object, and
 * hands the results to the registered checks, which append to a shared error list.
 * ValidateResourceFile sorts the other files into pictures, tables, assets and templates by
 * folder, extension and content. The setters only store checks, so they have to run before
 * Validate to count. Success means that the error list did not grow.
 */
#include "runtime/content/ContentInternal.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <algorithm>

namespace rt {

using namespace content_internal;

void Content::SetTableValidator(ResourceCheck check) { S().tableCheck = std::move(check); }
// These checks have no name and pile up: adding the same one twice runs it twice. The named kinds
// below replace an earlier check of the same name.
void Content::AddResourceValidator(ResourceCheck check) { S().resourceChecks.push_back(std::move(check)); }
// An empty function under a name switches that check off, since Validate skips empty ones.
void Content::SetSceneValidator(std::string name, SceneCheck check) { S().sceneChecks[std::move(name)] = std::move(check); }
// Called once per scene file with all its root objects together, where a scene check gets one root
// at a time.
void Content::SetSceneFileValidator(std::string name, SceneFileCheck check) {
    S().sceneFileChecks[std::move(name)] = std::move(check);
}
void Content::SetTemplateValidator(std::string name, SceneCheck check) {
    S().templateChecks[std::move(name)] = std::move(check);
}

namespace {

// True for "Icons/Sword.json" beside "Icons/Sword.png" or "Icons/Sword.jpg". Such a .json goes to
// the resource checks and is not read as an asset or a template.
bool HasImageSibling(const fs::path& file) {
    for (const char* ext : {".png", ".jpg"}) {
        fs::path p = file;
        p.replace_extension(ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return true;
    }
    return false;
}

// A stretched rectangle (anchors apart on an axis) takes its size difference from m_SizeDelta,
// whose default is 100 x 100: written without it, the rectangle is 100 pixels larger than its
// anchors span, which is rarely meant (a cover over its neighbours, a ring round the next tile).
void WarnStretchedWithoutSize(const std::string& file, const json& o, const std::string& path) {
    if (!o.is_object()) return;
    const std::string here = path.empty() ? o.value("name", std::string("(root)")) : path + "/" + o.value("name", std::string("?"));
    if (auto r = o.find("rect"); r != o.end() && r->is_object() && !r->contains("m_SizeDelta")) {
        auto axis = [&](const char* key, int i) {
            auto a = r->find(key);
            // A missing or malformed anchor counts as 0.5, so a rect with neither anchor is not
            // stretched. With m_AnchorMin [0, 0.5] and m_AnchorMax [1, 0.5], axis 0 compares 0
            // with 1 and is.
            return a != r->end() && a->is_array() && a->size() == 2 && (*a)[i].is_number() ? (*a)[i].get<float>() : 0.5f;
        };
        const bool stretched = axis("m_AnchorMin", 0) != axis("m_AnchorMax", 0) || axis("m_AnchorMin", 1) != axis("m_AnchorMax", 1);
        if (stretched && S().warningSink)
            S().warningSink->push_back(file + ": " + here +
                                       ": rect: stretched without m_SizeDelta, so it is 100 pixels larger than its anchors "
                                       "span (write [0, 0] to fit them)");
    }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (const json& child : *ch) WarnStretchedWithoutSize(file, child, here);
}

void ValidateResourceFile(const fs::path& file, const fs::path& resources, Transform* scratch, std::vector<std::string>& errors) {
    std::error_code ec;
    fs::path rel = fs::relative(file, resources, ec);
    fs::path stem = rel;
    stem.replace_extension();
    // The path as a caller of Load would write it: Resources/Configs/LevelCfg.json gives
    // "Configs/LevelCfg".
    const std::string path = stem.generic_string();
    const bool isJson = file.extension() == ".json";
    // Compares the whole first folder name, so "ConfigsOld/x.json" is not a table.
    const bool isTable = !rel.empty() && *rel.begin() == "Configs";
    auto runChecks = [&] {
        for (auto& check : S().resourceChecks) check(path, file, errors);
    };
    if (!isJson || HasImageSibling(file)) {
        runChecks();
        return;
    }
    if (isTable) {
        // A table check takes the place of the plain parse and has to report unreadable text
        // itself; without one, a table is only parsed.
        if (S().tableCheck)
            S().tableCheck(path, file, errors);
        else
            ParseFile(file, errors);
        return;
    }
    auto j = ParseFile(file, errors);
    if (!j) return;
    // The "kind" member alone separates an asset from a template, so it has to be tested before
    // anything is built.
    if (j->is_object() && j->contains("kind")) {
        ParseAsset(file, *j, "", errors);
        return;
    }
    if (!j->is_object()) {
        errors.push_back(DisplayName(file) + ": (file): -: a template is one root object");
        return;
    }
    const std::string shown = DisplayName(file);
    WarnStretchedWithoutSize(shown, *j, "");
    for (SceneObject* root : BuildObjects(shown, scratch, {&*j}, true, true, errors))
        for (const auto& [name, check] : S().templateChecks)
            if (check && root) check(shown, *root, errors);
}

// Files that lead outside the content root (through links) go to outside instead.
std::vector<fs::path> FilesUnder(const fs::path& dir, std::vector<fs::path>& outside) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that does not exist gives an empty list and no error, so content without Scenes or
    // Resources can still pass.
    if (!fs::is_directory(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        if (p.extension() == ".md" || p.filename().string().starts_with(".")) continue;
        // The walk does not enter linked folders, but is_regular_file follows a linked file, so
        // its target is judged here. The verdict is against the current content root, which
        // Validate has to set first.
        if (!Resources::IsInsideContentRoot(p)) {
            outside.push_back(p);
            continue;
        }
        files.push_back(p);
    }
    // Directory order is unspecified; sorting gives the same order of errors on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool Content::Validate(const std::filesystem::path& root, std::vector<std::string>& errors, std::vector<std::string>* warnings) {
    std::vector<std::string> ignored;
    // The sink may point at the local list, so it has to be set back to null before this function
    // returns.
    S().warningSink = warnings ? warnings : &ignored;
    // A copy, not a reference: ContentRoot returns the stored path itself, which SetContentRoot is
    // about to overwrite.
    const fs::path previous = Resources::ContentRoot();
    // The caller's list may already hold errors; only those added from here on decide the result.
    const std::size_t before = errors.size();
    // This also empties the resource cache, so assets loaded during the checks come from this root
    // and not from the former one.
    Resources::SetContentRoot(root);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back(root.generic_string() + ": (file): -: the content root is not a folder");
    } else {
        SceneObject* scratch = SceneObject::Create("ContentValidation");
        scratch->SetActive(false);
        scratch->SetHidden(true);
        std::vector<fs::path> outside;
        for (const fs::path& f : FilesUnder(root / "Scenes", outside)) {
            if (f.extension() != ".json") {
                errors.push_back(DisplayName(f) + ": (file): -: scenes are .json files");
                continue;
            }
            Transform* parent = scratch->GetTransform();
            // Objects of earlier scenes stay under scratch until the end. If those left 3
            // children, this scene's roots start at index 3.
            const int first = parent->ChildCount();
            const bool built = BuildScene(f, parent, errors, nullptr);
            if (auto text = Resources::ReadFile(f)) {
                // Parsing without exceptions turns broken text into a discarded value, which is
                // not an object, so the size warnings are skipped for it.
                const json scene = json::parse(*text, nullptr, false);
                if (scene.is_object() && scene.contains("objects") && scene["objects"].is_array())
                    for (const json& o : scene["objects"]) WarnStretchedWithoutSize(DisplayName(f), o, "");
            }
            std::vector<SceneObject*> roots;
            // Collected before any check runs, so a check that adds or moves children does not
            // disturb the walk.
            for (int i = first; i < parent->ChildCount(); ++i) roots.push_back(parent->GetChild(i)->Owner());
            for (SceneObject* r : roots)
                for (const auto& [name, check] : S().sceneChecks)
                    if (check) check(DisplayName(f), *r, errors);
            // A refused file's objects are only waiting to be destroyed: its own errors say enough.
            if (built)
                for (const auto& [name, check] : S().sceneFileChecks)
                    if (check) check(DisplayName(f), roots, errors);
        }
        const fs::path resources = root / "Resources";
        for (const fs::path& f : FilesUnder(resources, outside))
            ValidateResourceFile(f, resources, scratch->GetTransform(), errors);
        for (const fs::path& f : outside)
            errors.push_back(DisplayName(f) + ": (file): -: a link that leads outside the content root");
        Destroy(scratch);
    }
    // Reached for a missing folder too, so the former root comes back on both branches. The cache
    // is emptied once more and refills as resources are asked for.
    Resources::SetContentRoot(previous);
    S().warningSink = nullptr;
    return errors.size() == before;
}

}  // namespace rt
