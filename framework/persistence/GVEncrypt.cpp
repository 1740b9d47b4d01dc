#include "framework/persistence/GVEncrypt.h"

#include "framework/persistence/GVBase64.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

// The word array lives in the result buffer itself as little-endian words: the plain bytes are
// copied once into the output and the cipher runs there in place. No word vector, no second copy.

namespace {

using Bytes = GVEncrypt::Bytes;
using ByteView = GVEncrypt::ByteView;
using Key = std::array<std::uint32_t, 4>;

ByteView AsBytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

std::string AsString(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

inline std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    return w;
}

inline void Store(std::uint8_t* p, std::uint32_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    std::memcpy(p, &w, 4);
}

// A word array over bytes (little-endian, 4 bytes per word).
struct Words {
    std::uint8_t* bytes;
    std::size_t n;
    std::uint32_t operator[](std::size_t i) const { return Load(bytes + 4 * i); }
    void Set(std::size_t i, std::uint32_t w) const { Store(bytes + 4 * i, w); }
};

// ceil(L/4) words with zero fill, plus the length word when asked.
Bytes ToUInt32Array(ByteView data, bool includeLength) {
    const std::size_t words = (data.size() + 3) / 4;
    Bytes out(4 * (words + (includeLength ? 1 : 0)));  // zero-filled: the partial last word's fill
    if (!data.empty()) std::memcpy(out.data(), data.data(), data.size());
    if (includeLength) Store(out.data() + 4 * words, static_cast<std::uint32_t>(data.size()));
    return out;
}

// Bytes of the words; with the length word, only when it lies in the window.
std::optional<Bytes> ToByteArray(Bytes&& words, bool includeLength) {
    if (!includeLength) return std::move(words);
    const std::size_t n = words.size() / 4;
    if (n == 0) return std::nullopt;
    const std::uint32_t m = Load(words.data() + 4 * (n - 1));
    // 4n - 7 <= m <= 4n - 4 in signed arithmetic; m must also read as a non-negative int32.
    const std::int64_t hi = 4 * static_cast<std::int64_t>(n) - 4;
    const std::int64_t lo = hi - 3;
    if (m > GVEncrypt::MaxPlainLength || static_cast<std::int64_t>(m) < lo || static_cast<std::int64_t>(m) > hi)
        return std::nullopt;
    words.resize(m);
    return std::move(words);
}

Key FixKey(ByteView key) {
    std::array<std::uint8_t, 16> k{};
    if (!key.empty()) std::memcpy(k.data(), key.data(), key.size() < 16 ? key.size() : 16);
    Key out;
    for (int i = 0; i < 4; ++i) out[i] = Load(k.data() + 4 * i);
    return out;
}

// The key word is passed in, already chosen as k[(p & 3) ^ e]: the loops below pick it once per
// round for each position modulo 4, so the unrolled steps keep all four in registers.
inline std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::uint32_t kw) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (kw ^ z));
}

// One round is a strictly sequential chain through z, so speed comes only from keeping each step
// short: four steps per pass with fixed key words, no index arithmetic on the key.
void Encrypt(Words v, const Key& k) {
    const std::size_t n = v.n;
    if (n < 2) return;
    std::uint32_t rounds = 6 + static_cast<std::uint32_t>(52 / n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    std::uint32_t y;
    do {
        sum += GVEncrypt::delta;
        const std::uint32_t e = (sum >> 2) & 3;
        const std::uint32_t k0 = k[e], k1 = k[1 ^ e], k2 = k[2 ^ e], k3 = k[3 ^ e];
        std::size_t p = 0;
        for (; p + 4 <= n - 1; p += 4) {
            y = v[p + 1];
            z = v[p] + MX(sum, y, z, k0);
            v.Set(p, z);
            y = v[p + 2];
            z = v[p + 1] + MX(sum, y, z, k1);
            v.Set(p + 1, z);
            y = v[p + 3];
            z = v[p + 2] + MX(sum, y, z, k2);
            v.Set(p + 2, z);
            y = v[p + 4];
            z = v[p + 3] + MX(sum, y, z, k3);
            v.Set(p + 3, z);
        }
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] + MX(sum, y, z, k[(p & 3) ^ e]);
            v.Set(p, z);
        }
        y = v[0];
        z = v[n - 1] + MX(sum, y, z, k[(p & 3) ^ e]);
        v.Set(n - 1, z);
    } while (--rounds);
}

