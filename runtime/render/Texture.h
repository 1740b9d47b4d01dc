#pragma once
// Decoded images. The data side keeps RGBA pixels; the front end uploads them once and keys
// its GPU copy by Id().

#include "runtime/core/Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Texture : public Boxed {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string path = {});
    // The largest image decoded: a few bytes of PNG can ask for gigabytes of pixels.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t(32) << 20;  // 32 megapixels (8192 x 4096)

    // Decodes PNG bytes; null when they are not a PNG the decoder accepts, or (told by the
    // header, before anything is decoded) an image over kMaxSide a side or kMaxPixels. error,
    // when given, then says which.
    static std::shared_ptr<Texture> FromPng(std::string_view bytes, std::string path, std::string* error = nullptr);
    // A solid image, for tests and generated content.
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgba);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Rows top to bottom, 4 bytes per pixel (r, g, b, a).
    std::span<const std::uint8_t> Pixels() const {
        return m_decoded ? std::span<const std::uint8_t>(m_decoded.get(), m_decodedSize) : std::span<const std::uint8_t>(m_rgba);
    }
    const std::string& Path() const { return m_path; }
    std::uint64_t Id() const { return m_id; }

    // The resource loader of textures (".png").
    static void RegisterLoader();

private:
    using DecodedPixels = std::unique_ptr<std::uint8_t, void (*)(void*)>;
    Texture(int width, int height, DecodedPixels pixels, std::size_t size, std::string path);

    int m_width, m_height;
    std::vector<std::uint8_t> m_rgba;
    // A decoded image keeps the decoder's own buffer: copying a level's backgrounds into a
    // vector doubled the memory touched by every image load.
    DecodedPixels m_decoded{nullptr, nullptr};
    std::size_t m_decodedSize = 0;
    std::string m_path;
    std::uint64_t m_id;
};

}  // namespace rt
