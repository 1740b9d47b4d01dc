/*
 * Cross-checks the level table against the scene files it names and turns each problem into a
 * message. BVCheckLevels loads the table, then takes the levels in list order: CheckScene reads
 * the level's scene as plain JSON, without building a scene, and the chain test compares NextID
 * with the following record. CollectLevelScenes walks the object tree and returns pointers into
 * the parsed document, so that document has to outlive them. A problem in one level does not stop
 * the checks of the next.
 */
#include "game/flow/BVLevelCheck.h"

#include "game/data/LevelVo.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// Both pointers borrow from the parsed scene. The object is kept beside the component because the
// transition check looks at the component's siblings.
struct Host {
    const json* component;  // the LevelScene
    const json* object;     // its object
};

// The result points at elements inside `object`, so the caller must keep that JSON alive and
// unchanged. A missing or non-array "components" gives an empty list.
std::vector<const json*> ComponentsOf(const json& object, std::string_view type) {
    std::vector<const json*> out;
    if (auto c = object.find("components"); c != object.end() && c->is_array())
        for (const json& component : *c)
            if (component.is_object() && component.value("type", "") == type) out.push_back(&component);
    return out;
}

// Depth first, parent before children. Two LevelScene components on one object give two hosts, so
// they count as duplicates just like two on separate objects.
void CollectLevelScenes(const json& object, std::vector<Host>& hosts) {
    if (!object.is_object()) return;
    for (const json* component : ComponentsOf(object, "LevelScene")) hosts.push_back({component, &object});
    if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
        for (const json& child : *ch) CollectLevelScenes(child, hosts);
}

// A scripted transition needs exactly one machine of its object with the start state.
bool HasOneTransitionMachine(const json& object) {
    int count = 0;
    for (const json* machine : ComponentsOf(object, "Fsm")) {
        // A copy held by this iteration; the `states` iterator points into it and must not be used
        // after it.
        const json fields = machine->value("fields", json::object());
        auto states = fields.find("states");
        count += states != fields.end() && states->is_object() && states->contains("StartStageTransform");
    }
    return count == 1;
}

// A missing field and one of another type, such as 2.0 or "2", both give the fallback.
int IntField(const json& fields, const char* name, int fallback) {
    auto it = fields.find(name);
    return it != fields.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void CheckScene(const LevelVo& level, std::vector<std::string>& errors) {
    const std::string who = "level \"" + level.ID + "\"";
    if (level.Path.empty() || !rt::Content::SceneExists(level.Path)) {
        errors.push_back(who + ": Path \"" + level.Path + "\" names no scene");
        return;
    }
    auto text = rt::Resources::ReadFile(rt::Resources::ContentRoot() / "Scenes" / (level.Path + ".json"));
    // Parsing with exceptions off gives a discarded value for malformed text, which is no object,
    // so the next test covers unreadable and malformed files alike.
    json scene = text ? json::parse(*text, nullptr, false) : json();
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return;  // the scene check reports it
    std::vector<Host> hosts;
    for (const json& root : scene["objects"]) CollectLevelScenes(root, hosts);
    if (hosts.size() != 1) {
        errors.push_back(who + ": scene \"" + level.Path + "\" has " + std::to_string(hosts.size()) +
                         " LevelScene components, not exactly one");
        return;
    }
    const json fields = hosts[0].component->value("fields", json::object());
    // The fallbacks repeat LevelScene's own initial values, so a scene that omits a field is
    // judged by the value the component would start with.
    const int total = IntField(fields, "m_TotalStage", 1);
    const int start = IntField(fields, "m_CurStage", 1);
    // With 3 stages a start of 4 or 0 is reported; a total of 0 is reported whatever the start.
    if (total < 1 || start < 1 || start > total)
        errors.push_back(who + ": scene \"" + level.Path + "\" starts on stage " + std::to_string(start) + " of " +
                         std::to_string(total));
    if (!ComponentsOf(*hosts[0].object, "BVStageTransitionFsm").empty() && !HasOneTransitionMachine(*hosts[0].object))
        errors.push_back(who + ": scene \"" + level.Path +
                         "\": the scripted stage transition needs exactly one machine with the state \"StartStageTransform\"");
}

}  // namespace

void BVCheckLevels(std::string_view text, std::vector<std::string>& errors) {
    // The table's own checks run separately; a table that does not load has nothing to check.
    std::string ignored;
    if (!LevelVoCfgMgr::Validate(text, ignored)) return;
    LevelVoCfgMgr table;
    if (!table.Init(text)) return;
    const auto& levels = table.LevelVoLists();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelVo& level = *levels[i];
        CheckScene(level, errors);
        // For levels A, B, C in order, A must name B, B must name C, and C must name nothing.
        const std::string expected = i + 1 < levels.size() ? levels[i + 1]->ID : std::string();
        if (level.NextID == expected) continue;
        // An unknown id is tested first to get the more precise message. An empty NextID before
        // the last level falls through to the final branch.
        if (!level.NextID.empty() && !table.Has(level.NextID))
            errors.push_back("level \"" + level.ID + "\": NextID \"" + level.NextID + "\" names no level");
        else if (expected.empty())
            errors.push_back("level \"" + level.ID + "\" is the last in Order but its NextID is \"" + level.NextID + "\"");
        else
            errors.push_back("level \"" + level.ID + "\": NextID \"" + level.NextID + "\" does not follow Order (expected \"" +
                             expected + "\")");
    }
}
