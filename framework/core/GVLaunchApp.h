#pragma once
// The launch contract: the engine configuration names a class (module and class name, looked
// up in rt::TypeRegistry's named classes); the director creates it and calls StartUp() once.
//
//   rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<Launch>(); });

#include "runtime/core/Value.h"

class GVLaunchApp : public rt::Boxed {
public:
    GVLaunchApp() = default;
    virtual void StartUp() = 0;
};
