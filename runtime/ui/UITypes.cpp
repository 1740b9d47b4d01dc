/*
 * Makes the UI types known to the type registry and the content loader. One call registers the
 * sorting-layer asset, then the component types, and last the factory that builds objects carrying
 * a RectTransform.
 */
#include "runtime/ui/UITypes.h"

#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/PointerBindings.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Widgets.h"

namespace rt {

namespace {
// The shape of the sorting-layer asset, registered so that the validator checks the file;
// SortingLayers::LoadFromContent reads it at start-up.
struct SortingLayerList {
    std::vector<std::string> layers;
};
}  // namespace

void RegisterUITypes() {
    auto& r = TypeRegistry::Get();
    // The type is registered with its field before it is named as a JSON asset.
    r.Register<SortingLayerList>("SortingLayers").Field("layers", &SortingLayerList::layers);
    Content::RegisterJsonAsset<SortingLayerList>();
    RectTransform::RegisterType(r);
    Canvas::RegisterType(r);
    CanvasScaler::RegisterType(r);
    // Graphic comes before Text, and Selectable before Button, Toggle and Slider, because those
    // name it as their base; keep that order when adding types.
    Graphic::RegisterType(r);
    Image::RegisterType(r);
    Text::RegisterType(r);
    Selectable::RegisterType(r);
    Button::RegisterType(r);
    Toggle::RegisterType(r);
    Slider::RegisterType(r);
    ScrollView::RegisterType(r);
    LayoutGroup::RegisterType(r);
    LineLayoutGroup::RegisterType(r);
    HorizontalLayoutGroup::RegisterType(r);
    VerticalLayoutGroup::RegisterType(r);
    GridLayoutGroup::RegisterType(r);
    GraphicRaycaster::RegisterType(r);
    PointerBindings::RegisterType(r);

    // Objects of the "rect" kind are created with a RectTransform under the given parent. The name
    // arrives by value, so it can be moved on; the second member of the factory stays empty.
    Content::SetTransformFactory("rect", Content::TransformFactory{[](std::string name, Transform* parent) {
                                                                       return SceneObject::CreateWith<RectTransform>(
                                                                           std::move(name), parent);
                                                                   },
                                                                   {}});
}

}  // namespace rt
