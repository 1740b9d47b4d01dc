// Enciphering and deciphering beside a plain copy of the same size (the one copy into the result
// is unavoidable) and beside the textbook loop enciphering a word array in place with no
// framing and no allocation: that loop tells how fast this machine is at the moment.

#include "framework/persistence/GVEncrypt.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Times GVEncrypt in both directions against two yardsticks, with throughput computed from the
// requested size in each case. Data supplies the input for the cipher and copy runs from a
// generator with a fixed seed, so a given size yields the same bytes on every run. Inputs are
// prepared before the timed loops, while the vectors that GVEncrypt returns are made inside them.
std::vector<std::uint8_t> Data(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    std::mt19937 rng(1);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

const std::string kKey = "com.dalmere.brevane";

void BM_Encrypt(benchmark::State& state) {
    const auto data = Data(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto out = GVEncrypt::Encrypt(data, kKey);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Decrypt(benchmark::State& state) {
    // Enciphered once with the same key, so the loop times deciphering alone.
    const auto cipher = GVEncrypt::Encrypt(Data(static_cast<std::size_t>(state.range(0))), kKey);
    for (auto _ : state) {
        auto out = GVEncrypt::Decrypt(cipher, kKey);
        if (!out) state.SkipWithError("did not decipher");
        benchmark::DoNotOptimize(out->data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Memcpy(benchmark::State& state) {
    const auto data = Data(static_cast<std::size_t>(state.range(0)));
    // Allocated once outside the loop, unlike the cipher results, so only the copying is timed.
    std::vector<std::uint8_t> out(data.size());
    for (auto _ : state) {
        std::memcpy(out.data(), data.data(), data.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The published loop as printed, for comparison only.
void TextbookEncipher(std::uint32_t* v, unsigned n, const std::uint32_t key[4]) {
    std::uint32_t y, z, sum = 0;
    // Short arrays get more rounds: 2 words take 6 + 26 = 32, while anything above 52 words takes
    // 6. n must not be zero, as it divides here.
    unsigned p, rounds = 6 + 52 / n, e;
    // The array is treated as a ring, so the first word's left neighbour is the last word.
    z = v[n - 1];
    do {
        sum += 0x9e3779b9;
        // Turns the order of the key words from round to round. In the first round e is 2, so p =
        // 0, 1, 2, 3 use key words 2, 3, 0, 1.
        e = (sum >> 2) & 3;
        for (p = 0; p < n - 1; p++) {
            y = v[p + 1];
            z = v[p] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)));
        }
        // The ring closes here: the right neighbour is the first word, already changed in this
        // round. p has stopped at n - 1, which the key index below relies on.
        y = v[0];
        z = v[n - 1] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)));
    } while (--rounds);
}

void BM_TextbookInPlace(benchmark::State& state) {
    // 1 KiB gives 1024 / 4 + 1 = 257 words, so even the smallest size runs at six rounds.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(state.range(0)) / 4 + 1, 0x12345678);
    const std::uint32_t key[4] = {1, 2, 3, 4};
    for (auto _ : state) {
        TextbookEncipher(words.data(), static_cast<unsigned>(words.size()), key);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_Encrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Decrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Memcpy)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_TextbookInPlace)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
