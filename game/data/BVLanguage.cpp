/*
 * Maps the device's reported language name to a game code by exact, case-sensitive comparison, so
 * an unlisted spelling falls through to "en".
 */
#include "game/data/BVLanguage.h"

#include "runtime/core/Device.h"

std::string BVLanguageCode(std::string_view deviceLanguage) {
    if (deviceLanguage == "Chinese" || deviceLanguage == "ChineseSimplified") return "zh-cn";
    if (deviceLanguage == "ChineseTraditional") return "zh-hk";
    if (deviceLanguage == "Japanese") return "jp";
    if (deviceLanguage == "Korean") return "ko";
    return "en";
}

std::string BVSystemLanguage() { return BVLanguageCode(rt::Device::Language()); }
