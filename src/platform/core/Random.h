#pragma once
// The one seeded random generator. Whole numbers from a to b are drawn as range(a, b + 1): the upper bound
// is excluded. Floats include both bounds.
#include <cstdint>

namespace platform {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    float value(); // 0..1, both included

private:
    std::uint64_t state_[4]{};
};

namespace Random {
int range(int minInclusive, int maxExclusive);
float range(float minInclusive, float maxInclusive);
float value();
} // namespace Random

} // namespace platform
