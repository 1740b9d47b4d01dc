#pragma once
// Named texts stored as enciphered files in the persistent data folder.
//
// File "<data folder>/<name>": exactly GVEncrypt::Encrypt(UTF-8 of the text, key), no header or
// checksum; an empty text is an empty file. Writes replace the file atomically (GVAtomicFile):
// a failed or interrupted write leaves the previous save as it was.
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GVSaveData {
public:
    // The game's instance, created on the first read.
    static GVSaveData* SP();

    // Sets the key (its UTF-8 bytes; the cipher makes them 16 bytes). Must precede the rest.
    // Opens the store: temporary files that interrupted saves left in the folder are removed.
    void Init(std::string_view key);

    // True when the file exists (a regular file, or a link to one).
    bool isExists(std::string_view name) const;

    // Replaces the file with the enciphered text. False (and one error line in the log) when
    // the file could not be written; the previous file is then kept unchanged.
    bool WriteData(std::string_view name, std::string_view data);
    // The same, silent: on false, `error` says why. For callers that retry and report failures
    // their own way (once, not at every attempt).
    bool WriteData(std::string_view name, std::string_view data, std::string& error);

    // The stored text; "" when there is no such file. nullopt (and one error line) when the file
    // cannot be read or does not decipher with the key (another key, damaged, not a save file,
    // 2 GiB or more). The file is never changed by reading.
    std::optional<std::string> ReadData(std::string_view name) const;

    // A name is one plain file name: not empty, not "." or "..", no "/" and no NUL. Anything
    // else is a caller error (assert; false or nullopt).
    static bool IsValidName(std::string_view name);

private:
    // The file's path, or empty (after one error line) when the name or the data folder is unusable.
    std::filesystem::path PathOf(std::string_view name, const char* operation) const;
    std::filesystem::path PathOf(std::string_view name, std::string& error) const;

    std::vector<std::uint8_t> m_bkey;
    bool m_hasKey = false;
};
