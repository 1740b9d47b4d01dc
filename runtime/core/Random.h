#pragma once
// The one source of random values of a run. It lives in the run state, so every reset starts
// it again from the same seed; tests seed it to get the same values every run.

#include "runtime/core/Math.h"

#include <cstdint>

namespace rt {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [0, 1].
    static float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform inside the unit sphere (z included).
    static Vec3 InsideUnitSphere();
};

}  // namespace rt
