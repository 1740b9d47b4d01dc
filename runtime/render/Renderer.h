#pragma once
// Drawable components: sorting (layer, order) and the sprite renderer.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/Material.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class Renderer : public Component {
public:
    const std::string& SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string name) { m_sortingLayer = std::move(name); }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

protected:
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;

public:
    static void RegisterType(TypeRegistry& registry);
};

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool v) { m_flipX = v; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool v) { m_flipY = v; }
    // World-space bounds of the drawn sprite (ignoring rotation); empty without a sprite.
    Rect WorldBounds() const;

    // The enabled sprite renderers on active objects of the loaded scenes (the active scene,
    // then the kept one), in hierarchy order, depth first: the drawer's list. Kept between calls
    // and rebuilt only when the hierarchy changed (Engine::HierarchyVersion); a renderer without
    // a sprite is listed too.
    static const std::vector<const SpriteRenderer*>& InHierarchyOrder();

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

// Registers Camera, SpriteRenderer and the resource loaders for textures (".png"), sprites
// (a whole ".png"), atlases (".png" + ".json"), materials and shaders (".json").
void RegisterRenderTypes();

}  // namespace rt
