/*
 * Turns the command line, plus an environment fallback for the ad outcome, into an Options value,
 * or into a message and exit code when the program should stop instead. CLI11 fills the simple
 * fields directly, while size, language, channel, scene, ad outcome and safe area land in local
 * strings first and are checked by hand after parsing. The result holds options only once the last
 * check has passed, so a caller tests that field before using anything else. Language lookup
 * stands apart: one function maps a name or locale code to a language name, and another feeds it
 * from the locale variables.
 */
#include "app/frontend/Options.h"

#include "native/StandIn.h"
#include "runtime/core/Application.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace app {
namespace {

constexpr int kMaxSide = 8192;  // a bigger frame is gigabytes of pixels

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "640x1136" -> (640, 1136); both sides 1..kMaxSide.
bool ParseSize(const std::string& text, int& w, int& h) {
    // For "640x1136" the separator is at index 3, so the sides are "640" and "1136". A separator
    // at either end, as in "x1136" or "640x", is refused here.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](std::string_view s, int& out) {
        // Five digits at most keep v at or below 99999, so the multiplication cannot overflow an
        // int; the range test below then rejects what is still too large.
        if (s.empty() || s.size() > 5) return false;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        // Written before the range test, so the outputs may hold a rejected number when the
        // function returns false.
        out = v;
        return v >= 1 && v <= kMaxSide;
    };
    return number(std::string_view(text).substr(0, x), w) && number(std::string_view(text).substr(x + 1), h);
}

// Channel names end up in file names and analytics keys: keep them to a plain token.
bool IsPlainToken(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; });
}

}  // namespace

// Tries the whole text as a language name, then as a locale code. "zh_TW.UTF-8" becomes
// "zh_tw.utf-8", loses its encoding, turns into "zh-tw" and gives ChineseTraditional;
// "en_US.UTF-8" is cut down to "en" and gives English.
std::string LanguageFromCode(std::string_view code) {
    // Plain names first, so --language Japanese works as well as --language ja.
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"english", "English"},
        {"chinesesimplified", "ChineseSimplified"},
        {"chinesetraditional", "ChineseTraditional"},
        {"chinese", "Chinese"},
        {"japanese", "Japanese"},
        {"korean", "Korean"},
        {"french", "French"},
        {"german", "German"},
        {"spanish", "Spanish"},
        {"italian", "Italian"},
        {"portuguese", "Portuguese"},
        {"russian", "Russian"},
        {"turkish", "Turkish"},
        {"arabic", "Arabic"},
        {"thai", "Thai"},
        {"vietnamese", "Vietnamese"},
        {"indonesian", "Indonesian"},
        {"dutch", "Dutch"},
        {"polish", "Polish"},
    };
    std::string c = Lower(code);
    for (auto& [key, name] : kNames)
        if (c == key) return std::string(name);
    // Locale form: strip the encoding and modifier, unify the separator.
    c = c.substr(0, c.find_first_of(".@"));
    std::replace(c.begin(), c.end(), '_', '-');
    // Must run before the region is cut off: "zh-tw" shortened to "zh" would come out as
    // ChineseSimplified. The prefix test also takes longer forms such as "zh-hant-hk".
    if (c == "zh-tw" || c == "zh-hk" || c == "zh-mo" || c.rfind("zh-hant", 0) == 0) return "ChineseTraditional";
    const std::string lang = c.substr(0, c.find('-'));
    static const std::pair<std::string_view, std::string_view> kCodes[] = {
        {"en", "English"},    {"zh", "ChineseSimplified"},
        {"ja", "Japanese"},   {"ko", "Korean"},
        {"fr", "French"},     {"de", "German"},
        {"es", "Spanish"},    {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"},
        {"tr", "Turkish"},    {"ar", "Arabic"},
        {"th", "Thai"},       {"vi", "Vietnamese"},
        {"id", "Indonesian"}, {"nl", "Dutch"},
        {"pl", "Polish"},
    };
    for (auto& [key, name] : kCodes)
        if (lang == key) return std::string(name);
    return {};
}

// A variable that is set but empty counts as unset and the next one is tried. With LC_ALL=C and
// LANG=ja_JP.UTF-8 the answer is English, because LC_ALL decides and LANG is not reached.
std::string LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // The first set variable decides, as the C library does; "C"/"POSIX" mean no language.
        std::string name = LanguageFromCode(v);
        return name.empty() ? "English" : name;
    }
    return "English";
}

