/*
 * Keeps named texts as enciphered files, with the key held in memory from Init onward. A write
 * checks key, name and length in that order, enciphers the whole text in memory and passes the
 * bytes to GVAtomicFile; a read takes the same path backwards. Both turn back until m_hasKey is
 * set, while isExists works without a key.
 */
#include "framework/persistence/GVSaveData.h"

#include "framework/persistence/GVAtomicFile.h"
#include "framework/persistence/GVEncrypt.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

#include <cassert>
#include <limits>

GVSaveData* GVSaveData::SP() {
    static GVSaveData* instance = nullptr;
    if (!instance) instance = new GVSaveData();
    return instance;
}

// Calling this again replaces the key, and files written under the earlier one are then refused by
// ReadData. m_hasKey is separate from m_bkey so that an empty key still counts as set.
void GVSaveData::Init(std::string_view key) {
    m_bkey.assign(key.begin(), key.end());
    m_hasKey = true;
    // Saves killed mid-write leave their temporary files; the store opening is the time to
    // clear them (each write clears its own name's too).
    if (const std::filesystem::path& folder = rt::Application::PersistentDataPath(); !folder.empty()) {
        if (const int removed = GVAtomicFile::RemoveStaleTemporariesIn(folder))
            rt::Log::Infof("GVSaveData: removed {} temporary file(s) of interrupted saves", removed);
    }
}

// Refusing "/" and ".." keeps the joined path inside the data folder, and a NUL would cut the name
// short in system calls. "slot1" and "..a" pass; "a/b" and ".." do not.
bool GVSaveData::IsValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// An empty path is the failure signal, and error is written only then.
std::filesystem::path GVSaveData::PathOf(std::string_view name, std::string& error) const {
    if (!IsValidName(name)) {
        assert(!"GVSaveData: a save name is one plain file name");
        error = "\"" + std::string(name) + "\" is not a plain file name";
        return {};
    }
    const std::filesystem::path& folder = rt::Application::PersistentDataPath();
    if (folder.empty()) {
        error = "no persistent data folder";
        return {};
    }
    return folder / std::filesystem::path(std::string(name));
}

std::filesystem::path GVSaveData::PathOf(std::string_view name, const char* operation) const {
    std::string error;
    std::filesystem::path path = PathOf(name, error);
    if (path.empty()) rt::Log::Errorf("GVSaveData: {} of {} failed: {}", operation, name, error);
    return path;
}

bool GVSaveData::isExists(std::string_view name) const {
    if (!IsValidName(name)) {
        assert(!"GVSaveData: a save name is one plain file name");
        return false;
    }
    const std::filesystem::path& folder = rt::Application::PersistentDataPath();
    if (folder.empty()) return false;
    // A folder (or anything else) in the file's place is no save: ReadData could not read it.
    std::error_code ec;
    // With the error_code overload a failed lookup answers false instead of throwing.
    return std::filesystem::is_regular_file(folder / std::filesystem::path(std::string(name)), ec);
}

bool GVSaveData::WriteData(std::string_view name, std::string_view data) {
    std::string error;
    if (WriteData(name, data, error)) return true;
    rt::Log::Errorf("GVSaveData: write of {} failed, previous save kept: {}", name, error);
    return false;
}

bool GVSaveData::WriteData(std::string_view name, std::string_view data, std::string& error) {
    if (!m_hasKey) {
        assert(!"GVSaveData: Init must come first");
        error = "no key (Init was not called)";
        return false;
    }
    std::filesystem::path path = PathOf(name, error);
    if (path.empty()) return false;
    // Must come before Encrypt: its empty result for an overlong text would otherwise be written
    // over the good save as an empty file.
    if (data.size() > GVEncrypt::MaxPlainLength) {
        error = "text of " + std::to_string(data.size()) + " bytes is too long";
        return false;
    }
    // "abc" takes one word plus the length word, so 8 bytes are written; an empty text writes 0
    // bytes.
    const GVEncrypt::Bytes cipher = GVEncrypt::Encrypt(data, m_bkey);
    return GVAtomicFile::Write(path, cipher, error);
}

std::optional<std::string> GVSaveData::ReadData(std::string_view name) const {
    if (!m_hasKey) {
        assert(!"GVSaveData: Init must come first");
        rt::Log::Errorf("GVSaveData: read of {} failed: no key (Init was not called)", name);
        return std::nullopt;
    }
    std::filesystem::path path = PathOf(name, "read");
    if (path.empty()) return std::nullopt;

    std::string error;
    bool missing = false;
    const std::optional<GVEncrypt::Bytes> bytes =
        GVAtomicFile::ReadRegularFile(path, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()), error, &missing);
    // A missing file and a stored empty text both read as "", so a caller that needs the
    // difference asks isExists.
    if (!bytes) {
        if (missing) return std::string();
        rt::Log::Errorf("GVSaveData: {}", error);
        return std::nullopt;
    }

    // The length word is what exposes another key: an 8-byte file is two words, and the second
    // must decipher to 1 through 4.
    std::optional<std::string> text = GVEncrypt::DecryptToString(*bytes, m_bkey);
    if (!text) {
        rt::Log::Errorf("GVSaveData: {} does not decipher with this key (another key or damaged); left as it is", path.string());
        return std::nullopt;
    }
    return text;
}
