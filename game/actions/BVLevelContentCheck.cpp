/*
 * Walks the built objects of one level scene and appends a line to the error list for each id,
 * event, tap or drop that cannot work there. The LevelCheck constructor flattens the object trees
 * and finds the state machines; CollectSources then fills the lists of events, ids and drops that
 * the later passes read. CheckIds also loads the item and recipe tables that CheckDrops uses, so
 * it has to run first. A table that does not load switches off the checks that depend on it and
 * adds no error here.
 */
#include "game/actions/BVLevelContentCheck.h"

#include "game/actions/BVItemDrag.h"

#include "game/data/AchievementVo.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/LevelVo.h"
#include "runtime/anim/AnimClip.h"
#include "runtime/anim/Animator.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/physics2d/Physics2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Reads a table afresh into an object of its own, owned by the caller. M has to offer
// ResourcePath, Validate and Init. Callers take null to mean that nothing can be checked against
// this table.
template <class M>
std::unique_ptr<M> LoadTable() {
    auto table = std::make_unique<M>();
    auto text = rt::Resources::LoadText(M::ResourcePath);
    std::string ignored;
    // The tests run left to right: Validate needs the text to be there, and Init only gets text
    // that has passed Validate.
    if (!text || !M::Validate(*text, ignored) || !table->Init(*text)) return nullptr;  // its own check reports it
    return table;
}

// Depth first, each object before its children, starting with o itself. Whether an object is
// active is not asked, so objects that start switched off are checked too.
void Walk(rt::SceneObject* o, std::vector<rt::SceneObject*>& out) {
    out.push_back(o);
    rt::Transform* t = o->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) Walk(t->GetChild(i)->Owner(), out);
}

// Climbs from the object and puts each parent's name in front until it stands on one of the
// scene's roots. For Door under Room under the root Level, path grows from "Door" to "Room/Door"
// to "Level/Room/Door" and the loop ends. A root gives just its own name.
std::string PathOf(const rt::SceneObject* o, const std::set<const rt::SceneObject*>& roots) {
    std::string path = o->Name();
    while (!roots.contains(o)) {
        rt::Transform* parent = o->GetTransform()->Parent();
        // Ends the climb for an object that is not below any of the given roots.
        if (!parent) break;
        o = parent->Owner();
        path = o->Name() + "/" + path;
    }
    return path;
}

// Where an event can come from.
struct Source {
    // Either sender or animated is set, never both: CollectSources fills the first for actions and
    // the second for animation events.
    const rt::Fsm* sender = nullptr;      // an action's machine, or null for an animation event
    const rt::FsmEventTarget* to = nullptr;  // null: the sender itself
    const rt::SceneObject* animated = nullptr;  // an animation event reaches the machines of this object
};

class LevelCheck {
public:
    // The file view and the error list are kept by reference, and the objects and machines as
    // plain pointers, so all of them must outlive the check. The walk has to be complete before
    // the machines are gathered, since they are taken from m_objects.
    LevelCheck(std::string_view file, std::string level, const std::vector<rt::SceneObject*>& roots,
               std::vector<std::string>& errors)
        : m_file(file), m_level(std::move(level)), m_roots(roots.begin(), roots.end()), m_errors(errors) {
        for (rt::SceneObject* r : roots) Walk(r, m_objects);
        for (rt::SceneObject* o : m_objects)
            for (rt::Fsm* m : o->GetComponents<rt::Fsm>()) m_machines.push_back(m);
    }

    void Run() {
        CollectSources();
        CheckIds();
        CheckEvents();
        CheckDrops();
    }

private:
    // A null object stands for the file as a whole. A finished line looks like:
    // Scenes/Level3.json: Level/Door: Fsm "Main".states.Idle: level 3: the reason.
    void Error(const rt::SceneObject* o, const std::string& key, const std::string& reason) {
        m_errors.push_back(fmt::format("{}: {}: {}: level {}: {}", m_file, o ? PathOf(o, m_roots) : "(file)", key, m_level, reason));
    }
    static std::string MachineKey(const rt::Fsm& m, const std::string& state) {
        return fmt::format("Fsm \"{}\".states.{}", m.MachineName(), state);
    }

