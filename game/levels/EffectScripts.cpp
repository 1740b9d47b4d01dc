/*
 * Holds small effects for level objects: hiding at start, shaking the camera or a block, and
 * swapping an end picture. It also loads the names that ItemSpecification shows. The shakes and
 * the picture swap wait on a flag that OnUpdate reads every frame (isshakeCamera, is_shake,
 * start); the camera shake also needs time left in shakeTime, which OnEnable refills.
 */
#include "game/levels/LevelScripts.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

// ---- HideOnStartScript

void HideOnStartScript::OnFirstFrame() { Owner()->SetActive(false); }

void HideOnStartScript::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<HideOnStartScript>("HideOnStartScript");
}

// ---- ShakeCamera

namespace {
constexpr rt::Rect FullViewport{0, 0, 1, 1};
}

// Each enabling overwrites fps, shakeTime, frameTime and shakeDelta, so lasting settings belong in
// shakeFps and setShakeTime.
void ShakeCamera::OnEnable() {
    fps = shakeFps;
    shakeTime = setShakeTime;
    frameTime = 0.03f;
    shakeDelta = 0.005f;
    selfCamera = GetComponent<rt::Camera>();
}

void ShakeCamera::OnFirstFrame() {
    if (!selfCamera) rt::Log::Error("ShakeCamera on \"" + Name() + "\": the object has no camera; the shake does nothing");
}

void ShakeCamera::OnDisable() {
    if (selfCamera) selfCamera->SetViewport(FullViewport);
    isshakeCamera = false;
}

// Unlike running out of time, this leaves the component enabled. With shakeTime at 0, setting
// isshakeCamera alone does not resume the shake.
void ShakeCamera::Stop() {
    isshakeCamera = false;
    shakeTime = 0;
    if (selfCamera) selfCamera->SetViewport(FullViewport);
}

void ShakeCamera::OnUpdate() {
    if (!selfCamera || !isshakeCamera || shakeTime <= 0) return;
    const float dt = rt::Time::DeltaTime();
    shakeTime -= dt;
    if (shakeTime <= 0) {
        SetEnabled(false);
        return;
    }
    frameTime += dt;
    // Limits the jumps to fps a second, however fast the frames come. At fps 20 the gap is 0.05 s,
    // and as frameTime starts at 0.03, the first jump comes after a little over 0.02 s.
    if (frameTime > 1.f / fps) {
        frameTime = 0;
        const float r1 = rt::Random::Value(), r2 = rt::Random::Value();
        // The viewport keeps its full size and is only shifted. With shakeDelta 0.005 and
        // shakeLevel 3, a random value of 0 gives -0.005 and a value of 1 gives 0.01.
        selfCamera->SetViewport({shakeDelta * (shakeLevel * r1 - 1), shakeDelta * (shakeLevel * r2 - 1), 1, 1});
    }
}

void ShakeCamera::StartCon() { StartRoutine(FadeOut(), "ShakeCamera.FadeOut"); }

// Lowers shakeLevel by about 1 a second, so a level of 2 takes about 2 s. OnUpdate reads the level
// at each jump, so the range of the jolts narrows meanwhile. Steps of 0.1 are not exact in
// floating point, so the loop tests for above 0 and not for equality.
rt::Routine ShakeCamera::FadeOut() {
    while (shakeLevel > 0) {
        co_await rt::WaitSeconds{0.1f};
        shakeLevel -= 0.1f;
    }
}

void ShakeCamera::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<ShakeCamera>("ShakeCamera")
        .Field("shakeLevel", &ShakeCamera::shakeLevel)
        .Field("setShakeTime", &ShakeCamera::setShakeTime)
        .Field("shakeFps", &ShakeCamera::shakeFps)
        .Field("isshakeCamera", &ShakeCamera::isshakeCamera)
        .Field("fps", &ShakeCamera::fps)
        .Field("shakeTime", &ShakeCamera::shakeTime)
        .Field("frameTime", &ShakeCamera::frameTime)
        .Field("shakeDelta", &ShakeCamera::shakeDelta)
        .Method("StartShake", &ShakeCamera::StartShake)
        .Method("Stop", &ShakeCamera::Stop)
        .Method("Speed", &ShakeCamera::Speed)
        .Method("StartCon", &ShakeCamera::StartCon);
}

// ---- BlockShake

void BlockShake::OnFirstFrame() { first_pos = GetTransform()->LocalPosition(); }

void BlockShake::OnUpdate() {
    if (!is_shake) return;
    rt::Transform* t = GetTransform();
    // Offsets from first_pos and not from the current position, so the jitter cannot drift away.
    // With shakeAmount 0.1 and speed 2 the block stays within 0.2 of it.
    const rt::Vec3 p = first_pos + rt::Random::InsideUnitSphere() * (shakeAmount * speed);
    t->SetLocalPosition({p.x, p.y, t->LocalPosition().z});
}

// x and z go back to first_pos, but y stays where the block is now. first_pos takes that y over,
// so the next shake centres on it.
void BlockShake::EndShake() {
    is_shake = false;
    first_pos.y = GetTransform()->LocalPosition().y;
    GetTransform()->SetLocalPosition(first_pos);
}

