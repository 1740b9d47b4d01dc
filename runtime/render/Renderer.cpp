/*
 * Works out sprite bounds, keeps the list of sprite renderers to draw, and registers both renderer
 * types. The list lives in RunState, stamped with the engine's hierarchy version; InHierarchyOrder
 * walks the scenes again only when that stamp differs. Active and enabled flags are read during
 * the walk alone, so a change to them shows only after the version moves.
 */
#include "runtime/render/Renderer.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <cmath>

namespace rt {

Rect SpriteRenderer::WorldBounds() const {
    if (!m_sprite || !GetTransform()) return {};
    const Vec3 pos = GetTransform()->Position();
    const Vec3 scale = GetTransform()->LossyScale();
    const Vec2 size = m_sprite->WorldSize();
    // The sign of the scale is dropped so that a mirrored sprite keeps a positive size.
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    const Vec2 pivot = m_sprite->Pivot();
    return Rect{pos.x - pivot.x * w, pos.y - pivot.y * h, w, h};
}

namespace {
struct SpriteList {
    std::uint64_t version = 0;
    // Plain pointers that own nothing: they are good only while the hierarchy is the one they were
    // collected from.
    std::vector<const SpriteRenderer*> renderers;
};
// Parents come before children, and returning early leaves out the whole subtree. The cast also
// accepts classes derived from SpriteRenderer.
void CollectSprites(const SceneObject& object, std::vector<const SpriteRenderer*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (const auto& c : object.Components())
        if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && sr->Enabled() && !sr->IsDestroying())
            out.push_back(sr);
    for (const auto& child : object.Children()) CollectSprites(*child, out);
}
}  // namespace

const std::vector<const SpriteRenderer*>& SpriteRenderer::InHierarchyOrder() {
    SpriteList& list = RunState::Get().State<SpriteList>();
    Engine& engine = Engine::Get();
    if (list.version == engine.HierarchyVersion()) return list.renderers;
    // Refills the same vector, so references returned earlier see the new list but iterators into
    // it are invalid.
    list.renderers.clear();
    for (Scene* scene : {engine.ActiveScene(), engine.PersistentScene()})
        if (scene)
            for (const auto& root : scene->Roots()) CollectSprites(*root, list.renderers);
    list.version = engine.HierarchyVersion();
    return list.renderers;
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