    // Goes once over the actions and once over the animators. The missing collider for a tap is
    // reported here as well, because the state, the action and its collected drops are at hand in
    // this loop.
    void CollectSources() {
        for (rt::Fsm* m : m_machines)
            for (auto& s : m->States())
                for (auto& a : s->Actions()) {
                    for (const std::string& e : a->SentEvents()) m_sources[e].push_back({m, a->SentTo(), nullptr});
                    BVActionIds ids;
                    // An action without this interface leaves ids empty, and the tap test below
                    // then sees no drops. ids is made anew for each action, so an id is filed
                    // under the state that names it.
                    if (auto* n = dynamic_cast<const BVNamesIds*>(a.get())) {
                        n->CollectIds(ids);
                        for (int id : ids.pickedItems) m_picked.push_back({id, m, s->Name()});
                        for (int id : ids.removedItems) m_removed.push_back({id, m, s->Name()});
                        for (int id : ids.achievements) m_achievements.push_back({id, m, s->Name()});
                        for (auto& d : ids.drops) m_drops.push_back({d, m, s->Name()});
                    }
                    // Waiting for the player on the machine's own object (a tap, a pick-up).
                    if (a->WaitsWhileActive() && ids.drops.empty() && !m->Owner()->GetComponent<rt::Collider2D>())
                        Error(m->Owner(), MachineKey(*m, s->Name()) + " (" + a->TypeName() + ")",
                              "waits for a tap on an object without a 2D collider: no tap ever reaches it");
                }
        for (rt::SceneObject* o : m_objects)
            for (rt::Animator* animator : o->GetComponents<rt::Animator>()) {
                const auto& controller = animator->Controller();
                if (!controller) continue;
                // Only a "SendEvent" call with a string argument counts. A clip shared by two
                // states adds its source twice, which changes nothing: CheckEvents asks only
                // whether some source fits.
                for (const rt::AnimLayer& layer : controller->layers)
                    for (const rt::AnimState& state : layer.states)
                        if (state.clip)
                            for (const rt::AnimEvent& ev : state.clip->events)
                                if (ev.method == "SendEvent" && ev.arg.IsString())
                                    m_sources[ev.arg.AsString()].push_back({nullptr, nullptr, o});
            }
    }

    void CheckIds() {
        m_items = LoadTable<BagItemVoCfgMgr>();
        m_recipes = LoadTable<BagItemCombineVoCfgMgr>();
        auto achievements = LoadTable<AchievementVoCfgMgr>();
        // Reports each use that has no record, so an id named in two states gives two errors. The
        // known flag must be tested before has is called, because the lambdas passed in
        // dereference the table pointer.
        auto check = [&](const std::vector<Use<int>>& uses, bool known, auto has, const char* what) {
            if (!known) return;
            for (auto& u : uses)
                if (!has(u.value))
                    Error(u.machine->Owner(), MachineKey(*u.machine, u.state), fmt::format("{} {} is not in its table", what, u.value));
        };
        auto hasItem = [&](int id) { return m_items->Has(id); };
        check(m_picked, m_items != nullptr, hasItem, "bag item");
        check(m_removed, m_items != nullptr, hasItem, "bag item");
        check(m_achievements, achievements != nullptr, [&](int id) { return achievements->Has(id); }, "achievement");
    }

    bool Reaches(const Source& s, const rt::Fsm& receiver) const {
        // Has to come first: a source from an animation has no sender for the next line to
        // dereference.
        if (s.animated) return s.animated == receiver.Owner();
        return s.to ? s.to->MayReach(*s.sender, receiver) : s.sender == &receiver;
    }

    static bool HasTransition(const rt::FsmState& s, std::string_view event) {
        return std::any_of(s.Transitions().begin(), s.Transitions().end(), [&](auto& t) { return t.first == event; });
    }

    // An action set to run every frame never finishes (the registered field "everyFrame").
    static bool RunsEveryFrame(const rt::FsmAction& a) {
        // Looks the field up through the type registry by the action's type name. An action that
        // registers no readable "everyFrame" counts as one that finishes.
        const rt::FsmActionType* type = rt::FsmActions::Find(a.TypeName());
        const rt::TypeInfo* info = rt::TypeRegistry::Get().Find(a.TypeName());
        const rt::FieldInfo* field = info ? info->FindValue("everyFrame") : nullptr;
        if (!type || !field || !field->get) return false;
        // The getter works on the action's concrete type, so cast first turns the base pointer
        // into the matching one. const is taken off only to make that call; the field is just
        // read.
        return field->get(type->cast(const_cast<rt::FsmAction*>(&a))).AsBool();
    }

