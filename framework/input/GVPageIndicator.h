#pragma once
// One mark per page of a pager, the current page's mark selected; when interactive a tap on a
// mark opens that page. The row of marks is centred on the indicator.

#include "framework/input/IGVPage.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <memory>
#include <vector>

namespace rt {
class Material;
class PointerEvent;
class SceneObject;
class Sprite;
}  // namespace rt

class GVPageIndicator : public rt::Component {
public:
    // Replaces the marks made before (they leave the indicator at once) with count new ones.
    void Build(int count);
    void ShowPage(int pageIndex);

    IGVPage* iPage() const { return m_IPageOwner.Get() ? m_IPage : nullptr; }
    void SetiPage(IGVPage* page);
    int prevPage() const { return m_prevPage; }

    std::shared_ptr<rt::Sprite> defaultState;
    std::shared_ptr<rt::Sprite> selectedState;
    bool interactive = true;
    float space = 0;
    std::shared_ptr<rt::Material> material;

    static void RegisterType(rt::TypeRegistry& r);

private:
    void OnMarkClick(rt::SceneObject* go, rt::PointerEvent& e);

    float m_PageItemWidth = 0;
    float m_PageItemHeight = 0;
    int m_prevPage = 0;
    IGVPage* m_IPage = nullptr;
    rt::Ref<rt::Component> m_IPageOwner;  // the pager's component, so a destroyed pager is seen
    std::vector<rt::Ref<rt::SceneObject>> m_marks;
};
