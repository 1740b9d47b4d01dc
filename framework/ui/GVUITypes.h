#pragma once
// Registers the UI framework's component types ("GVUICanvas" with its methods "init" and
// "SetCamera", "GVUIBaseView" as a base for panel views) and makes controllers load view
// templates through the content loader. Call after rt::RegisterUITypes().
void GVRegisterUITypes();
