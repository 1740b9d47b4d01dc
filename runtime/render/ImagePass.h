#pragma once
// Full-screen passes by shader name: what an image effect's material does to a camera's frame.
//
//   "Hidden/GVVignetteShader"  blends towards "_Vignette_Color" outside a circle around
//       "_Vignette_Center" (x, y: texture coordinates, y from the bottom). "_Vignette_Settings"
//       x is the intensity (the radius is 1.5 - intensity, in image heights; 1.5 covers all),
//       y the smoothness (the soft edge's width, at least 1e-4). Distances are aspect-corrected,
//       so the circle is round. The colour's alpha scales the blend.

#include "runtime/render/Camera.h"

#include <string_view>

namespace rt {

class Material;

// Applies the pass of the material's shader to the frame in place; false (frame unchanged) when
// the shader has no pass.
bool Blit(const Material& material, ImageBuffer& frame);

// The vignette pass itself (for benchmarks and tests).
void VignettePass(const Material& material, ImageBuffer& frame);

}  // namespace rt
