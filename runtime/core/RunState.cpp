/*
 * Keeps one process-wide object that holds the engine and a slot per state type, and resets them
 * together. Each state made through State<T>() leaves a reset entry in the same list that
 * AddReset() fills, so the list keeps the order of first use. Reset() clears the engine, walks
 * that list backwards and, if reporting is on, logs what LiveObjects() still finds.
 */
#include "runtime/core/RunState.h"

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"

#include <algorithm>

namespace rt {

RunState& RunState::Get() {
    // Never freed: facades may be reached from static destructors and from the log.
    static RunState* state = new RunState();
    return *state;
}

RunState::RunState() : m_engine(new Engine()) {}

std::size_t RunState::NextIndex() {
    // One counter serves all State<T>() instantiations; each takes its number once, so no two
    // types share a slot.
    static std::size_t next = 0;
    return next++;
}

void* RunState::Make(std::size_t index, const char* name, void* (*make)(), void (*reset)(void*)) {
    if (m_states.size() <= index) m_states.resize(index + 1);
    // make() may itself ask for another state and grow m_states; the right side of the assignment
    // runs first, so the slot is looked up after such growth.
    void* p = m_states[index] = make();
    m_resets.push_back(Entry{name, [p, reset] { reset(p); }});
    return p;
}

void RunState::AddReset(std::string name, std::function<void()> reset) {
    for (Entry& e : m_resets)
        if (e.name == name) {
            e.reset = std::move(reset);
            return;
        }
    m_resets.push_back(Entry{std::move(name), std::move(reset)});
}

void RunState::Reset() {
    m_engine->Reset();
    // A reset may make state it did not have yet; only the entries present now run.
    const std::size_t n = m_resets.size();
    for (std::size_t i = n; i-- > 0;) {
        // Copied out, because a reset that adds entries may reallocate m_resets while the function
        // is still running.
        std::function<void()> reset = m_resets[i].reset;
        if (reset) reset();
    }
    if (!m_reportLive) return;
    std::vector<std::string> live = LiveObjects();
    if (live.empty()) return;
    std::string list;
    for (const std::string& l : live) list += (list.empty() ? "" : ", ") + l;
    Log::Warningf("Still alive after the run state's reset ({}): {}", live.size(), list);
}

std::vector<std::string> RunState::LiveObjects() {
    std::vector<std::string> out;
    const Scene* kept = Engine::Get().PersistentScene();
    for (std::size_t i = 1; i < detail::g_objectPageCount * detail::kObjectPageSize; ++i) {
        // The high bits of the index pick the page, the low bits the slot within it.
        const Object* o = detail::g_objectPages[i >> detail::kObjectPageBits][i & (detail::kObjectPageSize - 1)].object;
        if (!o || o == kept) continue;
        if (auto* so = dynamic_cast<const SceneObject*>(o)) {
            out.push_back("SceneObject \"" + so->Name() + "\"");
        } else if (auto* c = dynamic_cast<const Component*>(o)) {
            const std::string_view type = TypeRegistry::Get().NameOf(*c);
            out.push_back((type.empty() ? std::string("Component") : std::string(type)) + " on \"" + c->Name() + "\"");
        } else if (auto* s = dynamic_cast<const Scene*>(o)) {
            out.push_back("Scene \"" + s->Name() + "\"");
        } else {
            out.push_back("Object");
        }
    }
    return out;
}

}  // namespace rt
