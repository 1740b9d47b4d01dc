// Text decoding and line breaking.

#include "app/frontend/Fonts.h"
#include "app/frontend/Painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each byte that cannot start or continue a valid sequence gives one U+FFFD, and decoding resumes
// at the next byte. In the surrogate case ED is rejected, then A0 and 80 are each stray on their
// own, which makes three marks.
TEST(Fonts, DecodeReplacesEachBrokenByteAndKeepsTheRest) {
    // The "a\xFF" literal is split before "b" because a hex escape takes every hex digit that
    // follows, and b is one.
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
    // An accented Latin letter shows that being outside ASCII is not enough.
    EXPECT_FALSE(app::Fonts::IsCjk(U'\u00E9'));
}

class FontLines : public ::testing::Test {
protected:
    // Uses whatever fonts the machine has, so the tests below skip when the script they need is
    // missing.
    app::Fonts fonts;
};

TEST_F(FontLines, BreaksAtNewlinesAndAtSpacesWhenTooWide) {
    if (!fonts.HasLatin()) GTEST_SKIP() << "no Latin font";
    // A width of 0 turns wrapping off, leaving the newlines as the only breaks; two in a row keep
    // the empty line between them.
    EXPECT_EQ(fonts.BreakLines("one\n\ntwo", 20, 0), (std::vector<std::string>{"one", "", "two"}));
    const int word = fonts.MeasureLine("alpha beta", 20);
    // Two spare pixels hold "alpha beta" but not another word. The space at the break belongs to
    // neither line.
    EXPECT_EQ(fonts.BreakLines("alpha beta gamma", 20, float(word + 2)), (std::vector<std::string>{"alpha beta", "gamma"}));
    // A word longer than the box is cut where it stops fitting rather than lost.
    const auto cut = fonts.BreakLines("abcdefghij", 20, float(fonts.MeasureLine("abcd", 20)));
    // Only a minimum is checked, as letter widths depend on the font. Joining the pieces shows
    // that a cut adds no hyphen and drops no letter.
    ASSERT_GE(cut.size(), 2u);
    std::string joined;
    for (auto& l : cut) joined += l;
    EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(FontLines, CjkTextBreaksBetweenGlyphs) {
    if (!fonts.HasCjk()) GTEST_SKIP() << "no CJK font";
    const int two = fonts.MeasureLine("日本", 20);
    // With room for two glyphs and a pixel to spare, five glyphs break as 2, 2 and 1 without any
    // spaces.
    EXPECT_EQ(fonts.BreakLines("日本語です", 20, float(two + 1)), (std::vector<std::string>{"日本", "語で", "す"}));
}

// Thousands of lines: each fits, none could take the next word too, no word is lost, and a
// drawing renders only the lines that reach into the frame.
TEST_F(FontLines, LongTextBreaksGreedilyAndDrawsOnlyTheVisibleLines) {
    if (!fonts.HasLatin()) GTEST_SKIP() << "no Latin font";
    std::vector<std::string> words;
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        // Lengths run through 1 to 11 in a mixed order: 1, 8, 4, 11 and so on. Even the longest
        // must fit in kBox, or it would be cut and the final comparison with words would fail.
        words.push_back(std::string(std::size_t(1 + (i * 7) % 11), char('a' + i % 26)));
        text += (i ? " " : "") + words.back();
    }
    constexpr float kBox = 300;
    const std::vector<std::string> lines = fonts.BreakLines(text, 16, kBox);
    ASSERT_GT(lines.size(), 500u);
    std::vector<std::string> back;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(fonts.MeasureLine(lines[i], 16), kBox) << lines[i];
        std::istringstream in(lines[i]);
        std::string w;
        std::vector<std::string> own;
        while (in >> w) own.push_back(w);
        // Greedy breaking: the next line's first word must not have fitted here. The last line has
        // no successor to test.
        if (i + 1 < lines.size()) {
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(fonts.MeasureLine(lines[i] + " " + next, 16), kBox) << "line " << i << " could take \"" << next << "\"";
        }
        back.insert(back.end(), own.begin(), own.end());
    }
    EXPECT_EQ(back, words);

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner scope ends the painter's life before the renderer it draws with is destroyed.
        app::Painter painter(renderer);
        painter.SetFrameSize(200, 200);
        app::TextLayout layout;
        // Starts 100 pixels outside the frame and runs far past it, so most of the text is out of
        // view.
        layout.rect = rt::Rect{0, -100, kBox, 1e6f};
        EXPECT_TRUE(fonts.Draw(painter, text, 16, layout, rt::Color{1, 1, 1, 1}));
        EXPECT_GT(fonts.CachedLines(), 5u);
        // The same Fonts object has already broken and measured the whole text, so this bound also
        // requires that measuring leaves no rendered lines in the cache.
        EXPECT_LT(fonts.CachedLines(), 20u);  // about the 200 pixels' worth, of hundreds of lines
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

TEST(Fonts, MissingFontsSkipTextsWithoutFailing) {
    // Explicit paths that do not exist keep the result independent of the fonts installed.
    app::Fonts none(app::FontPaths{{"/nonexistent/a.ttf"}, {"/nonexistent/b.ttc"}});
    EXPECT_FALSE(none.HasLatin());
    EXPECT_FALSE(none.HasCjk());
    EXPECT_TRUE(none.BreakLines("", 10, 0).size() <= 1);
}

}  // namespace
