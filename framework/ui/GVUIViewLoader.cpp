/*
 * Keeps one instantiate function for the whole process and forwards view loads to it; until Set
 * installs one, Load returns null with a reason.
 */
#include "framework/ui/GVUIViewLoader.h"

GVUIViewLoader::Instantiate& GVUIViewLoader::Current() {
    static Instantiate current;
    return current;
}

void GVUIViewLoader::Set(Instantiate instantiate) { Current() = std::move(instantiate); }

rt::SceneObject* GVUIViewLoader::Load(std::string_view path, std::string& error) {
    if (!Current()) {
        error = "no view loader is installed";
        return nullptr;
    }
    return Current()(path, error);
}
