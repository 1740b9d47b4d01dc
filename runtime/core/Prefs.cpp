/*
 * Holds one int, float or string per key in the run state and mirrors the map to a JSON file.
 * Getters, setters and deletes go through Loaded(), which reads the file on the first access;
 * changes only mark the state dirty. Save() writes the whole map and clears the mark once the
 * write has succeeded. Install() arranges for it to run from a phase hook and at quit.
 */
#include "runtime/core/Prefs.h"

#include "runtime/core/Application.h"
#include "runtime/core/AtomicFile.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <variant>

namespace rt {
namespace {

using PrefValue = std::variant<int, float, std::string>;

struct PrefsState {
    std::map<std::string, PrefValue, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
    // Mutes the write error after the first failure; a successful write arms it again.
    bool writeFailureLogged = false;
};

PrefsState& S() { return RunState::Get().State<PrefsState>(); }

std::filesystem::path FilePath() {
    const std::filesystem::path& folder = Application::PersistentDataPath();
    // An empty path stands for "no data folder": loading then starts empty, and saving fails with
    // the changes still pending.
    return folder.empty() ? std::filesystem::path() : folder / Prefs::FileName;
}

// Keeps a file that cannot be read as preferences beside it, so nothing the player had is lost.
void KeepAside(const std::filesystem::path& file, std::string_view why) {
    std::filesystem::path bad = file;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(file, bad, ec);
    if (ec)
        Log::Errorf("Prefs: {} is damaged ({}) and could not be kept aside: {}; starting empty", file.string(), why,
                    ec.message());
    else
        Log::Errorf("Prefs: {} is damaged ({}); kept as {}, starting empty", file.string(), why, bad.filename().string());
}

// Stops at the first value it can't take, when out may already hold some entries. The caller
// therefore passes a scratch map and adopts it only on success, so a file is taken whole or not at
// all.
bool Parse(const std::string& text, std::map<std::string, PrefValue, std::less<>>& out, std::string& why) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value to
    // test for.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = j.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& v = it.value();
        // An integer such as 3000000000 does not fit an int and falls through to the refusal
        // below, which makes the whole file count as damaged.
        if (v.is_number_integer() && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            out[it.key()] = v.get<int>();
        else if (v.is_number_float())
            out[it.key()] = v.get<float>();
        else if (v.is_string())
            out[it.key()] = v.get<std::string>();
        else {
            why = "the value of \"" + it.key() + "\" is no integer, float or text";
            return false;
        }
    }
    return true;
}

PrefsState& Loaded() {
    PrefsState& s = S();
    if (s.loaded) return s;
    // Set before the read, so a missing or damaged file is tried once and not again on every
    // access. Only Reset() makes the next access read again.
    s.loaded = true;
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return s;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Log::Errorf("Prefs: cannot read {}; starting empty", file.string());
        return s;
    }
    std::string why;
    std::map<std::string, PrefValue, std::less<>> values;
    if (Parse(text.str(), values, why))
        s.values = std::move(values);
    else
        KeepAside(file, why);
    return s;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // The kinds must match exactly, with no conversion: GetFloat on a key that holds the integer 3
    // gives the default, not 3.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(std::string_view key, PrefValue value) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Setting the value a key already has leaves the store clean, so code that sets it every
        // frame causes no writes. The variant compares kinds first, so integer 1 and float 1
        // differ and the new kind is stored.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    s.dirty = true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) { return Loaded().values.count(key) != 0; }

void Prefs::DeleteKey(std::string_view key) {
    PrefsState& s = Loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void Prefs::DeleteAll() {
    PrefsState& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Prefs::HasUnsavedChanges() { return S().dirty; }

bool Prefs::Save() {
    // Goes to S() and not Loaded(), because the dirty mark is only set after a load. A save
    // therefore never replaces a file that was not looked at first.
    PrefsState& s = S();
    if (!s.dirty) return true;
    nlohmann::json j = nlohmann::json::object();
    // The kinds survive the round trip: a float 2 is written as 2.0 and reads back as a float, an
    // int 2 as 2.
    for (const auto& entry : s.values) std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
    const std::string text = j.dump(1);
    const std::filesystem::path file = FilePath();
    std::string error = "no persistent data folder";
    if (!file.empty() && AtomicFile::Write(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        // Cleared only here, after the write went through. On failure it stays set, and the next
        // frame's hook or the quit listener tries again.
        s.dirty = false;
        s.writeFailureLogged = false;
        return true;
    }
    // Once per failing spell: a full disk would otherwise log every frame.
    if (!s.writeFailureLogged)
        Log::Errorf("Prefs: cannot write {}: {}; changes kept until a write succeeds", Prefs::FileName, error);
    s.writeFailureLogged = true;
    return false;
}

void Prefs::Install() {
    static int s_hook = 0;
    // s_hook outlives the call, so a repeated install takes out the hook added by the one before
    // and leaves a single writer per frame.
    Engine::Get().RemovePhaseHook(s_hook);
    s_hook = Engine::Get().AddPhaseHook(Phase::Render, [] {
        if (S().dirty) Save();
    });
    // Several quit listeners after repeated installs are harmless: the second finds nothing to write.
    Application::OnQuit([] { Save(); });
}

void Prefs::Reset() { S() = PrefsState{}; }

}  // namespace rt
