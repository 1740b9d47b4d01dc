#pragma once
// The preference store: small values by key (integers, floats, texts) that outlive the run.
//
// Kept in memory and in one file, "<persistent data folder>/prefs.json", a JSON object whose
// members are the keys: integers as JSON integers, floats as JSON numbers with a fraction, texts
// as strings. The file is read on the first access and replaced atomically when something
// changed: at most once per frame (from the frame hook Install() adds) and when the application
// quits. Save() writes at once.
//
// A key holds one kind of value; reading it as another kind gives the default, as does reading a
// key that is absent. Setting a key of another kind replaces the value and its kind.
//
// A file that is not a JSON object of such values is kept aside as "prefs.json.bad" (replacing
// an older one), logged once, and the store starts empty. A failed write keeps the changes in
// memory and pending; it is logged once and tried again at the next chance.
//
// Main thread only.

#include <string>
#include <string_view>

namespace rt {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file now when something changed since the last write. True when the file holds
    // what the store holds.
    static bool Save();
    // True while changes wait for a write.
    static bool HasUnsavedChanges();

    // Adds the once-per-frame write to the engine (after the frame's teardown) and the write at
    // quit. Called at start-up; calling it again replaces the frame hook.
    static void Install();

    // Forgets what is in memory without writing; the next access reads the file again. Part of
    // the run state's reset (and of tests that change the data folder).
    static void Reset();
};

}  // namespace rt
