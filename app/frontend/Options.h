#pragma once
// The command line of the desktop program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = 0;                       // 0: run until the window closes (headless: kDefaultHeadlessFrames)
    std::filesystem::path screenshotDir;  // empty: none (headless: a default folder)
    int screenshotEvery = 0;              // 0: only the last frame (headless: kDefaultShotEvery)
    int width = 0, height = 0;            // 0: default size fitted to the display
    bool fullscreen = false;
    std::filesystem::path dataDir;
    std::string language;  // a device language name ("English", "Japanese"...); empty: from the locale
    std::string channel;
    bool mute = false;
    bool touch = false;  // the left mouse button acts as finger 0 of a touch screen
    std::filesystem::path contentDir;
    std::string scene = "Open";
    std::string adOutcome;  // how the rewarded video ends (native::ParseAdOutcome); empty: rewarded
    // Insets of a notched screen in pixels, from the left, top, right and bottom edges.
    bool hasSafeArea = false;
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
};

inline constexpr int kDefaultWidth = 640;
inline constexpr int kDefaultHeight = 1136;
inline constexpr int kDefaultHeadlessFrames = 180;
inline constexpr int kDefaultShotEvery = 60;

struct ParseResult {
    std::optional<Options> options;  // empty: stop with exitCode after printing message
    int exitCode = 0;                // 0 for --help/--version, 2 for bad arguments
    std::string message;             // help or version text (stdout) or the error (stderr)
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// "en", "en_US.UTF-8", "zh-CN", "zh_TW", "ja", ... or a plain name ("Japanese") to the device
// language name; empty when the code is unknown.
std::string LanguageFromCode(std::string_view code);
// The desktop's language from LC_ALL / LC_MESSAGES / LANG; "English" when unset or unknown.
std::string LanguageFromEnvironment();

}  // namespace app
