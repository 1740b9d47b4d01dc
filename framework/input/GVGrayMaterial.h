#pragma once
// The UI shader "GorvinUI/Default" and its greyscale keyword "GORVINUI_ISGRAY" (the front end
// draws a graphic grey while the keyword is on the material it renders with).

#include "runtime/render/Material.h"

#include <memory>

namespace rt {
class Image;
}

inline constexpr const char* GVUIShaderName = "GorvinUI/Default";
inline constexpr const char* GVGrayKeyword = "GORVINUI_ISGRAY";

// A new material of the UI shader.
std::shared_ptr<rt::Material> GVNewUIMaterial();
// Gives the image a material instance of its own (a copy of the one it draws with), so that a
// keyword set on it greys this image only, never every image sharing a material.
std::shared_ptr<rt::Material> GVOwnMaterial(rt::Image& image);
