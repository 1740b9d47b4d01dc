/*
 * Fits an image's rectangle to its drawn sprite and registers the image's fields on top of those
 * of Graphic.
 */
#include "runtime/ui/Image.h"

#include "runtime/core/Registry.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

void Image::SetNativeSize() {
    const auto& s = ActiveSprite();
    RectTransform* r = Rect();
    if (!s || !r) return;
    Vec2 px = s->PixelSize();
    // With both anchors equal the parent's size no longer contributes, so the size delta alone is
    // the size.
    r->SetAnchorMax(r->AnchorMin());
    r->SetSizeDelta(px);
}

void Image::RegisterType(TypeRegistry& r) {
    r.Register<Image>("Image")
        .Base<Graphic>()
        .Field("m_Sprite", &Image::m_Sprite)
        .Field("m_PreserveAspect", &Image::m_PreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace rt
