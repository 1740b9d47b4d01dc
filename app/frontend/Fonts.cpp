/*
 * Draws UTF-8 text with a Latin and a CJK font, choosing the font glyph by glyph. Draw breaks the
 * text into lines, works out which of them can be seen, and has RenderLine turn those into
 * textures for the Painter. Fonts and glyph advances are kept per pixel size, line breaks per
 * text, size and width, and textures in a least-recently-used cache tied to the renderer. The
 * textures are destroyed in the destructor, so a Fonts has to go before the renderer it drew with.
 */
#include "app/frontend/Fonts.h"

#include "app/frontend/Painter.h"
#include "runtime/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace app {
namespace {

// Bounds two caches in different ways: line textures are evicted one at a time, oldest use first,
// while the layouts in Draw are all dropped once the limit is reached.
constexpr std::size_t kMaxCachedLines = 256;
constexpr int kMaxPixelSize = 512;

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

// The order of the list is the order of preference. With the error_code overload a path that
// cannot be examined is passed over instead of throwing; an empty result means none was found.
std::filesystem::path FirstExisting(const std::vector<std::filesystem::path>& list) {
    std::error_code ec;
    for (auto& p : list)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

}  // namespace

FontPaths FontPaths::Defaults() {
    FontPaths p;
    p.latin = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
               "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"};
    p.cjk = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
             "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
             "/usr/share/fonts/wenquanyi/wqy-zenhei/wqy-zenhei.ttc"};
    return p;
}

Fonts::Fonts(FontPaths paths) {
    m_latinPath = FirstExisting(paths.latin);
    m_cjkPath = FirstExisting(paths.cjk);
    if (m_latinPath.empty()) rt::Log::Warning("No Latin font found (install fonts-dejavu-core); texts are skipped");
    if (m_cjkPath.empty())
        rt::Log::Warning(
            "No CJK font found (install fonts-wqy-zenhei or fonts-noto-cjk); Chinese, Japanese and Korean glyphs are skipped");
    if (m_latinPath.empty() && m_cjkPath.empty()) return;
    // Counted: every Fonts takes one reference and gives it back, so two can live at once.
    if (TTF_Init() != 0) {
        rt::Log::Errorf("Cannot start the font library: {}", TTF_GetError());
        // With the paths empty, FaceFor does not try to open fonts in a library that did not
        // start.
        m_latinPath.clear();
        m_cjkPath.clear();
        return;
    }
    m_ttfInit = true;
}

Fonts::~Fonts() {
    for (auto& [key, entry] : m_lines) SDL_DestroyTexture(entry.first.texture);
    // The fonts must be closed before TTF_Quit, which may shut the library down.
    for (auto& [size, face] : m_faces) {
        if (face.latin) TTF_CloseFont(face.latin);
        if (face.cjk) TTF_CloseFont(face.cjk);
    }
    if (m_ttfInit) TTF_Quit();
}

// Decides two things: FontFor prefers the CJK font for these code points, and BreakLines may break
// a line on either side of them.
bool Fonts::IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, kana, CJK symbols, unified ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0x1100 && cp <= 0x11FF) ||  // Hangul jamo
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x2FFFF);  // extension planes
}

std::u32string Fonts::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes, read from the top bits of the lead byte; -1 marks a
        // byte that cannot start a sequence. For C3 A9, C3 >> 5 is 6, so n is 1, the lead gives 3,
        // and (3 << 6) | 0x29 is U+00E9.
        const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        bool ok = n >= 0 && i + std::size_t(n) < s.size();
        char32_t cp = n <= 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are as invalid as a broken sequence.
        if (!ok || cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += std::size_t(n) + 1;
    }
    return out;
}

