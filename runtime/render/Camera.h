#pragma once
// Orthographic cameras.
//
// Screen coordinates are pixels with the origin at the bottom left, y up (the front end
// converts window coordinates). The viewport rectangle is normalised (0..1) over the screen.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

#include <cstdint>
#include <vector>

namespace rt {

// An RGBA frame a full-screen effect may change in place (rows top to bottom).
struct ImageBuffer {
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes per row
    std::uint8_t* pixels = nullptr;
};

class Camera : public Component {
public:
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool v) { m_orthographic = v; }
    // Half the visible height in world units.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float s) { m_orthographicSize = s; }
    float NearClip() const { return m_near; }
    void SetNearClip(float d) { m_near = d; }
    float FarClip() const { return m_far; }
    void SetFarClip(float d) { m_far = d; }
    Rect Viewport() const { return m_viewport; }
    void SetViewport(Rect r) { m_viewport = r; }
    Color Background() const { return m_background; }
    void SetBackground(Color c) { m_background = c; }
    // Cameras draw in ascending depth.
    float Depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }

    // The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the result is the camera's z plus screen.z (the distance in front of the camera).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The visible world rectangle at the camera's position.
    Rect WorldView() const;

    // The enabled camera on the first active object tagged "MainCamera" (null when none).
    static Camera* Main();
    // Every enabled camera of the loaded scenes, in ascending depth.
    static std::vector<Camera*> AllEnabled();

private:
    bool m_orthographic = true;
    float m_orthographicSize = 5.f;
    float m_near = 0.3f;
    float m_far = 1000.f;
    Rect m_viewport{0, 0, 1, 1};
    Color m_background{0.1f, 0.1f, 0.12f, 1};
    float m_depth = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

// A full-screen effect on a camera's object: the front end hands it the camera's finished
// frame. Disabled effects are skipped.
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(ImageBuffer& frame) = 0;
};

}  // namespace rt
