#pragma once
// Graphics: the drawable, hittable leaves of a canvas (images and texts), and the two hooks
// other components of the same object or of its ancestors use to change them.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/Material.h"

#include <memory>
#include <vector>

namespace rt {

class Camera;
class Canvas;
class RectTransform;

// Asked by the graphic raycaster on the hit graphic's object and on each of its ancestors up to
// the canvas: a false answer from any enabled filter rejects the hit (masks, touch bans,
// irregular buttons).
class RaycastLocationFilter {
public:
    RaycastLocationFilter();
    RaycastLocationFilter(const RaycastLocationFilter&);
    RaycastLocationFilter& operator=(const RaycastLocationFilter&) = default;
    virtual ~RaycastLocationFilter();
    // screen: pixels, bottom-left origin; camera: the canvas's event camera (null = overlay).
    virtual bool AcceptsRaycastAt(Vec2 screen, const Camera* camera) = 0;

    // Every filter alive, in creation order. Filters are few while components are many, so
    // the raycaster starts from this list instead of casting every component of every
    // ancestor of every hit.
    static const std::vector<RaycastLocationFilter*>& Live();
};

// A component on the graphic's own object that replaces the material used for drawing (e.g.
// a grey version). Modifiers are applied in component order; the graphic's own material is
// left untouched.
class MaterialModifier {
public:
    virtual ~MaterialModifier() = default;
    virtual std::shared_ptr<Material> ModifyMaterial(const std::shared_ptr<Material>& base) = 0;
};

// One corner of a graphic's quad: a point in its rectangle's local space and the texture
// coordinate drawn there (0..1 across the sprite, v up).
struct UIVertex {
    Vec3 position;
    Vec2 uv;
};
// bottom-left, top-left, top-right, bottom-right (as drawn before any modifier).
struct UIQuad {
    UIVertex v[4];
};

class Graphic;

// A component on the graphic's own object that changes the quad before it is drawn (mirroring,
// for instance). Modifiers run in component order, each on the previous one's result.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(UIQuad& quad, const Graphic& graphic) = 0;
};

class Graphic : public Component {
public:
    ~Graphic() override;

    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }

    // The material set on the graphic; when none is set, the shared default UI material.
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> m) { m_Material = std::move(m); }
    // What the front end draws with: the material after every modifier of this object.
    std::shared_ptr<Material> MaterialForRendering() const;
    static const std::shared_ptr<Material>& DefaultMaterial();

    // What the front end draws: the rectangle's quad after every mesh modifier of this object.
    UIQuad QuadForRendering() const;
    // Counts changes that call for the quad to be built again (a modifier's settings).
    void SetVerticesDirty() { ++m_vertexVersion; }
    unsigned VertexVersion() const { return m_vertexVersion; }

    RectTransform* Rect() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* GetCanvas() const;

    // Whether a screen point falls on the graphic's rectangle (filters are not asked here).
    virtual bool HitsScreenPoint(Vec2 screen, const Camera* camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;
    unsigned m_vertexVersion = 0;

public:
    static void RegisterType(TypeRegistry& registry);

private:
};

}  // namespace rt
