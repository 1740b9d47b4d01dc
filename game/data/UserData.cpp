/*
 * Turns the player record into JSON text and back. Reading is forgiving: only text that is not
 * JSON or not an object at the top fails, while a bad member is replaced or left out with a line
 * added to warnings. The result is built in a fresh record and handed to the caller at the end, so
 * a failed parse leaves the caller's record untouched.
 */
#include "game/data/UserData.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using json = nlohmann::json;

// The first-run value stands in for a member of the wrong kind.
void ReadBool(const json& object, const char* member, bool& out, const std::string& where, std::vector<std::string>& warnings) {
    // The caller presets out, and an absent member keeps that value without a warning. A null
    // counts as the wrong kind here and does warn.
    auto it = object.find(member);
    if (it == object.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        warnings.push_back(fmt::format("{}{}: expected true or false, found {}; {} is used", where, member, it->dump(), out));
}

}  // namespace

std::string UserDataToJson(const UserData& data) {
    // The ordered variant writes members in the order they are set; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["IsFirst"] = data.IsFirst;
    j["IsGuide"] = data.IsGuide;
    j["SoundVolume"] = data.SoundVolume;
    j["IsSound"] = data.IsSound;
    // Made an object explicitly, so a record without levels is written as {} and not as null.
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [id, level] : data.Levels) {
        nlohmann::ordered_json l;
        l["ID"] = level.ID;
        l["Type"] = level.Type;
        l["IsTip"] = level.IsTip;
        l["IsAnswer"] = level.IsAnswer;
        levels[id] = std::move(l);
    }
    j["Levels"] = std::move(levels);
    j["Achievements"] = data.Achievements;
    return j.dump();
}

UserDataParse UserDataFromJson(std::string_view text, UserData& out, std::vector<std::string>& warnings) {
    // The false turns exceptions off: broken text yields a discarded value, which the next line
    // tests.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return UserDataParse::NotJson;
    if (!j.is_object()) return UserDataParse::NotAnObject;

    UserData data;
    ReadBool(j, "IsFirst", data.IsFirst, "", warnings);
    ReadBool(j, "IsGuide", data.IsGuide, "", warnings);
    ReadBool(j, "IsSound", data.IsSound, "", warnings);
    if (auto it = j.find("SoundVolume"); it != j.end()) {
        // Asking a non-number for a double would throw, so a filler is used; the kind is tested
        // again below.
        const double v = it->is_number() ? it->get<double>() : 0.5;
        if (it->is_number() && v == std::floor(v)) {
            // The range is settled on the double, since casting one that does not fit an int is
            // undefined. 80.0 is taken as 80 and 250 becomes 100 with a warning, while 79.5 fails
            // the whole-number test and keeps the default.
            const int clamped = v <= 0 ? 0 : v >= 100 ? 100 : static_cast<int>(v);
            if (clamped != v)
                warnings.push_back(fmt::format("SoundVolume: {} is outside 0 to 100; {} is used", it->dump(), clamped));
            data.SoundVolume = clamped;
        } else {
            warnings.push_back(
                fmt::format("SoundVolume: expected an integer, found {}; {} is used", it->dump(), data.SoundVolume));
        }
    }

    // A null is treated like an absent member: no levels and no warning.
    if (auto it = j.find("Levels"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            warnings.push_back(fmt::format("Levels: expected an object, found {}; no level is kept", it->dump()));
        } else {
            for (auto l = it->begin(); l != it->end(); ++l) {
                const std::string where = "Levels." + l.key() + ".";
                if (!l->is_object()) {
                    warnings.push_back(
                        fmt::format("Levels.{}: expected an object, found {}; the entry is left out", l.key(), l->dump()));
                    continue;
                }
                UserLevelData level;
                // The key is the level's identity; the ID stored inside is only compared with it,
                // and may be missing without a warning.
                level.ID = l.key();
                if (auto id = l->find("ID"); id != l->end() && !(id->is_string() && id->get_ref<const std::string&>() == l.key()))
                    warnings.push_back(fmt::format("{}ID: {} differs from its key; the key is used", where, id->dump()));
                if (auto type = l->find("Type"); type != l->end()) {
                    // The kind is tested first because JSON numbers compare by value: 2.0 would
                    // equal 2, yet it is refused here.
                    if (type->is_number_integer() && (*type == UserLevelData::Open || *type == UserLevelData::Won))
                        level.Type = type->get<int>();
                    else
                        warnings.push_back(fmt::format("{}Type: {} is no level state (1 or 2); 1 is used", where, type->dump()));
                }
                ReadBool(*l, "IsTip", level.IsTip, where, warnings);
                ReadBool(*l, "IsAnswer", level.IsAnswer, where, warnings);
                data.Levels.emplace(l.key(), std::move(level));
            }
        }
    }

    if (auto it = j.find("Achievements"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            warnings.push_back(fmt::format("Achievements: expected an array, found {}; none is kept", it->dump()));
        } else {
            for (const json& a : *it) {
                // Compared as JSON values before the conversion, so 3000000000 is left out and not
                // squeezed into an int. Repeated ids are kept as they come.
                if (a.is_number_integer() && a >= std::numeric_limits<int>::min() && a <= std::numeric_limits<int>::max())
                    data.Achievements.push_back(a.get<int>());
                else
                    warnings.push_back(fmt::format("Achievements: {} is no achievement id; left out", a.dump()));
            }
        }
    }
    out = std::move(data);
    return UserDataParse::Ok;
}
