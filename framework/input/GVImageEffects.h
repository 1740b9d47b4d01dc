#pragma once
// Camera image effects.

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/render/Camera.h"

#include <memory>

namespace rt {
class Material;
class TypeRegistry;
}  // namespace rt

// Darkens (or tints) the image outside a soft circle around a world position: the material of
// "Hidden/GVVignetteShader" with "_Vignette_Color", "_Vignette_Center" and "_Vignette_Settings".
class GVVignetteComponent : public rt::ImageEffect {
public:
    static void RegisterType(rt::TypeRegistry& r);
    static constexpr const char* ShaderName = "Hidden/GVVignetteShader";

    float Intensity() const { return m_Intensity; }
    // Clamped to -0.01 .. 1.5.
    void SetIntensity(float v);
    rt::Vec2 CenterPos() const { return m_CenterPos; }
    void SetCenterPos(rt::Vec2 v) { m_CenterPos = v; }
    const std::shared_ptr<rt::Material>& GetMaterial() const { return m_Material; }
    rt::Vec2 UvPos() const { return m_uvPos; }

    void OnRenderImage(rt::ImageBuffer& frame) override;

    rt::Color m_Color{0, 0, 0, 1};
    rt::Vec2 m_CenterPos{0, 0};
    float m_Intensity = 1.f;
    float m_Smooth = 0.01f;

protected:
    void OnFirstFrame() override;

private:
    rt::Ref<rt::Camera> m_Camera;
    std::shared_ptr<rt::Material> m_Material;
    rt::Vec2 m_uvPos{0, 0};
};

// Bloom settings; it draws nothing (the frame passes unchanged).
class GVBloomComponent : public rt::ImageEffect {
public:
    static void RegisterType(rt::TypeRegistry& r);
    static constexpr const char* Threshold = "_Threshold";
    static constexpr const char* Curve = "_Curve";
    static constexpr const char* PrefilterOffs = "_PrefilterOffs";
    static constexpr const char* SampleScale = "_SampleScale";
    static constexpr const char* BaseTex = "_BaseTex";
    static constexpr const char* BloomTex = "_BloomTex";
    static constexpr const char* Bloom_Settings = "_Bloom_Settings";

    void OnRenderImage(rt::ImageBuffer&) override {}

    float intensity = 0.8f;
    float threshold = 0.5f;
};