    void CheckEvents() {
        // FINISHED comes only once every action of the state has finished.
        for (rt::Fsm* m : m_machines)
            for (auto& s : m->States()) {
                // A state without a FINISHED transition may hold actions that run every frame, as
                // nothing waits for their end.
                if (!HasTransition(*s, rt::Fsm::kFinished)) continue;
                for (auto& a : s->Actions())
                    if (RunsEveryFrame(*a)) {
                        Error(m->Owner(), MachineKey(*m, s->Name()) + ".next",
                              a->TypeName() + " runs every frame and never finishes, so the state never moves on");
                        // One such action is enough to hold the state, so it is reported once and
                        // not once per action.
                        break;
                    }
            }
        // A tap, pick-up or drop that tells its own state of it while that state has no way out
        // on the event: the player's act is used up (a picked item, a dropped one) for nothing.
        for (rt::Fsm* m : m_machines)
            for (auto& s : m->States())
                for (auto& a : s->Actions()) {
                    const rt::FsmEventTarget* to = a->SentTo();
                    // No target, Self and Host all bring the event back to the sender. An event
                    // aimed elsewhere needs no transition in this state and is left to the last
                    // pass.
                    if (!a->WaitsWhileActive() || (to && to->kind != rt::FsmEventTarget::Kind::Self && to->kind != rt::FsmEventTarget::Kind::Host))
                        continue;
                    for (const std::string& e : a->SentEvents())
                        if (!HasTransition(*s, e))
                            Error(m->Owner(), MachineKey(*m, s->Name()) + " (" + a->TypeName() + ")",
                                  fmt::format("sends \"{}\" to this state when the player acts, but the state has no transition on it", e));
                }
        for (rt::Fsm* m : m_machines)
            for (auto& s : m->States())
                for (auto& [event, next] : s->Transitions()) {
                    // These events are raised by code and not by anything in the scene, so
                    // m_sources need not hold them. Without this line they would be reported as
                    // unsent.
                    if (event == rt::Fsm::kFinished || rt::FsmCodeEvents::IsDeclared(event)) continue;
                    auto it = m_sources.find(event);
                    const bool sent = it != m_sources.end() &&
                                      std::any_of(it->second.begin(), it->second.end(), [&](const Source& src) { return Reaches(src, *m); });
                    // Finding the name is not enough; a source must also reach this machine. If a
                    // door's machine sends "Open" only to itself, a lamp's machine with a
                    // transition on "Open" is still reported.
                    if (!sent)
                        Error(m->Owner(), MachineKey(*m, s->Name()) + ".on." + event,
                              fmt::format("nothing in the level sends \"{}\" to this machine, so the state waits for ever", event));
                }
    }

