#pragma once
// The one persistent UI canvas that holds every panel view made from a template.
//
// Views arrive through "GVUIAddCanvas" and become children of the canvas root in ascending
// order of their Oder (a higher order is drawn above). Between canvases it is drawn on the
// sorting layer "GVUILayer" when the project defines it (with a non-zero value), otherwise on
// "Default" with the largest sorting order, above every other canvas of that layer.

#include "framework/ui/GVUIBaseView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <climits>
#include <string_view>
#include <vector>

namespace rt {
class Camera;
class Canvas;
}  // namespace rt

class GVUICanvas : public rt::Component {
public:
    static constexpr std::string_view SortingLayerName = "GVUILayer";
    static constexpr int TopSortingOrder = INT_MAX;

    // The runtime canvas of the same object (looked up once, then held).
    rt::Canvas* Canvas();
    rt::Camera* Camera();
    // Nothing happens for the camera the canvas is already drawn with.
    void SetCamera(rt::Camera* camera);
    // The registry form: a value holding the camera component.
    void SetCameraValue(const rt::Value& camera);

    // Once, after instantiation: drawn by a camera; listens for views.
    void init();

    const std::vector<rt::Ref<GVUIBaseView>>& Views() const { return m_Views; }

protected:
    void OnDestroy() override;

private:
    void OnAddCanvas(const rt::Args& args);
    void OnRemoveCanvas(const rt::Args& args);

    std::vector<rt::Ref<GVUIBaseView>> m_Views;
    rt::Ref<rt::Canvas> m_Canvas;
};
