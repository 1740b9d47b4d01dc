/*
 * Checks the cipher byte for byte against a second implementation in namespace ref and against
 * fixed vectors, then checks the rules around it: lengths, keys, damaged input and Base64. The
 * reference packs bytes into 32-bit words, appends the byte count as a last word, enciphers the
 * words in place and unpacks them again. Its raw forms leave out that framing, so tests can plant
 * a length word or look at the one that deciphering yields. Random data comes from generators with
 * fixed seeds, so each run sees the same bytes.
 */
#include "framework/persistence/GVBase64.h"
#include "framework/persistence/GVEncrypt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Two digits make one byte, so "6509" gives 0x65 and 0x09; a single digit left at the end is
// ignored.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
}

// An independent reference: the published corrected block TEA as the authors wrote it (n > 1
// enciphers, n < -1 deciphers), on a plain word array, with the framing done separately.
namespace ref {
constexpr std::uint32_t DELTA = 0x9e3779b9;
// A macro because it reads y, z, sum, p and e as they stand where it is expanded. All five must be
// current before each use, and p and e together choose the key word.
#define MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))
// Works in place on |n| words. For n of -1, 0 or 1 neither branch runs and the words stay as they
// are.
void btea(std::uint32_t* v, int n, const std::uint32_t key[4]) {
    std::uint32_t y, z, sum;
    unsigned p, rounds, e;
    if (n > 1) {
        // Short blocks get more rounds: 2 words give 6 + 26 = 32, 3 words give 6 + 17 = 23, and
        // above 52 words it stays at 6.
        rounds = 6 + 52 / n;
        sum = 0;
        // The words form a ring: the left neighbour of the first word is the last one, so z starts
        // there.
        z = v[n - 1];
        do {
            sum += DELTA;
            e = (sum >> 2) & 3;
            for (p = 0; p < unsigned(n - 1); p++) {
                y = v[p + 1];
                // z takes the new value, so each word depends on the one just enciphered.
                // Deciphering must therefore go through the words in the opposite order.
                z = v[p] += MX;
            }
            y = v[0];
            // The loop has left p at n - 1, and MX uses that value to choose the key word for the
            // last word.
            z = v[n - 1] += MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // This is the value sum had in the last enciphering round, modulo 2^32; from here it
        // counts down to undo the rounds in reverse.
        sum = rounds * DELTA;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= MX;
            }
            z = v[n - 1];
            // p is 0 after the loop and y holds the restored second word, or the only other word
            // when n is 2, just as MX needs for the first word.
            y = v[0] -= MX;
            sum -= DELTA;
        } while (--rounds);
    }
}
#undef MX

// Packs with the lowest byte first and fills the last word with zeros: "abcd" becomes 0x64636261,
// and 5 bytes take 2 words.
std::vector<std::uint32_t> Words(const Bytes& b) {
    std::vector<std::uint32_t> w((b.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < b.size(); ++i) w[i / 4] |= std::uint32_t{b[i]} << (8 * (i % 4));
    return w;
}
// Gives four bytes for each word, so zero fill added by Words() is still there; callers cut it off
// themselves.
Bytes ToBytes(const std::vector<std::uint32_t>& w) {
    Bytes b;
    for (std::uint32_t x : w)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    return b;
}
// btea reads exactly four key words, so the copy is first padded or cut to 16 bytes.
std::vector<std::uint32_t> Key(Bytes k) {
    k.resize(16, 0);
    return Words(k);
}
Bytes Encrypt(const Bytes& data, const Bytes& key) {
    // Empty data gets no length word and stays empty. Otherwise there are at least two words,
    // enough for btea to encipher: "Hello" gives 2 data words and the count 5, in all 12 bytes.
    if (data.empty()) return {};
    auto v = Words(data);
    v.push_back(static_cast<std::uint32_t>(data.size()));
    auto k = Key(key);
    btea(v.data(), static_cast<int>(v.size()), k.data());
    return ToBytes(v);
}
// Enciphers words exactly as given (no framing): lets a test choose the length word.
Bytes EncryptRaw(std::vector<std::uint32_t> v, const Bytes& key) {
    auto k = Key(key);
    btea(v.data(), static_cast<int>(v.size()), k.data());
    return ToBytes(v);
}
// The result still has the length word at its end, unchecked. The cipher must be longer than 4
// bytes, or btea leaves its one word unchanged.
std::vector<std::uint32_t> DecryptRaw(const Bytes& cipher, const Bytes& key) {
    auto v = Words(cipher);
    auto k = Key(key);
    btea(v.data(), -static_cast<int>(v.size()), k.data());
    return v;
}
}  // namespace ref

