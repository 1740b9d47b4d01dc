#pragma once
// Text drawing with SDL_ttf.
//
// Two faces: a Latin one (DejaVu Sans) and a CJK one. The face is chosen per glyph: a code
// point the Latin face lacks, or one from a CJK block, comes from the CJK face, so a mixed
// string such as "Level 3 レベル" draws in both. Missing fonts are logged once and the texts
// that need them are skipped; nothing else stops.
//
// Layout: lines break at '\n' and, when a line is wider than the rectangle, after the last
// space that fits (CJK text may break between any two glyphs). Widths are sums of glyph
// advances, each glyph measured once per size, so breaking is one pass over the text however
// long it is. Lines are aligned inside the rectangle by the anchor; what falls outside the
// rectangle is still drawn (overflow), the caller clips; lines wholly outside the visible area
// are not rendered at all. Rendered lines are cached by (text, size, colour) in their final
// colour, so drawing one is a plain blended copy.

#include "runtime/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace app {

class Painter;

// The first existing file of each list; the default lists cover Debian's font packages.
struct FontPaths {
    std::vector<std::filesystem::path> latin;
    std::vector<std::filesystem::path> cjk;
    static FontPaths Defaults();
};

struct TextLayout {
    rt::Rect rect;    // frame pixels, origin top left
    rt::Vec2 anchor;  // free space fraction left of / above the text (0, 0.5, 1)
    float lineSpacing = 1.f;
};

class Fonts {
public:
    explicit Fonts(FontPaths paths = FontPaths::Defaults());
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool HasLatin() const { return !m_latinPath.empty(); }
    bool HasCjk() const { return !m_cjkPath.empty(); }

    // Draws UTF-8 text at a pixel size; false when nothing could be drawn (no font).
    bool Draw(Painter& painter, std::string_view utf8, int pixelSize, const TextLayout& layout, rt::Color color);
    // The lines the text breaks into at that size and width (for tests and layout).
    std::vector<std::string> BreakLines(std::string_view utf8, int pixelSize, float maxWidth);
    // Width in pixels of one line (the sum of its glyph advances).
    int MeasureLine(std::string_view utf8, int pixelSize);
    // The distance between two lines at that size (0 without a font).
    int LineHeight(int pixelSize);

    // A line is rendered at most this wide; the rest of a longer one is overflow nobody sees.
    static constexpr int kMaxLineWidth = 8192;

    // Rendered lines held in the cache (for tests).
    std::size_t CachedLines() const { return m_lines.size(); }

    static bool IsCjk(char32_t cp);
    // Decodes UTF-8; invalid bytes become U+FFFD, one each.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Glyph {
        TTF_Font* font = nullptr;
        int advance = 0;
    };
    struct Face {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;
        std::unordered_map<char32_t, Glyph> glyphs;  // the face and advance of each code point met
    };
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Renderer* renderer = nullptr;
    };
    Face& FaceFor(int pixelSize);
    TTF_Font* FontFor(Face& face, char32_t cp) const;
    const Glyph& GlyphOf(Face& face, char32_t cp);
    Line& RenderLine(SDL_Renderer* renderer, std::string_view utf8, int pixelSize, rt::Color color);

    std::filesystem::path m_latinPath, m_cjkPath;
    bool m_ttfInit = false;
    bool m_warned = false;
    std::map<int, Face> m_faces;
    // A small LRU of rendered lines: texts change rarely, but counters change every second.
    using Key = std::tuple<std::string, int, std::uint32_t>;  // text, size, colour (RGBA bytes)
    std::list<Key> m_order;
    std::map<Key, std::pair<Line, std::list<Key>::iterator>> m_lines;
    using LayoutKey = std::tuple<std::string, int, int>;  // text, size, box width
    std::map<LayoutKey, std::vector<std::string>> m_layouts;
};

}  // namespace app
