#pragma once
// A text: a UTF-8 string with a font name, a size and an alignment inside the rectangle. The
// front end shapes and draws the glyphs (choosing a fallback font per glyph); this side only
// carries what to draw.

#include "runtime/ui/Graphic.h"

#include <string>

namespace rt {

// Where content sits inside a rectangle: rows upper/middle/lower, columns left/center/right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The fraction (0, 0.5 or 1) of the free space left of / below the content for an anchor.
Vec2 AnchorFraction(TextAnchor a);

class Text : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 0 ? size : 1; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s) { m_LineSpacing = s; }

    // Number of code points; an invalid UTF-8 byte counts as one (the front end draws it as a
    // replacement character).
    static std::size_t CodePointCount(std::string_view utf8);

public:
    static void RegisterType(TypeRegistry& registry);

private:
    std::string m_Text;
    std::string m_Font = "DejaVuSans";
    int m_FontSize = 24;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1.f;
};

}  // namespace rt