void Decrypt(Words v, const Key& k) {
    const std::size_t n = v.n;
    if (n < 2) return;
    std::uint32_t rounds = 6 + static_cast<std::uint32_t>(52 / n);
    std::uint32_t sum = rounds * GVEncrypt::delta;
    std::uint32_t y = v[0];
    std::uint32_t z;
    do {
        const std::uint32_t e = (sum >> 2) & 3;
        const std::uint32_t k0 = k[e], k1 = k[1 ^ e], k2 = k[2 ^ e], k3 = k[3 ^ e];
        std::size_t p = n - 1;
        // Single steps down to a position with p & 3 == 3, then groups of four (3, 2, 1, 0).
        for (; p > 0 && (p & 3) != 3; --p) {
            z = v[p - 1];
            y = v[p] - MX(sum, y, z, k[(p & 3) ^ e]);
            v.Set(p, y);
        }
        for (; p >= 4; p -= 4) {
            z = v[p - 1];
            y = v[p] - MX(sum, y, z, k3);
            v.Set(p, y);
            z = v[p - 2];
            y = v[p - 1] - MX(sum, y, z, k2);
            v.Set(p - 1, y);
            z = v[p - 3];
            y = v[p - 2] - MX(sum, y, z, k1);
            v.Set(p - 2, y);
            z = v[p - 4];
            y = v[p - 3] - MX(sum, y, z, k0);
            v.Set(p - 3, y);
        }
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] - MX(sum, y, z, k[(p & 3) ^ e]);
            v.Set(p, y);
        }
        z = v[n - 1];
        y = v[0] - MX(sum, y, z, k0);
        v.Set(0, y);
        sum -= GVEncrypt::delta;
    } while (--rounds);
}

}  // namespace

GVEncrypt::Bytes GVEncrypt::Encrypt(ByteView data, ByteView key) {
    if (data.empty()) return {};
    if (data.size() > MaxPlainLength) {
        assert(!"GVEncrypt: plain text longer than 2^31 - 1 bytes");
        return {};
    }
    Bytes v = ToUInt32Array(data, true);
    ::Encrypt(Words{v.data(), v.size() / 4}, FixKey(key));
    return v;
}

std::optional<GVEncrypt::Bytes> GVEncrypt::Decrypt(ByteView data, ByteView key) {
    if (data.empty()) return Bytes{};
    Bytes v = ToUInt32Array(data, false);
    ::Decrypt(Words{v.data(), v.size() / 4}, FixKey(key));
    return ToByteArray(std::move(v), true);
}

GVEncrypt::Bytes GVEncrypt::Encrypt(ByteView data, std::string_view key) { return Encrypt(data, AsBytes(key)); }
GVEncrypt::Bytes GVEncrypt::Encrypt(std::string_view data, ByteView key) { return Encrypt(AsBytes(data), key); }
GVEncrypt::Bytes GVEncrypt::Encrypt(std::string_view data, std::string_view key) { return Encrypt(AsBytes(data), AsBytes(key)); }

std::optional<GVEncrypt::Bytes> GVEncrypt::Decrypt(ByteView data, std::string_view key) { return Decrypt(data, AsBytes(key)); }

std::optional<GVEncrypt::Bytes> GVEncrypt::DecryptBase64String(std::string_view data, ByteView key) {
    auto bytes = GVBase64::Decode(data);
    if (!bytes) return std::nullopt;
    return Decrypt(*bytes, key);
}
std::optional<GVEncrypt::Bytes> GVEncrypt::DecryptBase64String(std::string_view data, std::string_view key) {
    return DecryptBase64String(data, AsBytes(key));
}

std::string GVEncrypt::EncryptToBase64String(ByteView data, ByteView key) { return GVBase64::Encode(Encrypt(data, key)); }
std::string GVEncrypt::EncryptToBase64String(ByteView data, std::string_view key) {
    return EncryptToBase64String(data, AsBytes(key));
}
std::string GVEncrypt::EncryptToBase64String(std::string_view data, ByteView key) {
    return EncryptToBase64String(AsBytes(data), key);
}
std::string GVEncrypt::EncryptToBase64String(std::string_view data, std::string_view key) {
    return EncryptToBase64String(AsBytes(data), AsBytes(key));
}

std::optional<std::string> GVEncrypt::DecryptToString(ByteView data, ByteView key) {
    auto plain = Decrypt(data, key);
    if (!plain) return std::nullopt;
    return AsString(*plain);
}
std::optional<std::string> GVEncrypt::DecryptToString(ByteView data, std::string_view key) {
    return DecryptToString(data, AsBytes(key));
}

std::optional<std::string> GVEncrypt::DecryptBase64StringToString(std::string_view data, ByteView key) {
    auto plain = DecryptBase64String(data, key);
    if (!plain) return std::nullopt;
    return AsString(*plain);
}
std::optional<std::string> GVEncrypt::DecryptBase64StringToString(std::string_view data, std::string_view key) {
    return DecryptBase64StringToString(data, AsBytes(key));
}
