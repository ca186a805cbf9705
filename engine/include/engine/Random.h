// Seeded random numbers: the same seed gives the same draws on every platform.
#pragma once

#include <cstdint>
#include <random>

#include "engine/Vector.h"

namespace engine::Random {

/// A generator of its own, for code (and tests) that must not disturb the shared draws.
class Generator {
public:
    /// Starts the sequence of the given seed.
    explicit Generator(std::uint32_t seed = 5489u) : bits_(seed) {}

    /// Restarts the sequence of the given seed.
    void Seed(std::uint32_t seed) { bits_.seed(seed); }
    /// Uniform float in [0, 1).
    float Value();
    /// Uniform float in [0, 1], both ends reachable.
    float ValueInclusive();
    /// Uniform float between min and max, both ends included (either order).
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Uniform integer in [min, max]; min when max < min.
    int RangeInclusive(int min, int max);
    /// Uniform point in the unit disc.
    Vec2 InsideUnitCircle();
    /// Uniform point in the unit ball.
    Vec3 InsideUnitSphere();

private:
    /// Uniform integer in [0, count), 1 <= count <= 2^32, without modulo bias.
    std::uint32_t Below(std::uint64_t count);

    std::mt19937 bits_;
};

/// The process-wide generator behind the free functions below; starts from a fixed seed.
Generator& Shared();
/// Restarts the shared sequence.
void Seed(std::uint32_t seed);
/// Uniform float in [0, 1) from the shared generator.
float Value();
/// Uniform float in [0, 1] from the shared generator.
float ValueInclusive();
/// Uniform float between min and max, both included, from the shared generator.
float Range(float min, float max);
/// Uniform integer in [min, maxExclusive) from the shared generator; min when empty.
int Range(int min, int maxExclusive);
/// Uniform integer in [min, max] from the shared generator.
int RangeInclusive(int min, int max);
/// Uniform point in the unit disc from the shared generator.
Vec2 InsideUnitCircle();
/// Uniform point in the unit ball from the shared generator.
Vec3 InsideUnitSphere();

}  // namespace engine::Random
