/*
 * Converts bytes to Base64 text and back. Both directions pack 24 bits into one integer, as three
 * bytes or four 6-bit values, and both rest on kAlphabet, from which the decoding table is built
 * at compile time.
 */
#include "framework/persistence/GVBase64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both marks are negative, so they cannot clash with the values 0..63.
constexpr std::int8_t kSpace = -2;
constexpr std::int8_t kBad = -1;

constexpr std::array<std::int8_t, 256> MakeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    for (unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[c] = kSpace;
    return t;
}
constexpr auto kTable = MakeTable();

}  // namespace

std::string GVBase64::Encode(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t v = std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8 | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = data.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: the single byte 77 gives the values 19 and 16, so
        // "TQ==", while two bytes give three characters and one "=".
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> GVBase64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int count = 0;  // characters of the current quad
    int fill = 0;   // "=" seen
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const std::int8_t v = kTable[c];
        if (v == kSpace) continue;
        // Tested before kBad, because "=" is not in the alphabet and the table marks it as bad.
        if (c == '=') {
            // Fill may only stand in the last two places of a quad.
            if (count < 2 || ++fill > 2) return std::nullopt;
            // Zero bits take the place of the missing character, so the bytes below sit at the
            // same shifts as in a full quad. "TQ==" gives 77 << 16, and with fill at 2 only the
            // top byte is kept.
            acc <<= 6;
        } else {
            if (v == kBad || fill > 0) return std::nullopt;
            acc = acc << 6 | static_cast<std::uint32_t>(v);
        }
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(acc >> 16));
            if (fill < 2) out.push_back(static_cast<std::uint8_t>(acc >> 8));
            if (fill < 1) out.push_back(static_cast<std::uint8_t>(acc));
            acc = 0;
            count = 0;
            if (fill > 0) fill = 3;  // a quad with fill ends the text: any later character fails
        }
    }
    // A quad left incomplete, such as "TWF", fails. Empty or all-space text has none and gives an
    // empty vector, not nullopt.
    if (count != 0) return std::nullopt;
    return out;
}
