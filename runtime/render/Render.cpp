/*
 * Decodes images and cuts them into sprites, converts between world and screen for cameras, keeps
 * the sorting layer list, and registers render components and resource loaders. The loaders build
 * on one another through Resources::Load: a sprite asks for an atlas or a texture, an atlas for
 * its texture. The camera conversions rest on PixelRect and WorldView, which are worked out afresh
 * at each call from the device size and the transform. The layer list is one process-wide vector
 * without a lock, and Define replaces it whole. Loaders report failure as null.
 */
#include "runtime/content/Resources.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <functional>

namespace rt {

// ---------------------------------------------------------------- textures and sprites

namespace {
// Each Texture built takes the next number, so two textures with equal pixels still differ by id.
// Counting starts at 1, which leaves 0 unused; the atomic keeps ids distinct when textures are
// made on several threads.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_path(std::move(path)), m_id(g_nextTextureId++) {}

// Checks the header before decoding the pixels, and returns null with the reason in *error on
// failure. error may be null when the caller doesn't want the reason.
std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, std::string path, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Texture> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Keeps the int casts below in range: 2^30 bytes still fits a 32-bit int.
    if (bytes.size() > std::size_t(1) << 30) return fail("the file is over 1 GiB");
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0, n = 0;
    // Reads only the header, so an image over the limits is refused before memory for its pixels
    // is allocated.
    if (!stbi_info_from_memory(in, int(bytes.size()), &w, &h, &n)) return fail("not a PNG image that can be decoded");
    // The product is taken in 64 bits so that it can't overflow before the comparison.
    if (w > kMaxSide || h > kMaxSide || std::int64_t(w) * h > kMaxPixels)
        return fail("the image is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, over the limit of " +
                    std::to_string(kMaxSide) + " pixels a side and " + std::to_string(kMaxPixels >> 20) + " megapixels");
    // The final 4 asks for RGBA whatever the file holds, hence four bytes a pixel in the copy
    // below; n still receives the file's own channel count.
    unsigned char* data = stbi_load_from_memory(in, int(bytes.size()), &w, &h, &n, 4);
    if (!data) return fail("not a PNG image that can be decoded");
    // Copied because stb owns its buffer, which has to go back through stbi_image_free.
    std::vector<std::uint8_t> pixels(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels), std::move(path));
}

// The colour is packed with red in the top byte and alpha in the lowest: 0xFF800040 fills the
// texture with 255, 128, 0, 64.
std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = std::uint8_t(rgba >> 24);
        pixels[i + 1] = std::uint8_t(rgba >> 16);
        pixels[i + 2] = std::uint8_t(rgba >> 8);
        pixels[i + 3] = std::uint8_t(rgba);
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

// A pixelsPerUnit that is zero, negative or NaN fails the > 0 test and becomes 100, so dividing by
// it stays possible.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Borders border)
    : m_name(std::move(name)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      m_border(border) {}

// Without a texture the rect is 0 by 0. The rect has to be worked out first, as the texture is
// moved away in the next statement.
std::shared_ptr<Sprite> Sprite::WholeTexture(std::string name, std::shared_ptr<Texture> texture) {
    Rect r{0, 0, float(texture ? texture->Width() : 0), float(texture ? texture->Height() : 0)};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), r);
}

SpriteAtlas::SpriteAtlas(std::string path, std::shared_ptr<Texture> texture)
    : m_path(std::move(path)), m_texture(std::move(texture)) {}

// Linear search by exact name; when several sprites share a name, the first in m_sprites is
// returned.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (auto& s : m_sprites)
        if (s->Name() == name) return s;
    return nullptr;
}