TEST(GVEncrypt, MatchesTheReferenceForEveryLengthAndKeyLength) {
    std::mt19937 rng(7);
    // With the length word this covers blocks of 2 to 36 words, from 32 rounds down to 7, and
    // every possible fill. The key lengths lie below, at and above 16 bytes.
    for (std::size_t len = 1; len <= 140; ++len) {
        for (std::size_t keyLen : {0, 1, 5, 15, 16, 17, 20, 40}) {
            const Bytes data = RandomBytes(rng, len);
            const Bytes key = RandomBytes(rng, keyLen);
            const Bytes cipher = GVEncrypt::Encrypt(data, key);
            ASSERT_EQ(cipher, ref::Encrypt(data, key)) << "length " << len << ", key " << keyLen;
            const auto plain = GVEncrypt::Decrypt(cipher, key);
            ASSERT_TRUE(plain.has_value()) << len;
            EXPECT_EQ(*plain, data);
        }
    }
}

// Worked out once with a separate implementation written from the published algorithm; these
// pin the exact bytes a file carries, whatever happens to the code on either side.
TEST(GVEncrypt, KnownVectors) {
    // The length word counts bytes, not characters: the second text has 21 bytes in UTF-8, so its
    // cipher is 6 data words and 1 length word, 28 bytes.
    struct Case {
        std::string data, key, hex, base64;
    } cases[] = {
        {"Hello", "key12", "6509b1ab57cd965664ee0f77", "ZQmxq1fNllZk7g93"},
        {"存档数据 save ✓", "com.brevane.puzzle", "e5fc49311c98457b4a14bc7d6c09afa282741a73a6d43acb44b538de",
         "5fxJMRyYRXtKFLx9bAmvooJ0GnOm1DrLRLU43g=="},
        {"abcdefgh", "0123456789abcdefXYZW", "82826a953eb451c276e71f23", "goJqlT60UcJ25x8j"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GVEncrypt::Encrypt(c.data, c.key), FromHex(c.hex)) << c.data;
        EXPECT_EQ(GVEncrypt::EncryptToBase64String(c.data, c.key), c.base64) << c.data;
        EXPECT_EQ(GVEncrypt::DecryptBase64StringToString(c.base64, c.key), c.data);
    }
    Bytes seq(32), key(16);
    for (int i = 0; i < 32; ++i) seq[i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 16; ++i) key[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(GVEncrypt::Encrypt(seq, key), FromHex("3c1eeafc9765eb6c9f9ef9ebe6468e315f139b293f938f9310b7c7c1547d571000f91319"));
}

// The size is 4 * (plain / 4 rounded up + 1). For 5 bytes that is 4 * (2 + 1) = 12, and for 1000
// bytes 4 * 251 = 1004.
TEST(GVEncrypt, CipherLengthIsDataWordsPlusTheLengthWord) {
    struct Case {
        std::size_t plain, cipher;
    } cases[] = {{1, 8}, {3, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}, {1000, 1004}};
    for (const Case& c : cases) {
        const Bytes data(c.plain, 0xA5);
        const Bytes cipher = GVEncrypt::Encrypt(data, "k");
        EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
        EXPECT_EQ(GVEncrypt::Decrypt(cipher, "k"), data) << c.plain;
    }
}

TEST(GVEncrypt, EmptyInGivesEmptyOutInEveryForm) {
    const Bytes none;
    EXPECT_TRUE(GVEncrypt::Encrypt(none, "key").empty());
    EXPECT_TRUE(GVEncrypt::Encrypt(std::string_view(), none).empty());
    // An empty result is a value and differs from std::nullopt, which stands for input that could
    // not be deciphered.
    EXPECT_EQ(GVEncrypt::Decrypt(none, "key"), Bytes{});
    EXPECT_EQ(GVEncrypt::EncryptToBase64String("", "key"), "");
    EXPECT_EQ(GVEncrypt::DecryptToString(none, "key"), "");
    EXPECT_EQ(GVEncrypt::DecryptBase64String("", "key"), Bytes{});
    EXPECT_EQ(GVEncrypt::DecryptBase64StringToString("", "key"), "");
}

TEST(GVEncrypt, KeysArePaddedWithZerosOrCutToSixteenBytes) {
    const std::string data = "the same plain text";
    const std::string key16 = "0123456789ABCDEF";
    EXPECT_EQ(GVEncrypt::Encrypt(data, "abcde"), GVEncrypt::Encrypt(data, std::string("abcde") + std::string(11, '\0')));
    // Bytes after the sixteenth have no effect, so two long keys with the same first 16 bytes open
    // each other's data.
    EXPECT_EQ(GVEncrypt::Encrypt(data, key16 + "WXYZ"), GVEncrypt::Encrypt(data, key16));
    // Every one of the 16 bytes counts, and the text and byte forms of a key agree.
    EXPECT_NE(GVEncrypt::Encrypt(data, key16), GVEncrypt::Encrypt(data, "0123456789ABCDEX"));
    EXPECT_EQ(GVEncrypt::Encrypt(data, key16), GVEncrypt::Encrypt(B(data), B(key16)));
    EXPECT_NE(GVEncrypt::Encrypt(data, "abcde"), GVEncrypt::Encrypt(data, "abcdf"));
}

// The length word is what gives a wrong key or damage away. For n words only four values fit, 4n -
// 7 to 4n - 4, so a word garbled at random passes about once in a billion times. With the fixed
// seed the outcome does not vary between runs.
TEST(GVEncrypt, AnotherKeyOrDamagedCipherGivesNoResult) {
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        const Bytes data = RandomBytes(rng, 1 + rng() % 200);
        const Bytes cipher = GVEncrypt::Encrypt(data, "right key");
        EXPECT_EQ(GVEncrypt::Decrypt(cipher, "wrong key"), std::nullopt) << i;
        Bytes damaged = cipher;
        // Flipping one bit with XOR guarantees a real change, which overwriting with a random byte
        // would not.
        damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        EXPECT_EQ(GVEncrypt::Decrypt(damaged, "right key"), std::nullopt) << i;
        Bytes truncated(cipher.begin(), cipher.end() - 4);
        EXPECT_EQ(GVEncrypt::DecryptToString(truncated, "right key"), std::nullopt) << i;
    }
}

