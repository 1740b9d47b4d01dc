/*
 * Turns an alignment into fractions of free space, counts UTF-8 code points and registers the text
 * type.
 */
#include "runtime/ui/Text.h"

#include "runtime/core/Registry.h"

namespace rt {

Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    // A value outside the enum falls back to upper left.
    if (i < 0 || i > 8) return {0, 1};
    // MiddleRight is 5: column 2 gives x = 1, row 1 gives y = 0.5.
    return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

std::size_t Text::CodePointCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        bool ok = i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        // A broken sequence advances one byte, so a trailing E2 82 counts as two.
        i += ok ? len : 1;
        ++n;
    }
    return n;
}

void Text::RegisterType(TypeRegistry& r) {
    r.Register<Text>("Text")
        .Base<Graphic>()
        .Field("m_Text", &Text::m_Text, &Text::SetText)
        .Field("m_Font", &Text::m_Font)
        .Field("m_FontSize", &Text::m_FontSize, &Text::SetFontSize)
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_LineSpacing", &Text::m_LineSpacing)
        .Method("SetText", &Text::SetText);
}

}  // namespace rt