// All or nothing: the first bad entry sets error and returns null, dropping the sprites added so
// far. A null texture is accepted, and then the rects aren't checked against an image size.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string path, std::shared_ptr<Texture> texture, std::string_view json,
                                                std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    // Passes the texture as a copy of the pointer rather than moving it, since each sprite below
    // shares it too.
    auto atlas = std::make_shared<SpriteAtlas>(path, texture);
    float ppu = 100.f;
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        // The scale is optional, but a value that is present must be above 0 and at most 1e6; it
        // then applies to each sprite of the atlas.
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > 1e6) {
            error = "pixelsPerUnit: expected a positive number";
            return nullptr;
        }
        ppu = it->get<float>();
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        error = "\"sprites\" must be an array";
        return nullptr;
    }
    // Reads exactly n numbers. It writes to out as it goes, so after false the array may be half
    // overwritten; the callers below give up at that point.
    auto nums = [](const nlohmann::json& j, std::size_t n, float* out) {
        if (!j.is_array() || j.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    };
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const auto& s = (*sprites)[i];
        const std::string where = "sprites[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = where + ".name: expected a string";
            return nullptr;
        }
        // Declared inside the loop so that each sprite starts again from a centred pivot and no
        // border. These stand only when the key is absent; a malformed key is an error.
        float r[4], p[2] = {0.5f, 0.5f}, b[4] = {0, 0, 0, 0};
        if (!s.contains("rect") || !nums(s["rect"], 4, r)) {
            error = where + ".rect: expected [x, y, w, h]";
            return nullptr;
        }
        // A rect may touch the image's edge: in a texture 64 wide, x 48 with width 16 ends at 64
        // and passes, while width 17 ends at 65 and fails.
        if (texture && (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(texture->Width()) ||
                        r[1] + r[3] > float(texture->Height()))) {
            error = where + ".rect: outside the image";
            return nullptr;
        }
        if (s.contains("pivot") && !nums(s["pivot"], 2, p)) {
            error = where + ".pivot: expected [x, y]";
            return nullptr;
        }
        if (s.contains("border") && !nums(s["border"], 4, b)) {
            error = where + ".border: expected [left, bottom, right, top]";
            return nullptr;
        }
        atlas->Add(std::make_shared<Sprite>(s["name"].get<std::string>(), texture, Rect{r[0], r[1], r[2], r[3]}, Vec2{p[0], p[1]},
                                            ppu, Borders{b[0], b[1], b[2], b[3]}));
    }
    return atlas;
}

// ---------------------------------------------------------------- cameras

Rect Camera::PixelRect() const {
    // The viewport is in fractions of the screen: on 1920x1080, a viewport of x 0.5, y 0, width
    // 0.5, height 1 gives the right half, 960, 0, 960, 1080.
    const float w = float(Device::ScreenWidth()), h = float(Device::ScreenHeight());
    return Rect{m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

// A viewport without height counts as square, which avoids dividing by zero and keeps WorldView
// finite.
float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

// The orthographic size is half the view's height. Size 5 at an aspect of 2 gives a rect 20 wide
// and 10 high, centred on the camera. The camera's rotation plays no part, and without a transform
// the view is centred on the origin.
Rect Camera::WorldView() const {
    const Vec3 p = GetTransform() ? GetTransform()->Position() : Vec3{};
    const float halfH = m_orthographicSize, halfW = m_orthographicSize * Aspect();
    return Rect{p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

// Turns the point into a fraction of WorldView and applies that to PixelRect. With a view from -5
// to 5 and 1000 pixels starting at 0, world x 2.5 is the fraction 0.75 and lands on 750. Nothing
// is clamped, so points out of view give pixels outside the rect. z is the offset from the camera
// along the world's z axis.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect px = PixelRect();
    const Rect view = WorldView();
    const Vec3 cam = GetTransform() ? GetTransform()->Position() : Vec3{};
    // An empty view would divide by zero; such points go to the pixel rect's corner.
    if (view.width <= 0 || view.height <= 0) return {px.x, px.y, world.z - cam.z};
    return Vec3{px.x + (world.x - view.x) / view.width * px.width, px.y + (world.y - view.y) / view.height * px.height,
                world.z - cam.z};
}

// The inverse of WorldToScreenPoint as long as both rects have an area. screen.z is an offset from
// the camera, so passing back the z from WorldToScreenPoint restores the world z.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect px = PixelRect();
    const Rect view = WorldView();
    const Vec3 cam = GetTransform() ? GetTransform()->Position() : Vec3{};
    // With no pixels to measure against, x and y fall back to the camera's own position.
    if (px.width <= 0 || px.height <= 0) return {cam.x, cam.y, cam.z + screen.z};
    return Vec3{view.x + (screen.x - px.x) / px.width * view.width, view.y + (screen.y - px.y) / px.height * view.height,
                cam.z + screen.z};
}

namespace {
// Depth first, an object's own cameras before its children's. The continue skips the recursion
// too, so an inactive or dying object takes its whole subtree out.
void CollectCameras(const std::vector<std::unique_ptr<SceneObject>>& list, std::vector<Camera*>& out) {
    for (auto& o : list) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->Enabled()) out.push_back(c);
        CollectCameras(o->Children(), out);
    }
}
}  // namespace

