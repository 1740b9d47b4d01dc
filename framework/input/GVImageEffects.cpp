/*
 * Draws a soft vignette over a camera's image and registers the vignette and bloom settings by
 * field name. OnFirstFrame finds the camera and makes the material once. OnRenderImage then turns
 * the world centre into image coordinates, hands the current settings to the material and blits
 * the frame through it, so changed settings show in the next image.
 */
#include "framework/input/GVImageEffects.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/ImagePass.h"
#include "runtime/render/Material.h"

#include <algorithm>

void GVVignetteComponent::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVVignetteComponent>("GVVignetteComponent")
        .Field("m_Color", &GVVignetteComponent::m_Color)
        .Field("m_CenterPos", &GVVignetteComponent::m_CenterPos)
        .Field("m_Intensity", &GVVignetteComponent::m_Intensity)
        .Field("m_Smooth", &GVVignetteComponent::m_Smooth);
}

void GVVignetteComponent::SetIntensity(float v) { m_Intensity = std::clamp(v, -0.01f, 1.5f); }

void GVVignetteComponent::OnFirstFrame() {
    m_Camera = GetComponent<rt::Camera>();
    if (auto shader = rt::Resources::Load<rt::Shader>(ShaderName))
        m_Material = shader->NewMaterial();
    else
        rt::Log::Errorf("GVVignetteComponent on \"{}\": no shader \"{}\"; no vignette", Owner()->Name(), ShaderName);
}

void GVVignetteComponent::OnRenderImage(rt::ImageBuffer& frame) {
    rt::Camera* camera = m_Camera.Get();
    // Without a material, a camera or a non-empty frame the image is left as it is. The size test
    // also keeps zero out of the divisions below.
    if (!m_Material || !camera || frame.width <= 0 || frame.height <= 0) return;
    // For a screen x of 500, a view that starts at x 100 and a frame 800 wide, u is (500 - 100) /
    // 800 = 0.5.
    const rt::Vec3 screen = camera->WorldToScreenPoint({m_CenterPos.x, m_CenterPos.y, 0});
    const rt::Rect view = camera->PixelRect();
    // Relative to the camera's own image, whose lower-left corner is the viewport's.
    m_uvPos = {(screen.x - view.x) / float(frame.width), (screen.y - view.y) / float(frame.height)};
    m_Material->SetColor("_Vignette_Color", m_Color);
    m_Material->SetVector("_Vignette_Center", {m_uvPos.x, m_uvPos.y, 0, 0});
    m_Material->SetVector("_Vignette_Settings", {m_Intensity, m_Smooth, 0, 0});
    rt::Blit(*m_Material, frame);
}

void GVBloomComponent::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVBloomComponent>("GVBloomComponent")
        .Field("intensity", &GVBloomComponent::intensity)
        .Field("threshold", &GVBloomComponent::threshold);
}
