// The stored player record as any text: reading it never crashes, and whatever it reads writes
// back as a record that reads the same.

#include "game/data/UserData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UserData record;
    std::vector<std::string> warnings;
    if (UserDataFromJson(std::string_view(reinterpret_cast<const char*>(data), size), record, warnings) != UserDataParse::Ok)
        return 0;
    UserData again;
    warnings.clear();
    if (UserDataFromJson(UserDataToJson(record), again, warnings) != UserDataParse::Ok || !(again == record) || !warnings.empty())
        std::abort();
    return 0;
}
