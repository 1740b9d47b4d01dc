#pragma once
// The player's saved record and its JSON form.

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One opened level. A level without an entry is locked (screens treat it as type 0).
class UserLevelData {
public:
    static constexpr int Open = 1;
    static constexpr int Won = 2;

    std::string ID;  // equals the key of its entry in UserData::Levels
    int Type = Open;
    bool IsTip = false;
    bool IsAnswer = false;

    UserLevelData Clone() const { return *this; }
    friend bool operator==(const UserLevelData&, const UserLevelData&) = default;
};

class UserData {
public:
    bool IsFirst = true;
    bool IsGuide = false;
    int SoundVolume = 60;  // 0 to 100
    bool IsSound = false;  // true: sound is switched off
    std::map<std::string, UserLevelData, std::less<>> Levels;
    std::vector<int> Achievements;

    UserData() { Achievements.reserve(64); }
    friend bool operator==(const UserData&, const UserData&) = default;
};

// The JSON text: one object with the members in declaration order; Levels an object keyed by
// level id, Achievements an array of integers.
std::string UserDataToJson(const UserData& data);

enum class UserDataParse { Ok, NotJson, NotAnObject };

// Reads a stored record. A text that is not JSON or not a JSON object is refused (`out` is left
// as it was). Otherwise every member is checked on its own: an absent member keeps its first-run
// value; a member of the wrong kind or an unknown level Type takes the first-run value, and a
// volume out of range is clamped, each with one line appended to `warnings`; a level whose ID
// differs from its key takes the key; unknown members are ignored.
UserDataParse UserDataFromJson(std::string_view text, UserData& out, std::vector<std::string>& warnings);
