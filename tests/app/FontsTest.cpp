// Text decoding and line breaking.

#include "app/frontend/Fonts.h"

#include <gtest/gtest.h>

namespace {

TEST(Fonts, DecodeReplacesEachBrokenByteAndKeepsTheRest) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"abc", U"abc"},
        {"\xE6\x97\xA5", U"\u65E5"},          // a CJK ideograph
        {"\xF0\x9F\x98\x80", U"\U0001F600"},  // four bytes
        {"a\xFF"
         "b",
         U"a\uFFFD"
         "b"},                                    // stray byte
        {"\xE6\x97", U"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(app::Fonts::Decode(in), want) << in;
}

TEST(Fonts, CjkBlocksAreRecognised) {
    EXPECT_TRUE(app::Fonts::IsCjk(U'\u65E5'));  // ideograph
    EXPECT_TRUE(app::Fonts::IsCjk(U'\u30EC'));  // katakana
    EXPECT_TRUE(app::Fonts::IsCjk(U'\uD55C'));  // Hangul
    EXPECT_FALSE(app::Fonts::IsCjk(U'A'));
    EXPECT_FALSE(app::Fonts::IsCjk(U'\u00E9'));
}

class FontLines : public ::testing::Test {
protected:
    app::Fonts fonts;
};

TEST_F(FontLines, BreaksAtNewlinesAndAtSpacesWhenTooWide) {
    if (!fonts.HasLatin()) GTEST_SKIP() << "no Latin font";
    EXPECT_EQ(fonts.BreakLines("one\n\ntwo", 20, 0), (std::vector<std::string>{"one", "", "two"}));
    const int word = fonts.MeasureLine("alpha beta", 20);
    EXPECT_EQ(fonts.BreakLines("alpha beta gamma", 20, float(word + 2)), (std::vector<std::string>{"alpha beta", "gamma"}));
    // A word longer than the box is cut where it stops fitting rather than lost.
    const auto cut = fonts.BreakLines("abcdefghij", 20, float(fonts.MeasureLine("abcd", 20)));
    ASSERT_GE(cut.size(), 2u);
    std::string joined;
    for (auto& l : cut) joined += l;
    EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(FontLines, CjkTextBreaksBetweenGlyphs) {
    if (!fonts.HasCjk()) GTEST_SKIP() << "no CJK font";
    const int two = fonts.MeasureLine("日本", 20);
    EXPECT_EQ(fonts.BreakLines("日本語です", 20, float(two + 1)), (std::vector<std::string>{"日本", "語で", "す"}));
}

TEST(Fonts, MissingFontsSkipTextsWithoutFailing) {
    app::Fonts none(app::FontPaths{{"/nonexistent/a.ttf"}, {"/nonexistent/b.ttc"}});
    EXPECT_FALSE(none.HasLatin());
    EXPECT_FALSE(none.HasCjk());
    EXPECT_TRUE(none.BreakLines("", 10, 0).size() <= 1);
}

}  // namespace
