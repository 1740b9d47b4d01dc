// Input: one mode byte (bit 0: Base64 text; upper bits: key length 0..31), the key, the data.
// Every input must decipher to a result or to nothing without a fault; a result must encipher
// and decipher back to itself.

#include "framework/persistence/GVEncrypt.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool base64 = data[0] & 1;
    std::size_t keyLen = data[0] >> 3;
    ++data;
    --size;
    if (keyLen > size) keyLen = size;
    const GVEncrypt::ByteView key(data, keyLen);
    const GVEncrypt::ByteView body(data + keyLen, size - keyLen);

    std::optional<GVEncrypt::Bytes> plain;
    if (base64) {
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        plain = GVEncrypt::DecryptBase64String(text, key);
        auto asText = GVEncrypt::DecryptBase64StringToString(text, key);
        if (plain.has_value() != asText.has_value()) std::abort();
    } else {
        plain = GVEncrypt::Decrypt(body, key);
        if (plain && plain->size() + 8 < body.size()) std::abort();  // never more than the window allows
    }
    if (plain) {
        auto again = GVEncrypt::Decrypt(GVEncrypt::Encrypt(*plain, key), key);
        if (!again || *again != *plain) std::abort();
    }
    return 0;
}
