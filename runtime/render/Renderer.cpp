#include "runtime/render/Renderer.h"

#include "runtime/core/Registry.h"
#include "runtime/core/Transform.h"

#include <cmath>

namespace rt {

Rect SpriteRenderer::WorldBounds() const {
    if (!m_sprite || !GetTransform()) return {};
    const Vec3 pos = GetTransform()->Position();
    const Vec3 scale = GetTransform()->LossyScale();
    const Vec2 size = m_sprite->WorldSize();
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    const Vec2 pivot = m_sprite->Pivot();
    return Rect{pos.x - pivot.x * w, pos.y - pivot.y * h, w, h};
}

void Renderer::RegisterType(TypeRegistry& r) {
    r.Register<Renderer>("Renderer")
        .Field("m_SortingLayer", &Renderer::m_sortingLayer)
        .Field("m_SortingOrder", &Renderer::m_sortingOrder)
        .Field("m_Material", &Renderer::m_material);
}

void SpriteRenderer::RegisterType(TypeRegistry& r) {
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("m_Sprite", &SpriteRenderer::m_sprite)
        .Field("m_Color", &SpriteRenderer::m_color)
        .Field("m_FlipX", &SpriteRenderer::m_flipX)
        .Field("m_FlipY", &SpriteRenderer::m_flipY);
}

}  // namespace rt