void BlockShake::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BlockShake>("BlockShake")
        .Field("shakeAmount", &BlockShake::shakeAmount)
        .Field("is_shake", &BlockShake::is_shake)
        .Field("first_pos", &BlockShake::first_pos)
        .Field("speed", &BlockShake::speed)
        .Method("StartShake", &BlockShake::StartShake)
        .Method("EndShake", &BlockShake::EndShake);
}

// ---- Ani

std::string Ani::ChildFor(const std::string& sprite, const std::string& sceneName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> Fixed{{
        {"vdm_go3_sb1", "Lev3"},
        {"vdm_go4_sb1", "Lev4_1"},
        {"vdm_go4_sb3", "Lev4_2"},
        {"vdm_go5_sb2", "Lev5_1"},
        {"vdm_go6_sb2", "Lev6_1"},
        {"vdm_go10_sb3", "Lev10_1"},
        {"vdm_go15_sb3", "Lev15_1"},
        {"vdm_go19_sb1", "Lev19_1"},
        {"vdm_go23_cg1", "Lev23"},
    }};
    // Levels whose first end picture is the variant one.
    static constexpr std::array<std::string_view, 15> VariantLevels{
        "Level7",  "Level8",  "Level9",  "Level10", "Level13", "Level15", "Level16", "Level17",
        "Level18", "Level19", "Level20", "Level21", "Level25", "Level26", "Level28"};
    // Several levels share this picture, so the scene name picks the child: Level7 gives Lev1_1,
    // while Level2 or an empty name gives Lev1.
    if (sprite == "vdm_go1_cg1")
        return std::find(VariantLevels.begin(), VariantLevels.end(), sceneName) != VariantLevels.end() ? "Lev1_1" : "Lev1";
    for (const auto& [name, child] : Fixed)
        if (sprite == name) return std::string(child);
    // Empty means the picture has no partner; OnUpdate then leaves start set and looks again next
    // frame.
    return {};
}

namespace {

// The picture Ani reads and swaps: the UI image of the object, or in a level scene, where
// pictures are world sprites, its sprite renderer.
struct AniPicture {
    rt::Image* image = nullptr;
    rt::SpriteRenderer* sprite = nullptr;

    static AniPicture Of(rt::SceneObject& o) {
        AniPicture p{o.GetComponent<rt::Image>(), nullptr};
        if (!p.image) p.sprite = o.GetComponent<rt::SpriteRenderer>();
        return p;
    }
    bool Exists() const { return image || sprite; }
    const rt::Sprite* Shown() const {
        if (image) return image->ActiveSprite().get();
        return sprite ? sprite->GetSprite().get() : nullptr;
    }
    void SetColor(rt::Color c) const {
        if (image) image->SetColor(c);
        if (sprite) sprite->SetColor(c);
    }
};

}  // namespace

void Ani::OnUpdate() {
    if (!start) return;
    const AniPicture own = AniPicture::Of(*Owner());
    const rt::Sprite* shown = own.Shown();
    if (!shown) return;
    const rt::Scene* scene = rt::Engine::Get().ActiveScene();
    const std::string child = ChildFor(shown->Name(), scene ? scene->Name() : std::string());
    if (child.empty()) return;
    rt::Transform* target = GetTransform()->Find(child);
    // The child is drawn the way the object is: an image under an image, a sprite under a sprite.
    const AniPicture reveal = target ? AniPicture::Of(*target->Owner()) : AniPicture{};
    // Cleared before the check, so a missing child is logged once and not every frame.
    start = false;
    if (!reveal.Exists() || (own.image != nullptr) != (reveal.image != nullptr)) {
        rt::Log::Error("Ani on \"" + Name() + "\": no child \"" + child + "\" with " + (own.image ? "an image" : "a sprite") +
                       "; the picture stays");
        return;
    }
    // Made transparent and not inactive, since deactivating the object would hide the child below
    // it too.
    own.SetColor({1, 1, 1, 0});
    reveal.SetColor(rt::Color::White());
}

void Ani::RegisterType(rt::TypeRegistry& registry) { registry.Register<Ani>("Ani").Field("start", &Ani::start); }

// ---- AnalysisName

void AnalysisName::Load() {
    nameData.clear();
    const auto text = rt::Resources::LoadText(ResourcePath);
    if (!text) {
        rt::Log::Info("Nocunzai");
        return;
    }
    // With exceptions turned off, broken JSON yields a discarded value, which fails the array test
    // below.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_array()) {
        rt::Log::Error(std::string("AnalysisName: \"") + ResourcePath + "\" is not a JSON array of names; the list stays empty");
        return;
    }
    // Names gather in a local list and move over once all entries have passed, so a bad one leaves
    // nameData empty and not half filled. Order matters: ItemSpecification::Open picks a name by
    // its position.
    std::vector<NameModel> names;
    for (const nlohmann::json& e : j) {
        if (!e.is_object() || !e.contains("ID") || !e["ID"].is_string()) {
            rt::Log::Error(std::string("AnalysisName: \"") + ResourcePath + "\" holds an entry without a text \"ID\"; the list stays empty");
            return;
        }
        names.push_back({e["ID"].get<std::string>()});
    }
    nameData = std::move(names);
}

void AnalysisName::RegisterType(rt::TypeRegistry& registry) { registry.Register<AnalysisName>("AnalysisName"); }
