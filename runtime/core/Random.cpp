/*
 * Draws everything from one 64-bit Mersenne Twister in the run state. Each draw advances the same
 * sequence, so an added or reordered call changes the values that later callers get.
 */
#include "runtime/core/Random.h"

#include "runtime/core/RunState.h"

#include <random>

namespace rt {
namespace {

struct RandomState {
    std::mt19937_64 engine{0x5eed5eedULL};
};

std::mt19937_64& Source() { return RunState::Get().State<RandomState>().engine; }

}  // namespace

void Random::Seed(std::uint64_t seed) { Source().seed(seed); }

float Random::Value() {
    // 24 bits: every float in the result is exactly reachable and 1 is included.
    return static_cast<float>(Source()() >> 40) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Source());
}

Vec3 Random::InsideUnitSphere() {
    // Draws points in the enclosing cube until one lies in the sphere, about 52 percent of them.
    // The number of values used up therefore varies from call to call.
    for (;;) {
        Vec3 p{Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

}  // namespace rt
