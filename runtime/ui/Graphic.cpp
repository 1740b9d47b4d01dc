/*
 * Keeps the list of live raycast filters and works out what a graphic is drawn with. The filter
 * constructors and destructor maintain the list in the run state, and the raycaster reads it
 * through Live(). For drawing, MaterialForRendering and QuadForRendering start from the graphic's
 * own material and rectangle, then pass them through the enabled modifiers on the same object.
 * Changes to a graphic's enabled state mark the hierarchy as touched, so canvases gather their
 * graphics again.
 */
#include "runtime/ui/Graphic.h"

#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

namespace {
struct FilterList {
    std::vector<RaycastLocationFilter*> live;
};
std::vector<RaycastLocationFilter*>& LiveFilters() { return RunState::Get().State<FilterList>().live; }
}  // namespace

RaycastLocationFilter::RaycastLocationFilter() { LiveFilters().push_back(this); }
// A copy is a separate object with its own address, so it has to enter the list itself; a
// defaulted copy constructor would leave it out and the raycaster would never ask it.
RaycastLocationFilter::RaycastLocationFilter(const RaycastLocationFilter&) { LiveFilters().push_back(this); }
RaycastLocationFilter::~RaycastLocationFilter() { std::erase(LiveFilters(), this); }
const std::vector<RaycastLocationFilter*>& RaycastLocationFilter::Live() { return LiveFilters(); }

// A canvas keeps plain pointers to its graphics until the hierarchy changes. OnDisable marks
// that change only for a graphic that was enabled; one collected while its creation batch was
// still open, and destroyed before it ever ran OnEnable, would stay listed after it is freed.
Graphic::~Graphic() { RectTransform::TouchHierarchy(); }

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    // One instance is shared by every graphic without a material, so changing it changes all of
    // them.
    static const std::shared_ptr<Material> m = std::make_shared<Material>("Default");
    return m;
}

std::shared_ptr<Material> Graphic::GetMaterial() const { return m_Material ? m_Material : DefaultMaterial(); }

std::shared_ptr<Material> Graphic::MaterialForRendering() const {
    std::shared_ptr<Material> m = GetMaterial();
    if (!Owner()) return m;
    for (auto& c : Owner()->Components()) {
        auto* mod = dynamic_cast<MaterialModifier*>(c.get());
        if (mod && c->Enabled() && !c->IsDestroying()) {
            std::shared_ptr<Material> next = mod->ModifyMaterial(m);
            // A modifier that returns null is passed over, and the next one receives the last
            // non-null material.
            if (next) m = std::move(next);
        }
    }
    return m;
}

UIQuad Graphic::QuadForRendering() const {
    UIQuad q{};
    const RectTransform* rect = Rect();
    const rt::Rect r = rect ? rect->LocalRect() : rt::Rect{};
    q.v[0] = {{r.x, r.y, 0}, {0, 0}};
    q.v[1] = {{r.x, r.yMax(), 0}, {0, 1}};
    q.v[2] = {{r.xMax(), r.yMax(), 0}, {1, 1}};
    q.v[3] = {{r.xMax(), r.y, 0}, {1, 0}};
    if (!Owner()) return q;
    for (auto& c : Owner()->Components()) {
        auto* mod = dynamic_cast<MeshModifier*>(c.get());
        if (mod && c->Enabled() && !c->IsDestroying()) mod->ModifyMesh(q, *this);
    }
    return q;
}

RectTransform* Graphic::Rect() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
    // The walk begins at the graphic's own object and passes over a disabled canvas to look
    // further up; without an owner the result is null.
    for (SceneObject* o = Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

bool Graphic::HitsScreenPoint(Vec2 screen, const Camera* camera) const {
    RectTransform* r = Rect();
    return r && r->ContainsScreenPoint(screen, camera);
}

void Graphic::OnEnable() { RectTransform::TouchHierarchy(); }
void Graphic::OnDisable() { RectTransform::TouchHierarchy(); }

void Graphic::RegisterType(TypeRegistry& r) {
    r.Register<Graphic>("Graphic")
        .Field("m_Color", &Graphic::m_Color, &Graphic::SetColor)
        .Field("m_RaycastTarget", &Graphic::m_RaycastTarget)
        .Field("m_Material", &Graphic::m_Material);
}

}  // namespace rt
