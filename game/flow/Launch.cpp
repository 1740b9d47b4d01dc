#include "game/flow/Launch.h"

#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

void Launch::StartUp() { rt::Log::Info("Brevane: launch sequence started"); }

void BVRegisterLaunch() {
    rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<Launch>(); });
}
