// The command line.

#include "app/frontend/Options.h"
#include "app/frontend/Runner.h"

#include <gtest/gtest.h>

#include <array>

#include <vector>

namespace {

// Puts a program name in front, as main would receive it, because the parser is handed a whole
// argv. The list is taken by value, so the insertion never reaches the caller's copy.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "brevane");
    return app::ParseCommandLine(int(args.size()), args.data());
}

TEST(Options, EveryFlagLandsInTheOptions) {
    auto r = Parse({"--headless", "--frames", "12", "--screenshot-dir", "/tmp/x", "--screenshot-every", "3", "--size", "320x480",
                    "--fullscreen", "--data-dir", "/tmp/d", "--language", "ja", "--channel", "store-2", "--mute", "--scene",
                    "Level1", "--ad-outcome", "not-ready", "--safe-area", "0,88,0,34"});
    // Stops here on failure, since the next line dereferences the options.
    ASSERT_TRUE(r.options) << r.message;
    const app::Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshotDir, "/tmp/x");
    EXPECT_EQ(o.screenshotEvery, 3);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // The code "ja" is stored as the language's name, not as it was typed.
    EXPECT_EQ(o.language, "Japanese");
    EXPECT_EQ(o.channel, "store-2");
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.adOutcome, "not-ready");
    EXPECT_TRUE(o.hasSafeArea);
    // The four numbers are left, top, right, bottom: 88 lands in the top and 34 in the bottom.
    EXPECT_EQ((std::array<int, 4>{o.safeLeft, o.safeTop, o.safeRight, o.safeBottom}), (std::array<int, 4>{0, 88, 0, 34}));
}

TEST(Options, DefaultsAreAWindowOnTheOpenScene) {
    auto r = Parse({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->scene, "Open");
    EXPECT_EQ(r.options->width, 0);
    // "--frames 0" is refused below, so a 0 here can only mean that no count was given.
    EXPECT_EQ(r.options->frames, 0);
}

TEST(Options, BadArgumentsAreRefusedWithExitCodeTwo) {
    // Each row must fail by itself. "4x" starts with a valid number, so reading the leading digits
    // and ignoring the rest would not be enough.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "640"},
        {"--size", "0x100"},
        {"--size", "100x99999"},
        {"--size", "8193x100"},
        {"--size", "16384x16384"},
        {"--size", "-3x4"},
        {"--frames", "0"},
        {"--frames", "many"},
        {"--language", "xx"},
        {"--channel", "a/b"},
        {"--channel", "a b"},
        {"--scene", "../etc/passwd"},
        {"--content", "/nonexistent-brevane"},
        {"--no-such-flag"},
        {"--ad-outcome", "maybe"},
        {"--safe-area", "1,2,3"},
        {"--safe-area", "1,2,3,-4"},
        {"--safe-area", "1,2,3,4x"},
    };
    for (const auto& args : bad) {
        auto r = Parse(args);
        // A row may hold the flag alone, as "--no-such-flag" does, so the second element is read
        // only when there is one.
        EXPECT_FALSE(r.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(Options, HelpAndVersionStopWithExitCodeZero) {
    for (const char* flag : {"--help", "--version"}) {
        auto r = Parse({flag});
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.message.find("brevane"), std::string::npos) << flag;
    }
    EXPECT_NE(Parse({"--help"}).message.find("--screenshot-every"), std::string::npos);
}

TEST(Options, LanguageCodesAndNames) {
    // Region, script, encoding and "@" suffixes are all accepted, with "-" or "_" between the
    // parts. A full name maps to itself, while "C" and an empty code give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "English"},
        {"en_US.UTF-8", "English"},
        {"zh-CN", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh-Hant-HK", "ChineseTraditional"},
        {"ko_KR", "Korean"},
        {"Japanese", "Japanese"},
        {"de@euro", "German"},
        {"C", ""},
        {"", ""},
    };
    for (auto [code, name] : cases) EXPECT_EQ(app::LanguageFromCode(code), name) << code;
}

TEST(Options, ScreenshotNamesSortByFrame) {
    // Zero padding makes text order match frame order: "000060" sorts before "000120", while a
    // bare "60" would sort after "120".
    EXPECT_EQ(app::ScreenshotName(7), "frame-000007.png");
    EXPECT_LT(app::ScreenshotName(60), app::ScreenshotName(120));
}

}  // namespace
