#pragma once
// The game's language codes ("en", "zh-cn", "zh-hk", "jp", "ko"): the keys of the per-language
// texts of the tables, and what the dialogs and advert sets are chosen by.

#include <string>
#include <string_view>

// The code for a device language name as rt::Device reports it ("ChineseSimplified", ...):
// Chinese without a script and Simplified Chinese are "zh-cn", Traditional Chinese "zh-hk",
// Japanese "jp", Korean "ko", every other language and none "en".
std::string BVLanguageCode(std::string_view deviceLanguage);

// The code of the device's language, worked out on every call.
std::string BVSystemLanguage();
