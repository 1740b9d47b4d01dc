// Feeds arbitrary bytes to the content loader: as a template, as a scene, as a JSON asset kind,
// as an atlas description and as a PNG. Beyond "no crash", a refused template must leave no
// object behind once the frame that tears it down has run.
//
// The loader reads files, so each input is written into a private content root first.

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Object.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Renderer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::filesystem::path g_root;

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::Log::SetSink([](rt::LogLevel, std::string_view) {});
    g_root = std::filesystem::temp_directory_path() / ("brevane-fuzz-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_root / "Resources");
    std::filesystem::create_directories(g_root / "Scenes");
    rt::Resources::SetContentRoot(g_root);
    rt::Content::Install();
    rt::RegisterRenderTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rt::Engine& engine = rt::Engine::Get();
    rt::Resources::ClearCache();
    WriteFile(g_root / "Resources/Fuzz.json", bytes);
    WriteFile(g_root / "Scenes/Fuzz.json", bytes);

    engine.LoadSceneNow("Fuzz");
    engine.Tick(1.f / 60.f);

    const std::size_t before = rt::Object::LiveCount();
    std::string error;
    rt::SceneObject* root = rt::Content::Instantiate("Fuzz", nullptr, &error);
    if (!root && error.empty()) std::abort();  // a refusal always says why
    if (root) rt::Destroy(root);
    engine.Tick(1.f / 60.f);
    if (rt::Object::LiveCount() != before) std::abort();  // refused or destroyed: nothing stays

    (void)rt::Resources::Load<rt::Material>("Fuzz");
    std::string atlasError;
    (void)rt::SpriteAtlas::Parse("Fuzz", rt::Texture::Solid(8, 8, 0xffffffff), bytes, atlasError);
    (void)rt::Texture::FromPng(bytes, "Fuzz");
    return 0;
}