    // The items the level hands out: picked up, or made from ingredients that all are.
    std::set<int> ItemsHandedOut() const {
        std::set<int> out;
        for (auto& u : m_picked) out.insert(u.value);
        if (!m_recipes) return out;
        // Repeats until a whole pass adds nothing, because a recipe may need the product of one
        // that comes later in the table. With 1 and 2 picked up, and the recipes 2+3 makes 4 and
        // then 1+2 makes 3, the first pass adds 3, the second adds 4 and the third ends the loop.
        // Amounts are not looked at, only which items occur.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& [id, recipe] : m_recipes->ItemTable()) {
                // A recipe without ingredients has to be skipped: all_of is true for an empty
                // list, so its product would count as handed out.
                if (out.contains(recipe->ItemID) || recipe->Items.empty()) continue;
                // insert stands to the left of the || so that it runs even when grew is already
                // true.
                if (std::all_of(recipe->Items.begin(), recipe->Items.end(), [&](int i) { return out.contains(i); }))
                    grew = out.insert(recipe->ItemID).second || grew;
            }
        }
        return out;
    }

    void CheckDrops() {
        // Without item records there are no UseTarget names to compare. A missing recipe table is
        // no reason to stop: handedOut then holds just the picked items.
        if (!m_items) return;
        const std::set<int> handedOut = ItemsHandedOut();
        // Each drop target takes an item of the level.
        for (auto& d : m_drops) {
            const rt::SceneObject* t = d.value.target;
            // A target taken from a variable is unknown here, so this drop cannot be judged.
            if (!t) continue;
            // Takes in items from the whole table, handed out here or not, which tells the two
            // errors below apart. If items 7 and 9 list "Lock" but the level hands out only 3, the
            // second error names 7 and 9; if no item lists it, the first one is given.
            std::vector<int> listing;
            for (auto& [id, item] : m_items->ItemTable())
                if (BVItemNames(item->UseTarget, t->Name())) listing.push_back(id);
            const std::string key = MachineKey(*d.machine, d.state) + " (BVItemDrop)";
            if (listing.empty())
                Error(d.machine->Owner(), key, fmt::format("no bag item lists \"{}\" in its UseTarget, so the drop takes nothing", t->Name()));
            else if (std::none_of(listing.begin(), listing.end(), [&](int id) { return handedOut.contains(id); }))
                Error(d.machine->Owner(), key,
                      fmt::format("the items that list \"{}\" in their UseTarget ({}) are not handed out in this level", t->Name(),
                                  fmt::join(listing, ", ")));
            if (!t->GetComponent<rt::Collider2D>())
                Error(t, "components", "a drop target without a 2D collider: a released item never finds it");
        }
        // Every object an item of the level is meant for takes it (unless a drop's target comes
        // from a variable: that one could be any object).
        if (std::any_of(m_drops.begin(), m_drops.end(), [](auto& d) { return !d.value.target; })) return;
        for (int id : handedOut) {
            auto item = m_items->GetConfig(id);
            // A picked id without a record has been reported by CheckIds already, and an item
            // without a UseTarget is meant for no object.
            if (!item || !item->UseTarget) continue;
            for (rt::SceneObject* o : m_objects) {
                // Objects are matched by name, so when two objects share a name the item has to be
                // taken by both.
                if (!BVItemNames(item->UseTarget, o->Name())) continue;
                // One and the same drop has to meet all the conditions: it targets this very
                // object, finds a machine there if it stores the id, and the object has a collider
                // to be hit.
                const bool takes = std::any_of(m_drops.begin(), m_drops.end(), [&](const Use<BVActionIds::Drop>& d) {
                    return d.value.target == o && (!d.value.needsMachine || !o->GetComponents<rt::Fsm>().empty()) &&
                           o->GetComponent<rt::Collider2D>();
                });
                if (!takes)
                    Error(o, "UseTarget", fmt::format("bag item {} is meant for \"{}\", but no drop here takes it: it would fly back",
                                                      id, o->Name()));
            }
        }
    }

    template <class T>
    struct Use {
        // An id or a drop kept together with the place that names it, so that a later pass can
        // still build the error key.
        T value;
        const rt::Fsm* machine;
        std::string state;
    };

    std::string_view m_file;
    std::string m_level;
    std::set<const rt::SceneObject*> m_roots;
    std::vector<std::string>& m_errors;
    std::vector<rt::SceneObject*> m_objects;
    std::vector<rt::Fsm*> m_machines;
    std::map<std::string, std::vector<Source>, std::less<>> m_sources;
    std::vector<Use<int>> m_picked, m_removed, m_achievements;
    std::vector<Use<BVActionIds::Drop>> m_drops;
    std::unique_ptr<BagItemVoCfgMgr> m_items;
    std::unique_ptr<BagItemCombineVoCfgMgr> m_recipes;
};

}  // namespace

void BVCheckLevelScene(std::string_view file, const std::vector<rt::SceneObject*>& roots, std::vector<std::string>& errors) {
    if (roots.empty() || !file.starts_with("Scenes/") || !file.ends_with(".json")) return;
    // Cuts 7 characters for "Scenes/" and 5 for ".json": "Scenes/Level12.json" has 19, so 19 - 12
    // = 7 remain, "Level12". The prefix and suffix cannot overlap, so after the tests above the
    // length is at least 12 and the subtraction does not wrap.
    const std::string_view scene = file.substr(7, file.size() - 12);
    auto levels = LoadTable<LevelVoCfgMgr>();
    if (!levels) return;
    for (const auto& level : levels->LevelVoLists())
        if (level && level->Path == scene) {
            // The first level with this path is the one checked, and its ID goes into each error.
            // Later records with the same path are not looked at.
            LevelCheck(file, level->ID, roots, errors).Run();
            return;
        }
}
