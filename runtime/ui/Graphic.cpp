#include "runtime/ui/Graphic.h"

#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace rt {

namespace {
std::vector<RaycastLocationFilter*>& LiveFilters() {
    static std::vector<RaycastLocationFilter*> live;
    return live;
}
}  // namespace

RaycastLocationFilter::RaycastLocationFilter() { LiveFilters().push_back(this); }
RaycastLocationFilter::RaycastLocationFilter(const RaycastLocationFilter&) { LiveFilters().push_back(this); }
RaycastLocationFilter::~RaycastLocationFilter() { std::erase(LiveFilters(), this); }
const std::vector<RaycastLocationFilter*>& RaycastLocationFilter::Live() { return LiveFilters(); }

// A canvas keeps plain pointers to its graphics until the hierarchy changes. OnDisable marks
// that change only for a graphic that was enabled; one collected while its creation batch was
// still open, and destroyed before it ever ran OnEnable, would stay listed after it is freed.
Graphic::~Graphic() { RectTransform::TouchHierarchy(); }

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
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
            if (next) m = std::move(next);
        }
    }
    return m;
}

RectTransform* Graphic::Rect() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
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

void Image::SetNativeSize() {
    const auto& s = ActiveSprite();
    RectTransform* r = Rect();
    if (!s || !r) return;
    Vec2 px = s->PixelSize();
    r->SetAnchorMax(r->AnchorMin());
    r->SetSizeDelta(px);
}

Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) return {0, 1};
    return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

std::size_t Text::CodePointCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        bool ok = i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        i += ok ? len : 1;
        ++n;
    }
    return n;
}

}  // namespace rt