// Tagged objects whose camera is missing or disabled are passed over; null when none qualifies.
Camera* Camera::Main() {
    for (SceneObject* o : SceneObject::FindAllWithTag("MainCamera"))
        if (Camera* c = o->GetComponent<Camera>(); c && c->Enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out;
    Engine& e = Engine::Get();
    // Either scene may be null. The active scene comes first, which matters for the ties below.
    for (Scene* s : {e.ActiveScene(), e.PersistentScene()})
        if (s) CollectCameras(s->Roots(), out);
    // Ascending depth, and stable: cameras A, B, C with depths 1, 0, 1 come out as B, A, C. Equal
    // depths thus keep the hierarchy order instead of swapping unpredictably.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

// ---------------------------------------------------------------- sorting layers and renderers

namespace {
// Built on first use and never deleted, so the list can be used while other statics are being set
// up or torn down.
std::vector<std::string>& LayerNames() {
    static auto* names = new std::vector<std::string>{"Default"};
    return *names;
}
}  // namespace

// Adds "Default" in front when it is missing, because Value measures from its position: {"Back",
// "Front"} becomes {"Default", "Back", "Front"}. Where "Default" is already listed, its place is
// kept.
void SortingLayers::Define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

// Refers to the live list, so a later Define changes what the caller sees and invalidates its
// iterators.
const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

bool SortingLayers::Exists(std::string_view name) {
    const auto& n = LayerNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

// The position relative to "Default": in {"Back", "Default", "Front"} the values are -1, 0 and 1.
// An unknown name also gives 0 and so sorts with "Default"; Exists tells the two apart.
int SortingLayers::Value(std::string_view name) {
    const auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    auto def = std::find(n.begin(), n.end(), "Default");
    if (it == n.end()) return 0;
    return int(it - n.begin()) - int(def - n.begin());
}

// Ends in Define on every path, so a missing or malformed file resets the list instead of leaving
// earlier names in place.
void SortingLayers::LoadFromContent() {
    auto text = Resources::LoadText("SortingLayers");
    if (!text) {
        Define({"Default"});
        return;
    }
    // Malformed text gives a discarded value, not an exception; it isn't an object, so it ends up
    // in the error branch below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // The packaged file is a content asset ({"kind": "asset", "type": "SortingLayers",
    // "fields": {"layers": [...]}}) so the validator checks it; the bare form is accepted too.
    if (doc.is_object() && doc.contains("kind") && doc["kind"] == "asset" && doc.contains("fields")) {
        // Takes the inner object out before doc, which owns it, is overwritten.
        nlohmann::json fields = std::move(doc["fields"]);
        doc = std::move(fields);
    }
    std::vector<std::string> names;
    bool ok = doc.is_object() && doc.contains("layers") && doc["layers"].is_array();
    if (ok) {
        for (auto& n : doc["layers"]) {
            if (!n.is_string()) {
                ok = false;
                break;
            }
            names.push_back(n.get<std::string>());
        }
    }
    // Drops names read before the bad entry as well: ["Back", 3] leaves just "Default".
    if (!ok) {
        Log::Error("SortingLayers.json: \"layers\" must be an array of names; using \"Default\" only");
        names = {"Default"};
    }
    Define(std::move(names));
}

// The absolute scale keeps the size positive for mirrored objects. A sprite 2 wide with scale x
// -3, pivot 0.5 and position 10 spans 7 to 13.
Rect SpriteRenderer::WorldBounds() const {
    if (!m_sprite || !GetTransform()) return {};
    const Vec3 pos = GetTransform()->Position();
    const Vec3 scale = GetTransform()->LossyScale();
    const Vec2 size = m_sprite->WorldSize();
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    const Vec2 pivot = m_sprite->Pivot();
    return Rect{pos.x - pivot.x * w, pos.y - pivot.y * h, w, h};
}

// ---------------------------------------------------------------- registration

namespace {

// A file that isn't found gives null without a log entry, while one that can't be decoded is
// logged with its path on disk.
std::shared_ptr<Texture> LoadTexture(std::string_view path) {
    auto file = Resources::Find(path, {".png"});
    if (!file) return nullptr;
    std::string data;
    {
        // Binary mode matters: on Windows, text mode would alter line-end bytes and spoil the PNG
        // data.
        FILE* f = std::fopen(file->c_str(), "rb");
        if (!f) return nullptr;
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
        std::fclose(f);
    }
    std::string error;
    // The texture remembers the resource path, not the path on disk.
    auto tex = Texture::FromPng(data, std::string(path), &error);
    if (!tex) Log::Errorf("{}: {}", file->string(), error);
    return tex;
}

}  // namespace

// Adds the component fields to the registry, then one loader for each resource type. Renderer
// comes ahead of SpriteRenderer, which names it as its base.
void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Camera>("Camera")
        .Field("orthographic", &Camera::m_orthographic)
        .Field("orthographicSize", &Camera::m_orthographicSize)
        .Field("near", &Camera::m_near)
        .Field("far", &Camera::m_far)
        .Field("viewport", &Camera::m_viewport)
        .Field("background", &Camera::m_background)
        .Field("depth", &Camera::m_depth);
    r.Register<Renderer>("Renderer")
        .Field("sortingLayer", &Renderer::m_sortingLayer)
        .Field("sortingOrder", &Renderer::m_sortingOrder)
        .Field("material", &Renderer::m_material);
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::m_sprite)
        .Field("color", &SpriteRenderer::m_color)
        .Field("flipX", &SpriteRenderer::m_flipX)
        .Field("flipY", &SpriteRenderer::m_flipY);

    Resources::RegisterLoader<Texture>([](std::string_view path) { return LoadTexture(path); });
    // A sprite is a whole PNG ("Sprites/Lamp"), or a named sprite of an atlas ("Atlas/Items#key").
    Resources::RegisterLoader<Sprite>([](std::string_view path) -> std::shared_ptr<Sprite> {
        // Splits at the first '#': "Atlas/Items#key" loads the atlas "Atlas/Items" and looks up
        // "key" in it.
        if (auto hash = path.find('#'); hash != std::string_view::npos) {
            auto atlas = Resources::Load<SpriteAtlas>(path.substr(0, hash));
            auto s = atlas ? atlas->GetSprite(path.substr(hash + 1)) : nullptr;
            // Reached both when the atlas failed to load and when it has no such sprite.
            if (!s) Log::Errorf("No sprite \"{}\" in the atlas \"{}\"", path.substr(hash + 1), path.substr(0, hash));
            return s;
        }
        auto tex = Resources::Load<Texture>(path);
        // The sprite is named after the last path segment, "Lamp" for "Sprites/Lamp"; a path
        // without a slash is used whole.
        return tex ? Sprite::WholeTexture(
                         std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)), tex)
                   : nullptr;
    });
    // Image and JSON share one path, and both are needed. The texture comes through
    // Resources::Load, as for plain sprites, and is handed to Parse to check the rects.
    Resources::RegisterLoader<SpriteAtlas>([](std::string_view path) -> std::shared_ptr<SpriteAtlas> {
        auto tex = Resources::Load<Texture>(path);
        auto text = Resources::LoadText(path);
        if (!tex || !text) return nullptr;
        std::string error;
        auto atlas = SpriteAtlas::Parse(std::string(path), tex, *text, error);
        if (!atlas) Log::Errorf("Resources/{}.json: {}", path, error);
        return atlas;
    });
    Resources::RegisterLoader<Shader>([](std::string_view path) -> std::shared_ptr<Shader> {
        // Tests only that the file is there; its content isn't read.
        if (!Resources::Find(std::string("Shaders/") + std::string(path), {".json"})) return nullptr;
        return std::make_shared<Shader>(std::string(path));
    });
    // A material asset: {"shader": "GorvinUI/Default", "keywords": ["..."], "color": [r, g, b, a]}.
    Resources::RegisterLoader<Material>([](std::string_view path) -> std::shared_ptr<Material> {
        auto text = Resources::LoadText(path);
        if (!text) return nullptr;
        // Parsing without exceptions: bad text yields a value that fails is_object() and is logged
        // like a missing shader name.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("shader") || !doc["shader"].is_string()) {
            Log::Errorf("Resources/{}.json: a material needs \"shader\" (a name)", path);
            return nullptr;
        }
        auto m = std::make_shared<Material>(doc["shader"].get<std::string>());
        if (auto k = doc.find("keywords"); k != doc.end()) {
            // The names are all checked before the first is enabled; an empty array is accepted.
            const bool names =
                k->is_array() && std::all_of(k->begin(), k->end(), [](const nlohmann::json& n) { return n.is_string(); });
            if (!names) {
                Log::Errorf("Resources/{}.json: \"keywords\" must be an array of names", path);
                return nullptr;
            }
            for (auto& n : *k) m->EnableKeyword(n.get<std::string>());
        }
        if (auto c = doc.find("color"); c != doc.end()) {
            Color color;
            std::string error;
            // A stand-alone context for Read, in which references resolve to null.
            struct NoContext final : FieldContext {
                SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
                Component* ResolveComponent(std::string_view, std::type_index, std::string&) override { return nullptr; }
                std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string&) override { return nullptr; }
            } none;
            if (!FieldTraits<Color>::Read(*c, color, none, error)) {
                Log::Errorf("Resources/{}.json: \"color\": {}", path, error);
                return nullptr;
            }
            m->SetColor(color);
        }
        return m;
    });
}

}  // namespace rt
