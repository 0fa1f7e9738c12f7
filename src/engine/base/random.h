#pragma once

#include <cstdint>
#include <random>

namespace quillmere::engine {

/// A seedable random source. The game uses the world's: `World::Current().GetRandom()`.
class Random {
public:
    explicit Random(std::uint64_t seed) : mEngine(seed) {}

    /// From `min` up to but not including `max`; `min` when that range is empty.
    int Range(int min, int max) {
        return max > min ? std::uniform_int_distribution(min, max - 1)(mEngine) : min;
    }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From 0 up to but not including 1.
    float Value() { return static_cast<float>(mEngine() >> 40) / (1 << 24); }
    std::uint64_t Bits() { return mEngine(); }

private:
    std::mt19937_64 mEngine;
};

}  // namespace quillmere::engine
