/*
 * Makes RGBA images from PNG bytes or a single colour, gives each its own id, and registers the
 * loader and the content check for PNG resources. FromPng is the shared path: the loader and the
 * validator both go through it, so they accept the same images. Pixels sit either in a vector
 * handed in by the caller or in the decoder's own buffer, and the constructor used decides which.
 */
#include "runtime/render/Texture.h"

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"

#include <stb_image.h>

#include <atomic>
#include <cstdio>

namespace rt {

namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_path(std::move(path)), m_id(g_nextTextureId++) {}

// Takes over the decoder's buffer and leaves m_rgba empty. The size in bytes is passed along
// because the bare pointer does not carry it.
Texture::Texture(int width, int height, DecodedPixels pixels, std::size_t size, std::string path)
    : m_width(width), m_height(height), m_decoded(std::move(pixels)), m_decodedSize(size), m_path(std::move(path)),
      m_id(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, std::string path, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Texture> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The decoder takes its length as an int. 1 GiB is 1073741824, below the int maximum of
    // 2147483647, so the casts below keep the value.
    if (bytes.size() > std::size_t(1) << 30) return fail("the file is over 1 GiB");
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(in, int(bytes.size()), &w, &h, &n)) return fail("not a PNG image that can be decoded");
    // Both limits matter: 8192 x 4096 is exactly 33554432 pixels and passes, while 8192 x 8192 has
    // allowed sides but twice the pixels and is refused.
    if (w > kMaxSide || h > kMaxSide || std::int64_t(w) * h > kMaxPixels)
        return fail("the image is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, over the limit of " +
                    std::to_string(kMaxSide) + " pixels a side and " + std::to_string(kMaxPixels >> 20) + " megapixels");
    // Asking for 4 channels yields RGBA whatever the file stores; n only receives the file's own
    // channel count. The deleter pairs the buffer with stb's own free function.
    DecodedPixels data(stbi_load_from_memory(in, int(bytes.size()), &w, &h, &n, 4), &stbi_image_free);
    if (!data) return fail("not a PNG image that can be decoded");
    const std::size_t size = std::size_t(w) * std::size_t(h) * 4;
    // This constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Texture>(new Texture(w, h, std::move(data), size, std::move(path)));
}

// The colour is packed with red in the top byte and alpha in the lowest: 0xFF800040 gives 255,
// 128, 0, 64.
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

namespace {

// A file that is not found or cannot be opened gives null silently; one that fails to decode is
// also logged.
std::shared_ptr<Texture> LoadTexture(std::string_view path) {
    auto file = Resources::Find(path, {".png"});
    if (!file) return nullptr;
    std::string data;
    {
        FILE* f = std::fopen(file->c_str(), "rb");
        if (!f) return nullptr;
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
        std::fclose(f);
    }
    std::string error;
    auto tex = Texture::FromPng(data, std::string(path), &error);
    if (!tex) Log::Errorf("{}: {}", file->string(), error);
    return tex;
}

}  // namespace

void Texture::RegisterLoader() {
    Resources::RegisterLoader<Texture>([](std::string_view path) { return LoadTexture(path); });
    // The content validator decodes every image as the loader would, size limit included. Its
    // checks are kept for the process, so this one is added once.
    static bool validatorAdded = false;
    if (validatorAdded) return;
    validatorAdded = true;
    Content::AddResourceValidator([](std::string_view path, const std::filesystem::path& file, std::vector<std::string>& errors) {
        if (file.extension() != ".png") return;
        auto bytes = Resources::ReadFile(file);
        // This text stays when the file yields no bytes, since FromPng is then not called.
        // Otherwise FromPng replaces it with its own reason.
        std::string error = "cannot be read";
        if (!bytes || !Texture::FromPng(*bytes, std::string(path), &error))
            errors.push_back("Resources/" + std::string(path) + ".png: (image): -: " + error);
    });
}

}  // namespace rt
