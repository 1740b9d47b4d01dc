#pragma once
// XXTEA (corrected block TEA) with the framing shared by save files and the encrypted SDK
// configurations. The output is the plain published cipher on little-endian words with one
// length word appended, so any other XXTEA library using the same framing and key rule reads it.
//
// Framing: L plain bytes become ceil(L/4) little-endian words (zero fill), plus a word holding L.
// Deciphering n words accepts the last word m only when 4n-7 <= m <= 4n-4; anything else
// (in practice: a wrong key or damaged data) gives no result. Keys are padded with zeros or cut
// to 16 bytes. Text is UTF-8; std::string carries it as bytes, unchanged in both directions.
//
// Stateless; safe from any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GVEncrypt {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;

    // The cipher's standard constant 0x9E3779B9.
    static constexpr std::uint32_t delta = 2654435769u;
    // Plain texts longer than this are refused (assert, empty result): the length word is read
    // back as a signed 32-bit count, as the other libraries do.
    static constexpr std::size_t MaxPlainLength = 0x7FFFFFFF;

    // Empty data gives empty output; otherwise 4 * (ceil(L/4) + 1) bytes.
    static Bytes Encrypt(ByteView data, ByteView key);
    static Bytes Encrypt(ByteView data, std::string_view key);
    static Bytes Encrypt(std::string_view data, ByteView key);
    static Bytes Encrypt(std::string_view data, std::string_view key);

    // The plain bytes, or nullopt for a wrong key or damaged data. Empty data gives empty output.
    static std::optional<Bytes> Decrypt(ByteView data, ByteView key);
    static std::optional<Bytes> Decrypt(ByteView data, std::string_view key);

    // nullopt also for text that is not valid Base64 (see GVBase64::Decode).
    static std::optional<Bytes> DecryptBase64String(std::string_view data, ByteView key);
    static std::optional<Bytes> DecryptBase64String(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(ByteView data, ByteView key);
    static std::string EncryptToBase64String(ByteView data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, ByteView key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    static std::optional<std::string> DecryptToString(ByteView data, ByteView key);
    static std::optional<std::string> DecryptToString(ByteView data, std::string_view key);

    static std::optional<std::string> DecryptBase64StringToString(std::string_view data, ByteView key);
    static std::optional<std::string> DecryptBase64StringToString(std::string_view data, std::string_view key);

    GVEncrypt() = delete;
};
