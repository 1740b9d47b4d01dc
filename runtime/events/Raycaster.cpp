#include "runtime/events/Raycaster.h"

#include <algorithm>

namespace rt {
namespace {
std::vector<Raycaster*>& ActiveList() {
    static auto* list = new std::vector<Raycaster*>();
    return *list;
}
}  // namespace

const std::vector<Raycaster*>& Raycaster::Active() { return ActiveList(); }

void Raycaster::OnEnable() { ActiveList().push_back(this); }

void Raycaster::OnDisable() { std::erase(ActiveList(), this); }

}  // namespace rt
