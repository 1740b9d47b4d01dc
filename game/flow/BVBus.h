#pragma once
// Raising a game tag on the framework's bus; nothing happens before the director made the bus.

#include "framework/core/GVEventManager.h"

#include <string_view>

inline void BVRaise(std::string_view tag, const rt::Args& args) {
    if (GVEventManager* bus = GVEventManager::SP()) bus->ExecuteEvent(tag, args);
}
inline void BVRaise(std::string_view tag) {
    if (GVEventManager* bus = GVEventManager::SP()) bus->ExecuteEvent(tag);
}