Fonts::Face& Fonts::FaceFor(int pixelSize) {
    auto [it, added] = m_faces.try_emplace(pixelSize);
    // A failed open is remembered as a null font, so it is neither retried nor logged again for
    // this size.
    if (added) {
        if (!m_latinPath.empty()) it->second.latin = TTF_OpenFont(m_latinPath.c_str(), pixelSize);
        if (!m_cjkPath.empty()) it->second.cjk = TTF_OpenFont(m_cjkPath.c_str(), pixelSize);
        if ((!m_latinPath.empty() && !it->second.latin) || (!m_cjkPath.empty() && !it->second.cjk))
            rt::Log::Warningf("Cannot open a font at size {}: {}", pixelSize, TTF_GetError());
    }
    return it->second;
}

TTF_Font* Fonts::FontFor(Face& face, char32_t cp) const {
    // The plain query takes 16 bits, so code points above U+FFFF need the 32-bit one or they would
    // be cut to a different character.
    const bool latinHas = face.latin && (cp > 0xFFFF ? TTF_GlyphIsProvided32(face.latin, Uint32(cp)) != 0
                                                     : TTF_GlyphIsProvided(face.latin, Uint16(cp)) != 0);
    // The CJK font also serves as the fallback for other characters that the Latin font lacks.
    // Null comes back only when neither font is open.
    if (face.cjk && (IsCjk(cp) || !latinHas)) return face.cjk;
    return face.latin ? face.latin : face.cjk;
}

const Fonts::Glyph& Fonts::GlyphOf(Face& face, char32_t cp) {
    auto [it, added] = face.glyphs.try_emplace(cp);
    if (added) {
        Glyph& g = it->second;
        g.font = FontFor(face, cp);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (g.font && TTF_GlyphMetrics32(g.font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
            g.advance = std::max(0, advance);
    }
    return it->second;
}

// Sums single advances without kerning, and does not split at line feeds. The size is clamped as
// in Draw, so measuring and drawing use the same face.
int Fonts::MeasureLine(std::string_view utf8, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Face& face = FaceFor(pixelSize);
    int width = 0;
    for (char32_t cp : Decode(utf8)) width += GlyphOf(face, cp).advance;
    return width;
}

int Fonts::LineHeight(int pixelSize) {
    Face& face = FaceFor(std::clamp(pixelSize, 1, kMaxPixelSize));
    // The Latin font sets the line height even for CJK text. Draw picks its metric the same way,
    // so measured and drawn heights agree before line spacing.
    TTF_Font* metric = face.latin ? face.latin : face.cjk;
    return metric ? TTF_FontLineSkip(metric) : 0;
}

// Line feeds split the text into paragraphs, which are then wrapped one by one; a maxWidth of 0 or
// less turns wrapping off. Empty paragraphs are kept as empty lines, so "" gives one line and "a"
// followed by a line feed gives two.
std::vector<std::string> Fonts::BreakLines(std::string_view utf8, int pixelSize, float maxWidth) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Face& face = FaceFor(pixelSize);
    std::vector<std::string> lines;
    const std::u32string all = Decode(utf8);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string_view para = std::u32string_view(all).substr(start, end - start);
        if (para.empty()) lines.emplace_back();
        // Greedy, in one pass: the longest run that fits, broken before its last space or beside
        // a CJK glyph; a single word wider than the box breaks where it stops fitting. Only the
        // glyphs after the chosen break are measured again, for the next line.
        std::size_t pos = 0;
        while (pos < para.size()) {
            std::size_t k = pos, lastBreak = 0;
            float width = 0;
            while (k < para.size()) {
                const float advance = float(GlyphOf(face, para[k]).advance);
                if (maxWidth > 0 && width + advance > maxWidth) break;
                width += advance;
                ++k;
                // A break goes before a space (the space itself may hang over) or beside a CJK glyph.
                if (k == para.size() || para[k] == U' ' || IsCjk(para[k - 1]) || IsCjk(para[k])) lastBreak = k;
            }
            // Takes the rest if it fits, else the last break, else a cut inside the word; pos + 1
            // guarantees progress when even one glyph is too wide. With advances of 10 and a width
            // of 50, "abc defg" stops at k = 5 but breaks at 3, giving "abc" and "defg".
            const std::size_t fit = k == para.size() ? k : lastBreak > pos ? lastBreak : std::max(pos + 1, k);
            std::u32string_view line = para.substr(pos, fit - pos);
            while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
            lines.push_back(Encode(line));
            // Spaces at the break belong to neither line, so the next one does not start indented.
            pos = fit;
            while (pos < para.size() && para[pos] == U' ') ++pos;
        }
        if (end == all.size()) break;
        start = end + 1;
    }
    return lines;
}

