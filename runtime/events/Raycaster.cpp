/*
 * Tracks enabled raycasters in RunState: enabling appends, disabling erases. Active returns the
 * live list by reference, so enabling or disabling a raycaster while iterating can invalidate
 * iterators.
 */
#include "runtime/events/Raycaster.h"

#include "runtime/core/RunState.h"

#include <algorithm>

namespace rt {
namespace {
struct ActiveRaycasters {
    std::vector<Raycaster*> list;
};
std::vector<Raycaster*>& ActiveList() { return RunState::Get().State<ActiveRaycasters>().list; }
}  // namespace

const std::vector<Raycaster*>& Raycaster::Active() { return ActiveList(); }

void Raycaster::OnEnable() { ActiveList().push_back(this); }

void Raycaster::OnDisable() { std::erase(ActiveList(), this); }

}  // namespace rt
