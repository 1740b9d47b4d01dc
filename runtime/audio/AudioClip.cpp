/*
 * Finds out a sound file's length, channel count and sample rate from its bytes without decoding
 * any audio. The loader finds and reads the file, the first four bytes choose the OGG or WAV
 * reader, and the header that reader fills becomes an immutable clip. Failures travel back as a
 * null clip with an error text, which the loader logs with the file's path.
 */
#include "runtime/audio/AudioClip.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"

#include <cstdint>
#include <cstring>

namespace rt {

namespace {

// Little-endian whatever the machine. The top byte is made unsigned before its shift, since a byte
// of 128 or more would otherwise reach the sign bit of an int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::int64_t I64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return std::int64_t(v);
}

// Filled step by step by the readers, so it is meaningful only when they return true. The length
// is in seconds.
struct Header {
    double length = 0;
    int channels = 0;
    int rate = 0;
};

bool ReadWav(std::string_view bytes, Header& h, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    // Walks the chunks after the 12-byte file header; each has a 4-byte id, a 4-byte size and then
    // its body. The loop condition keeps the body's start within the bytes, so the subtraction
    // below cannot wrap.
    for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
        const std::uint32_t size = U32(b + pos + 4);
        const std::size_t body = pos + 8;
        if (size > bytes.size() - body) {
            // A data chunk cut short still plays what is there.
            if (std::memcmp(b + pos, "data", 4) != 0) break;
        }
        if (std::memcmp(b + pos, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            h.channels = U16(b + body + 2);
            h.rate = int(U32(b + body + 4));
            byteRate = U32(b + body + 8);
            haveFormat = true;
        } else if (std::memcmp(b + pos, "data", 4) == 0) {
            // The format chunk has to come before the data, because its byte rate is what turns
            // the data size into time.
            if (!haveFormat || byteRate == 0 || h.channels == 0 || h.rate <= 0) break;
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
            // At 176400 bytes per second (44100 Hz, stereo, 16 bits), 352800 bytes last 2 seconds.
            h.length = double(available) / double(byteRate);
            return true;
        }
        // Chunks are padded to an even size: a body of 5 bytes is followed by one extra byte that
        // its size does not count.
        pos = body + size + (size & 1);
    }
    error = "a damaged WAV file (no usable format and data)";
    return false;
}

bool ReadOgg(std::string_view bytes, Header& h, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // The first page carries the Vorbis identification header.
    if (n < 28 || std::memcmp(b, "OggS", 4) != 0) {
        error = "not an OGG file";
        return false;
    }
    // The page header is 27 bytes, followed by a table with one byte per segment; the first packet
    // begins after that table.
    const std::size_t segments = b[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > n || b[packet] != 1 || std::memcmp(b + packet + 1, "vorbis", 6) != 0) {
        error = "an OGG file without a Vorbis stream";
        return false;
    }
    const std::uint32_t serial = U32(b + 14);
    h.channels = b[packet + 11];
    h.rate = int(U32(b + packet + 12));
    // A rate too large for an int turns negative in the conversion and is refused here as well.
    if (h.channels == 0 || h.rate <= 0) {
        error = "a damaged Vorbis header";
        return false;
    }
    // The length is the granule position (samples) of the stream's last page.
    for (std::size_t pos = n - 27 + 1; pos-- > 0;) {
        // Searches backwards from the last place where a whole page header fits. Comparing the
        // serial number skips pages of other streams. A last granule of 96000 at 48000 Hz gives 2
        // seconds.
        if (b[pos] != 'O' || std::memcmp(b + pos, "OggS", 4) != 0 || U32(b + pos + 14) != serial) continue;
        const std::int64_t granule = I64(b + pos + 6);
        // A granule of -1 marks a page on which no packet ends, so the search goes on to an
        // earlier page.
        if (granule < 0) continue;
        h.length = double(granule) / double(h.rate);
        return true;
    }
    error = "a damaged OGG file (no last page)";
    return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, double length, int channels, int sampleRate, Format format, std::filesystem::path file)
    : m_name(std::move(name)),
      m_length(length),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_format(format),
      m_file(std::move(file)) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double length) {
    return std::make_shared<AudioClip>(std::move(name), length, 1, 44100, Format::None, std::filesystem::path());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string_view bytes, std::string name, std::filesystem::path file,
                                                std::string& error) {
    Header h;
    // The content decides the format, not the file's extension; anything without the OGG mark is
    // tried as WAV.
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!(ogg ? ReadOgg(bytes, h, error) : ReadWav(bytes, h, error))) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), h.length, h.channels, h.rate, ogg ? Format::Ogg : Format::Wav,
                                       std::move(file));
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
        auto file = Resources::Find(path, {".ogg", ".wav"});
        if (!file) return nullptr;
        auto bytes = Resources::ReadFile(*file);
        if (!bytes) {
            Log::Errorf("{}: cannot be read", file->string());
            return nullptr;
        }
        const auto slash = path.rfind('/');
        std::string error;
        auto clip = FromBytes(*bytes, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), *file, error);
        if (!clip) Log::Errorf("{}: {}", file->string(), error);
        return clip;
    });
}

}  // namespace rt