// Expects a pixel size already clamped by Draw. The returned reference is good until a later call
// evicts the entry, so Draw uses it before asking for the next line.
Fonts::Line& Fonts::RenderLine(SDL_Renderer* renderer, std::string_view utf8, int pixelSize, rt::Color color) {
    const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // The colour is part of the key because it is rendered into the pixels; the same text in
    // another colour or alpha is another entry.
    Key key{std::string(utf8), pixelSize, std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a};
    if (auto it = m_lines.find(key); it != m_lines.end() && it->second.first.renderer == renderer) {
        // Splicing moves the list node without invalidating iterators, so the one stored in the
        // entry stays right.
        m_order.splice(m_order.begin(), m_order, it->second.second);
        return it->second.first;
    } else if (it != m_lines.end()) {
        // A texture belongs to the renderer that made it, so an entry from another renderer is
        // dropped and rendered anew.
        SDL_DestroyTexture(it->second.first.texture);
        m_order.erase(it->second.second);
        m_lines.erase(it);
    }
    while (m_lines.size() >= kMaxCachedLines) {
        // The list holds the key needed to find the entry, so it is popped last.
        auto last = m_lines.find(m_order.back());
        SDL_DestroyTexture(last->second.first.texture);
        m_lines.erase(last);
        m_order.pop_back();
    }
    Line line;
    line.renderer = renderer;
    Face& face = FaceFor(pixelSize);
    std::u32string cps = Decode(utf8);
    // What lies past the widest texture a line may be is overflow: it is not rendered.
    int measured = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        measured += GlyphOf(face, cps[i]).advance;
        if (measured > kMaxLineWidth) {
            cps.resize(i);
            break;
        }
    }
    struct Run {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Run> runs;
    int ascent = 0, descent = 0, width = 0;
    // Neighbouring glyphs with the same font are rendered together as one run; mixed Latin and CJK
    // text gives several. Glyphs without a font are left out.
    for (std::size_t i = 0; i < cps.size();) {
        TTF_Font* font = GlyphOf(face, cps[i]).font;
        std::size_t j = i + 1;
        while (j < cps.size() && GlyphOf(face, cps[j]).font == font) ++j;
        if (font) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, Encode(std::u32string_view(cps).substr(i, j - i)).c_str(),
                                                    SDL_Color{c.r, c.g, c.b, 255});
            if (s) {
                runs.push_back({s, TTF_FontAscent(font)});
                ascent = std::max(ascent, TTF_FontAscent(font));
                // Runs share a baseline, so the line takes the largest ascent and the largest
                // descent. A run with ascent 15 and height 19 beside one with 18 and 24 gives 18 +
                // 6 = 24 rows, and the first run is placed 3 rows down.
                descent = std::max(descent, s->h - TTF_FontAscent(font));
                width += s->w;
            }
        }
        i = j;
    }
    if (width > 0 && ascent + descent > 0) {
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
        if (all) {
            SDL_FillRect(all, nullptr, 0);
            int x = 0;
            for (auto& r : runs) {
                // Without blending, the blit copies the glyphs' alpha as it is instead of mixing
                // them into the transparent surface.
                SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, ascent - r.ascent, r.surface->w, r.surface->h};
                SDL_BlitSurface(r.surface, nullptr, all, &dst);
                x += r.surface->w;
            }
            // The colour's alpha goes into the pixels too, so the line draws without modulation.
            if (c.a < 255 && SDL_LockSurface(all) == 0) {
                for (int y = 0; y < all->h; ++y) {
                    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(all->pixels) + y * all->pitch);
                    for (int x2 = 0; x2 < all->w; ++x2) {
                        // Scales the coverage by the colour's alpha, and 127 makes the division
                        // round to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
                        const std::uint32_t a = ((row[x2] >> 24) * c.a + 127) / 255;
                        row[x2] = (row[x2] & 0x00FFFFFFu) | a << 24;
                    }
                }
                SDL_UnlockSurface(all);
            }
            line.texture = SDL_CreateTextureFromSurface(renderer, all);
            if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            line.w = all->w;
            line.h = all->h;
            SDL_FreeSurface(all);
        }
    }
    for (auto& r : runs) SDL_FreeSurface(r.surface);
    // The list keeps a copy of the key, made before the original is moved into the map. A line
    // that yielded no texture is stored too, so it is not rendered again on each draw.
    m_order.push_front(key);
    auto [it, added] = m_lines.emplace(std::move(key), std::make_pair(line, m_order.begin()));
    return it->second.first;
}

