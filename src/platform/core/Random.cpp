/*
 * Turns one seed into a repeatable stream of 64-bit numbers and shapes it into ints and floats.
 * Reseeding fills the four state words and each next() steps them; the other draws build on it, so
 * results depend on call order. The free functions share the current engine's generator.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

// xoshiro256**: small, fast, and the same sequence on every platform and standard library.
void RandomGenerator::reseed(std::uint64_t seed) {
    // splitmix advances seed through its reference, so the four words differ; an all-zero state
    // would make next() return 0 forever.
    for (auto& s : state_) s = splitmix(seed);
}

std::uint64_t RandomGenerator::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int RandomGenerator::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the lower bound without drawing, so the sequence does not
    // advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the difference can exceed int: from -2147483648 to 2147483647 the span
    // is 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::value() {
    // 24 bits over [0, 2^24] inclusive, so both 0 and 1 can come up.
    return static_cast<float>(next() % ((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float RandomGenerator::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

namespace Random {
int range(int minInclusive, int maxExclusive) { return Engine::current().random().range(minInclusive, maxExclusive); }
float range(float minInclusive, float maxInclusive) {
    return Engine::current().random().range(minInclusive, maxInclusive);
}
float value() { return Engine::current().random().value(); }
} // namespace Random

} // namespace platform
