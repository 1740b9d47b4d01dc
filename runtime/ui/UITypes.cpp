#include "runtime/ui/UITypes.h"

#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Widgets.h"

namespace rt {

template <>
struct EnumNames<CanvasRenderMode> {
    static const std::vector<std::pair<std::string_view, CanvasRenderMode>>& Get() {
        static const std::vector<std::pair<std::string_view, CanvasRenderMode>> n{{"Overlay", CanvasRenderMode::Overlay},
                                                                                  {"Camera", CanvasRenderMode::Camera}};
        return n;
    }
};
template <>
struct EnumNames<CanvasScaleMode> {
    static const std::vector<std::pair<std::string_view, CanvasScaleMode>>& Get() {
        static const std::vector<std::pair<std::string_view, CanvasScaleMode>> n{
            {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
        return n;
    }
};
template <>
struct EnumNames<ScrollMovement> {
    static const std::vector<std::pair<std::string_view, ScrollMovement>>& Get() {
        static const std::vector<std::pair<std::string_view, ScrollMovement>> n{{"Unrestricted", ScrollMovement::Unrestricted},
                                                                                {"Elastic", ScrollMovement::Elastic},
                                                                                {"Clamped", ScrollMovement::Clamped}};
        return n;
    }
};

// Padding as [left, right, top, bottom].
template <>
struct FieldTraits<Padding> {
    static bool Read(const nlohmann::json& j, Padding& p, FieldContext&, std::string& e) {
        float f[4] = {};
        if (!detail::ReadFloats(j, f, 4, 4, e)) return false;
        p = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

namespace {
// The shape of the sorting-layer asset, registered so that the validator checks the file;
// SortingLayers::LoadFromContent reads it at start-up.
struct SortingLayerList {
    std::vector<std::string> layers;
};
}  // namespace

void RegisterUITypes() {
    auto& r = TypeRegistry::Get();
    r.Register<SortingLayerList>("SortingLayers").Field("layers", &SortingLayerList::layers);
    Content::RegisterJsonAsset<SortingLayerList>();
    r.Register<RectTransform>("RectTransform")
        .Base<Transform>()
        .Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition);
    r.Register<Canvas>("Canvas")
        .Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_PlaneDistance", &Canvas::m_PlaneDistance)
        .Field("m_SortingLayer", &Canvas::m_SortingLayer)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder);
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("m_ScaleMode", &CanvasScaler::m_ScaleMode)
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
    r.Register<Graphic>("Graphic")
        .Field("m_Color", &Graphic::m_Color)
        .Field("m_RaycastTarget", &Graphic::m_RaycastTarget)
        .Field("m_Material", &Graphic::m_Material);
    r.Register<Image>("Image")
        .Base<Graphic>()
        .Field("m_Sprite", &Image::m_Sprite)
        .Field("m_PreserveAspect", &Image::m_PreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
    r.Register<Text>("Text")
        .Base<Graphic>()
        .Field("m_Text", &Text::m_Text)
        .Field("m_Font", &Text::m_Font)
        .Field("m_FontSize", &Text::m_FontSize)
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_LineSpacing", &Text::m_LineSpacing)
        .Method("SetText", &Text::SetText);
    r.Register<Selectable>("Selectable")
        .Field("m_Interactable", &Selectable::m_Interactable)
        .Method("SetInteractable", &Selectable::SetInteractable);
    r.Register<Button>("Button").Base<Selectable>().Field("m_OnClick", &Button::m_OnClick).Method("Press", &Button::Press);
    r.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("m_IsOn", &Toggle::m_IsOn)
        .Field("m_OnValueChanged", &Toggle::m_OnValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    r.Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("m_Value", &Slider::m_Value)
        .Field("m_Direction", &Slider::m_Direction)
        .Field("m_FillRect", &Slider::m_FillRect)
        .Field("m_HandleRect", &Slider::m_HandleRect)
        .Field("m_OnValueChanged", &Slider::m_OnValueChanged)
        .Method("SetValue", &Slider::SetValue);
    r.Register<ScrollView>("ScrollView")
        .Field("m_Content", &ScrollView::m_Content)
        .Field("m_Viewport", &ScrollView::m_Viewport)
        .Field("m_Horizontal", &ScrollView::m_Horizontal)
        .Field("m_Vertical", &ScrollView::m_Vertical)
        .Field("m_MovementType", &ScrollView::m_MovementType)
        .Field("m_Elasticity", &ScrollView::m_Elasticity)
        .Field("m_Inertia", &ScrollView::m_Inertia)
        .Field("m_DecelerationRate", &ScrollView::m_DecelerationRate)
        .Field("m_OnValueChanged", &ScrollView::m_OnValueChanged)
        .Method("StopMovement", &ScrollView::StopMovement);
    r.Register<LayoutGroup>("LayoutGroup").Field("m_Padding", &LayoutGroup::m_Padding);
    r.Register<LineLayoutGroup>("LineLayoutGroup").Base<LayoutGroup>().Field("m_Spacing", &LineLayoutGroup::m_Spacing);
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LineLayoutGroup>();
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LineLayoutGroup>();
    r.Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("m_CellSize", &GridLayoutGroup::m_CellSize)
        .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
        .Field("m_ColumnCount", &GridLayoutGroup::m_ColumnCount);
    r.Register<GraphicRaycaster>("GraphicRaycaster");

    Content::SetTransformFactory("rect", Content::TransformFactory{[](std::string name, Transform* parent) {
                                                                       return SceneObject::CreateWith<RectTransform>(
                                                                           std::move(name), parent);
                                                                   },
                                                                   {}});
}

}  // namespace rt
