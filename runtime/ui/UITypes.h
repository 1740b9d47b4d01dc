#pragma once
// Registers the UI system's component types, their fields and methods, and the "rect"
// transform factory of the content loader.
namespace rt {
void RegisterUITypes();
}
