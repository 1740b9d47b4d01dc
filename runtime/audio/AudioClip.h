#pragma once
// A sound resource: a WAV or OGG (Vorbis) file under Resources, loaded by path ("Sounds/chime",
// "BGM/vdmbgm"). The clip knows its name (the last part of the path), its length and its file;
// the backend decodes it when it first plays it (sounds once, then shared; music streamed).

#include "runtime/core/Value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class AudioClip : public Boxed {
public:
    enum class Format { Wav, Ogg, None };

    AudioClip(std::string name, double length, int channels, int sampleRate, Format format, std::filesystem::path file);

    // A clip with no data behind it (tests and the simulated backend).
    static std::shared_ptr<AudioClip> Silent(std::string name, double length);
    // Reads the header of a WAV or OGG file's bytes; null with `error` set when it is neither
    // or is damaged.
    static std::shared_ptr<AudioClip> FromBytes(std::string_view bytes, std::string name, std::filesystem::path file,
                                                std::string& error);

    const std::string& Name() const { return m_name; }
    // Seconds.
    double Length() const { return m_length; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    Format FileFormat() const { return m_format; }
    const std::filesystem::path& File() const { return m_file; }

    // The resource loader (".ogg", then ".wav"). An absent file gives null quietly, a damaged
    // one null and one error line.
    static void RegisterLoader();

private:
    std::string m_name;
    double m_length;
    int m_channels;
    int m_sampleRate;
    Format m_format;
    std::filesystem::path m_file;
};

}  // namespace rt