TEST(GVEncrypt, LengthWordWindow) {
    // Two data words and the length word (n = 3): lengths 5..8 fit; 4 and 9 do not, nor a count
    // that is negative as a signed 32-bit number.
    const Bytes key = B("window");
    struct Case {
        std::uint32_t m;
        bool valid;
    } cases[] = {{4, false}, {5, true}, {8, true}, {9, false}, {0, false}, {0x80000005u, false}};
    for (const Case& c : cases) {
        // The first two words spell "abcdefgh" with the lowest byte first. EncryptRaw gives them a
        // properly enciphered but freely chosen count, so only the range check decides: a count of
        // 5 returns "abcde".
        const auto plain = GVEncrypt::Decrypt(ref::EncryptRaw({0x64636261, 0x68676665, c.m}, key), key);
        ASSERT_EQ(plain.has_value(), c.valid) << c.m;
        if (c.valid) {
            EXPECT_EQ(*plain, B(std::string_view("abcdefgh").substr(0, c.m))) << c.m;
        }
    }
}

// Up to 4 bytes fill one word, which the cipher leaves unchanged and which is therefore itself the
// length word. With no data words only a count of 0 fits, so four zero bytes give an empty result
// and 4, 0, 0, 0 gives none.
TEST(GVEncrypt, ShortCipherTextsAreOneUncipheredWord) {
    struct Case {
        Bytes cipher;
        bool empty;
    } cases[] = {
        {{0}, true},  {{0, 0}, true},     {{0, 0, 0}, true},        {{0, 0, 0, 0}, true},
        {{1}, false}, {{0, 0, 7}, false}, {{0, 0, 0, 0x80}, false}, {{4, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const auto plain = GVEncrypt::Decrypt(c.cipher, "any");
        EXPECT_EQ(plain, c.empty ? std::optional<Bytes>(Bytes{}) : std::nullopt) << c.cipher.size();
    }
}

TEST(GVEncrypt, DecryptMatchesTheReferenceOnArbitraryInput) {
    // Deciphering is defined on every input, also lengths that are not whole words (zero fill).
    std::mt19937 rng(3);
    for (std::size_t len = 5; len <= 64; ++len) {
        const Bytes junk = RandomBytes(rng, len);
        const auto words = ref::DecryptRaw(junk, B("k"));
        // Held in 64 bits so that m + 7 and m + 4 below cannot wrap when the word is close to
        // 2^32.
        const std::uint64_t m = words.back();
        const auto plain = GVEncrypt::Decrypt(junk, "k");
        const std::uint64_t n = words.size();
        if (m + 7 >= 4 * n && m + 4 <= 4 * n) {
            ASSERT_TRUE(plain.has_value());
            Bytes all = ref::ToBytes(words);
            // Cuts off the length word and the zero fill in one step, as m is at most 4n - 4.
            all.resize(m);
            EXPECT_EQ(*plain, all);
        } else {
            EXPECT_EQ(plain, std::nullopt) << len;
        }
    }
}

TEST(GVEncrypt, NonAsciiTextRoundTripsInTextAndBase64Forms) {
    const std::string text = "Ünïcødé — 存档 🎲 ключ";
    const std::string key = "clé-🔑";
    EXPECT_EQ(GVEncrypt::DecryptToString(GVEncrypt::Encrypt(text, key), key), text);
    EXPECT_EQ(GVEncrypt::DecryptBase64StringToString(GVEncrypt::EncryptToBase64String(text, key), key), text);
    EXPECT_EQ(GVEncrypt::DecryptBase64String(GVEncrypt::EncryptToBase64String(B(text), B(key)), B(key)), B(text));
    // Text is carried as bytes: a broken UTF-8 sequence comes back as it went in, not replaced.
    const std::string broken = "ok \xC3 \xFF\xFE end";
    EXPECT_EQ(GVEncrypt::DecryptToString(GVEncrypt::Encrypt(broken, key), key), broken);
}

TEST(GVBase64, StandardAlphabetAndFill) {
    struct Case {
        // The lengths run through all three remainders: one byte over gives two fill signs, two
        // give one, none gives none. The last case yields the values 62, 63, 63, 62 and so covers
        // both signs of the alphabet that are not letters or digits.
        std::string plain, encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xfb\xff\xfe", "+//+"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GVBase64::Encode(B(c.plain)), c.encoded);
        EXPECT_EQ(GVBase64::Decode(c.encoded), B(c.plain)) << c.encoded;
    }
    // White space is skipped before, between and after the groups of four.
    EXPECT_EQ(GVBase64::Decode(" Zm9v\r\nYmE=\n"), B("fooba"));
}

TEST(GVBase64, MalformedTextIsRefused) {
    // Covers absent, surplus and misplaced fill, text after the fill, the "-" and "_" of the URL
    // alphabet, and a byte outside ASCII. Decoding never returns the part that was still readable.
    for (const char* bad :
         {"Zg", "Zg=", "Z===", "Zm9", "Zm=v", "Zg==Zg==", "Zm9v-A==", "Zm9v_w==", "Zg==\xff", "====", "Zm9vY"}) {
        EXPECT_EQ(GVBase64::Decode(bad), std::nullopt) << bad;
        EXPECT_EQ(GVEncrypt::DecryptBase64String(bad, "k"), std::nullopt) << bad;
    }
}

}  // namespace
