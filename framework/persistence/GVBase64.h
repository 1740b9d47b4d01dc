#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" fill).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GVBase64 {
public:
    static std::string Encode(std::span<const std::uint8_t> data);

    // Decoding skips ASCII white space anywhere (files often end in a newline). It then needs a
    // multiple of four characters from the alphabet, with at most two "=" and only at the end;
    // anything else gives nullopt. Unused low bits of the last character are ignored.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

    GVBase64() = delete;
};
