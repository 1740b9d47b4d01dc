/*
 * Builds a centred row of image marks and moves the selected sprite from one to another. A mark's
 * index among the children is its page number, both when ShowPage looks it up and when a click
 * asks the pager for a page. Build selects the mark of the remembered page, and ShowPage then
 * changes only the two marks concerned.
 */
#include "framework/input/GVPageIndicator.h"

#include "framework/input/GVEventTriggerListener.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"
#include "runtime/render/Material.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

void GVPageIndicator::SetiPage(IGVPage* page) {
    m_IPage = page;
    // A page that is not a component leaves the owner null; iPage then returns null and clicks do
    // nothing.
    m_IPageOwner = dynamic_cast<rt::Component*>(page);
}

void GVPageIndicator::Build(int count) {
    // If either sprite is missing, the old marks stay as they are.
    if (!defaultState || !selectedState) return;
    for (auto& ref : m_marks)
        if (rt::SceneObject* old = ref.Get()) {
            // Out of the row now, so sibling indices and the child count are right this frame.
            old->GetTransform()->SetParent(nullptr, false);
            rt::Destroy(old);
        }
    m_marks.clear();
    const rt::Vec2 size = defaultState->WorldSize() * 100.f;
    m_PageItemWidth = size.x;
    m_PageItemHeight = size.y;
    // With 3 marks 20 wide and a space of 10, middle is 1 and the marks sit at -30, 0 and 30.
    const float middle = float(count - 1) / 2.f;
    for (int i = 0; i < count; ++i) {
        auto* go = rt::SceneObject::CreateWith<rt::RectTransform>("PageItem");
        auto* image = go->AddComponent<rt::Image>();
        if (interactive) GVEventTriggerListener::Get(go)->OnClick.Add({this, &GVPageIndicator::OnMarkClick});
        image->SetSprite(i == m_prevPage ? selectedState : defaultState);
        if (material) image->SetMaterial(material);
        auto* rect = static_cast<rt::RectTransform*>(go->GetTransform());
        rect->SetSizeDelta({m_PageItemWidth, m_PageItemHeight});
        rect->SetParent(GetTransform(), false);
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition({(m_PageItemWidth + space) * (float(i) - middle), 0});
        m_marks.emplace_back(go);
    }
}

void GVPageIndicator::ShowPage(int pageIndex) {
    if (pageIndex == m_prevPage) return;
    auto mark = [&](int i) -> rt::Image* {
        rt::Transform* t = GetTransform();
        // A page without a mark changes no sprite, yet it is still remembered, so a later Build
        // can select it.
        if (i < 0 || i >= t->ChildCount()) return nullptr;
        return t->GetChild(i)->Owner()->GetComponent<rt::Image>();
    };
    if (rt::Image* prev = mark(m_prevPage)) prev->SetSprite(defaultState);
    if (rt::Image* next = mark(pageIndex)) next->SetSprite(selectedState);
    m_prevPage = pageIndex;
}

void GVPageIndicator::OnMarkClick(rt::SceneObject* go, rt::PointerEvent&) {
    IGVPage* page = iPage();
    // Clicks made while several fingers are down are ignored.
    if (!page || rt::Input::TouchCount() > 1) return;
    page->ShowPage(go->GetTransform()->SiblingIndex());
}

void GVPageIndicator::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVPageIndicator>("GVPageIndicator")
        .Field("defaultState", &GVPageIndicator::defaultState)
        .Field("selectedState", &GVPageIndicator::selectedState)
        .Field("interactive", &GVPageIndicator::interactive)
        .Field("space", &GVPageIndicator::space)
        .Field("material", &GVPageIndicator::material)
        .Field("m_prevPage", &GVPageIndicator::m_prevPage);
}
