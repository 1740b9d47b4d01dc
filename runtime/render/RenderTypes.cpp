/*
 * Registers the render components with the type registry, then the resource loaders, leaving the
 * details to a static method of each class named here.
 */
#include "runtime/render/Renderer.h"

#include "runtime/core/Registry.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Material.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture.h"

namespace rt {

void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    Camera::RegisterType(r);
    Renderer::RegisterType(r);
    SpriteRenderer::RegisterType(r);
    Texture::RegisterLoader();
    SpriteAtlas::RegisterLoaders();
    Material::RegisterLoaders();
}

}  // namespace rt
