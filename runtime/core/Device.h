#pragma once
// Device facts: set by the front end (window, command line) and by tests.

#include "runtime/core/Math.h"

#include <string>

namespace rt {

class Device {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // The part of the screen not covered by notches or bars: x, y from the bottom-left corner,
    // in pixels; the whole screen by default.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // The device language as a plain English name ("English", "ChineseSimplified", ...).
    static const std::string& Language();
    static void SetLanguage(std::string language);

    // "Android", "IPhonePlayer", "LinuxPlayer", "LinuxEditor", ...
    static const std::string& Platform();
    static void SetPlatform(std::string platform);

    // The store channel the build was published through (empty: the build's default).
    static const std::string& Channel();
    static void SetChannel(std::string channel);

    static void ResetForTests();
};

}  // namespace rt