// Parses first and validates afterwards, stopping at the first problem, so one message is reported
// per run. Nothing is printed here; the text goes back in the result.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    CLI::App cli{"Brevane, a puzzle game", "brevane"};
    cli.set_version_flag("--version", "brevane " + rt::Application::Version());
    Options o;
    std::string size, language, scene, channel;
    cli.add_flag("--headless", o.headless, "Draw off-screen without a window (also used when no display opens)");
    // The range check applies only to a value that was given, so the default 0 keeps its special
    // meaning although 0 cannot be typed.
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(1, 100000000));
    cli.add_option("--screenshot-dir", o.screenshotDir, "Write PNG screenshots into DIR (also one at the last frame)");
    cli.add_option("--screenshot-every", o.screenshotEvery, "A screenshot every N frames")->check(CLI::Range(1, 100000000));
    cli.add_option("--size", size, "Window or headless screen size in pixels, WxH (default 640x1136 fitted to the display)");
    cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves");
    cli.add_option("--language", language, "Device language override (en, zh-CN, zh-TW, ja, ko, ... or a name)");
    cli.add_option("--channel", channel, "Store channel override");
    cli.add_flag("--mute", o.mute, "No sound output");
    cli.add_flag("--touch", o.touch, "Act as a touch screen: the left mouse button is finger 0");
    cli.add_option("--content", o.contentDir,
                   "Content folder holding Resources/ and Scenes/ (default: $BREVANE_CONTENT_DIR, else the content folder of the "
                   "source tree)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", scene, "First scene (default: Open)");
    std::string adOutcome, safeArea;
    cli.add_option("--ad-outcome", adOutcome,
                   "How the rewarded video ends: rewarded (default), closed, not-ready, no-permission "
                   "(default: $BREVANE_AD_OUTCOME)");
    cli.add_option("--safe-area", safeArea, "Insets of a notched screen in pixels: LEFT,TOP,RIGHT,BOTTOM");

    ParseResult r;
    try {
        // CLI11 reports help and version requests as exceptions derived from ParseError, so their
        // handlers have to come first; otherwise both would end as errors with exit code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.message = cli.help();
        return r;
    } catch (const CLI::CallForVersion&) {
        r.message = cli.version();
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = 2;
        r.message = std::string("brevane: ") + e.what() + "\nRun with --help for more information.";
        return r;
    }
    // Returns a copy of r whose options are still empty, which is what marks the run as failed.
    auto fail = [&](std::string msg) {
        r.exitCode = 2;
        r.message = "brevane: " + std::move(msg) + "\nRun with --help for more information.";
        return r;
    };
    if (!size.empty() && !ParseSize(size, o.width, o.height))
        return fail("--size: expected WxH with sides from 1 to " + std::to_string(kMaxSide) + ", got \"" + size + "\"");
    if (!language.empty()) {
        o.language = LanguageFromCode(language);
        if (o.language.empty()) return fail("--language: unknown language \"" + language + "\"");
    }
    // Counting the option tells an absent one from an empty value: without --channel the name
    // stays empty, while an explicit empty string is refused.
    if (cli.count("--channel") && !IsPlainToken(channel))
        return fail("--channel: letters, digits, '_', '-' and '.' only (at most 64), got \"" + channel + "\"");
    o.channel = channel;
    if (cli.count("--scene") && !IsPlainToken(scene)) return fail("--scene: not a scene name: \"" + scene + "\"");
    // Copied only when given, so the default scene name in Options survives.
    if (cli.count("--scene")) o.scene = scene;
    if (cli.count("--data-dir") && o.dataDir.empty()) return fail("--data-dir: empty path");
    // The command line wins; the environment is read only when it gave no value. Either source
    // passes through the same check below.
    if (adOutcome.empty())
        if (const char* env = std::getenv("BREVANE_AD_OUTCOME")) adOutcome = env;
    // Needed only as the output of the check; the options keep the text, not the parsed value.
    native::AdOutcome outcome;
    if (!adOutcome.empty() && !native::ParseAdOutcome(adOutcome, outcome))
        return fail("--ad-outcome: expected rewarded, closed, not-ready or no-permission, got \"" + adOutcome + "\"");
    o.adOutcome = adOutcome;
    if (!safeArea.empty()) {
        int v[4];
        // Catches trailing characters: "0,88,0,68" converts four items and passes, while
        // "0,88,0,68x" also fills tail, makes five and is refused.
        char tail = 0;
        if (std::sscanf(safeArea.c_str(), "%d,%d,%d,%d%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4 || v[0] < 0 || v[1] < 0 ||
            v[2] < 0 || v[3] < 0 || v[0] > kMaxSide || v[1] > kMaxSide || v[2] > kMaxSide || v[3] > kMaxSide)
            return fail("--safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels (0 or more), got \"" + safeArea + "\"");
        o.hasSafeArea = true;
        o.safeLeft = v[0];
        o.safeTop = v[1];
        o.safeRight = v[2];
        o.safeBottom = v[3];
    }
    if (cli.count("--screenshot-dir") && o.screenshotDir.empty()) return fail("--screenshot-dir: empty path");
    // The options are handed over only here, after every check, so a partly filled set cannot
    // reach the caller.
    r.options = std::move(o);
    return r;
}

}  // namespace app