// False means that no font could be used; true also covers text with nothing to show, such as an
// empty string or a fully clipped one.
bool Fonts::Draw(Painter& painter, std::string_view utf8, int pixelSize, const TextLayout& layout, rt::Color color) {
    if (!m_ttfInit) {
        if (!m_warned) rt::Log::Warning("Texts are not drawn: no font");
        m_warned = true;
        return false;
    }
    if (utf8.empty() || color.a <= 0 || painter.ClipEmpty()) return true;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Breaking measures glyph runs; a text keeps its lines while its string and box stay the same.
    LayoutKey lk{std::string(utf8), pixelSize, int(std::lround(layout.rect.width))};
    auto found = m_layouts.find(lk);
    if (found == m_layouts.end()) {
        if (m_layouts.size() >= kMaxCachedLines) m_layouts.clear();
        found = m_layouts.emplace(lk, BreakLines(utf8, pixelSize, layout.rect.width)).first;
    }
    const std::vector<std::string>& lines = found->second;
    Face& face = FaceFor(pixelSize);
    TTF_Font* metric = face.latin ? face.latin : face.cjk;
    if (!metric) return false;
    const float lineHeight = float(TTF_FontLineSkip(metric)) * layout.lineSpacing;
    const float total = lineHeight * float(lines.size());
    // The anchor divides the spare height: 0 puts the block at the top, 1 at the bottom. With a
    // height of 100, 60 of text and an anchor of 0.5, it starts 20 down; text taller than the box
    // starts above it.
    const float top = layout.rect.y + (layout.rect.height - total) * layout.anchor.y;
    // Only the lines that reach into the visible area are rendered: a long text in a scroll
    // view would otherwise render (and evict from the cache) thousands of unseen lines a frame.
    const SDL_Rect visible = painter.VisibleRect();
    // With tight line spacing a glyph can be taller than its line, so a line starting further up
    // may still reach into view.
    const float reach = std::max(lineHeight, float(TTF_FontHeight(metric)));
    std::size_t first = 0, last = lines.size();
    if (lineHeight > 0) {
        first = std::size_t(std::clamp(std::floor((float(visible.y) - reach - top) / lineHeight), 0.f, float(lines.size())));
        last = std::size_t(std::clamp(std::ceil((float(visible.y + visible.h) - top) / lineHeight) + 1, 0.f, float(lines.size())));
    }
    for (std::size_t i = first; i < last; ++i) {
        const std::string& text = lines[i];
        if (text.empty()) continue;
        const float y = top + lineHeight * float(i);
        Line& line = RenderLine(painter.Renderer(), text, pixelSize, color);
        if (line.texture) {
            const float x = layout.rect.x + (layout.rect.width - float(line.w)) * layout.anchor.x;
            // Whole-pixel positions keep the glyphs sharp. The tint is white because colour and
            // alpha are already in the texture.
            painter.DrawTexture(line.texture, nullptr, SDL_FRect{std::round(x), std::round(y), float(line.w), float(line.h)},
                                rt::Color::White());
        }
    }
    return true;
}

}  // namespace app
