// Seeded random numbers mapped by hand from the raw 32-bit stream, so that draws do not depend on
// the standard library's distributions.
#include "engine/Random.h"

#include <algorithm>

namespace engine::Random {
namespace {

constexpr float kTwoPowMinus24 = 1.0f / 16777216.0f;

}  // namespace

std::uint32_t Generator::Below(std::uint64_t count) {
    // Multiply-shift with rejection of the few low products that would favour small results.
    std::uint64_t product = std::uint64_t{bits_()} * count;
    auto low = static_cast<std::uint32_t>(product);
    if (low < count) {
        std::uint64_t threshold = ((std::uint64_t{1} << 32) - count) % count;
        while (low < threshold) {
            product = std::uint64_t{bits_()} * count;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// 24 bits: every value is an exact float and the top one stays below 1.
float Generator::Value() { return static_cast<float>(bits_() >> 8) * kTwoPowMinus24; }

float Generator::ValueInclusive() { return static_cast<float>(Below((1u << 24) + 1)) * kTwoPowMinus24; }

float Generator::Range(float min, float max) {
    float value = min + (max - min) * ValueInclusive();
    // Rounding in the step above may land a hair outside the bounds.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Generator::Range(int min, int maxExclusive) {
    return maxExclusive <= min ? min : RangeInclusive(min, maxExclusive - 1);
}

int Generator::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(std::int64_t{max} - min) + 1;
    return static_cast<int>(min + std::int64_t{Below(span)});
}

Vec2 Generator::InsideUnitCircle() {
    // Rejection from the enclosing square keeps the density uniform.
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

Vec3 Generator::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

Generator& Shared() {
    static Generator shared;
    return shared;
}

void Seed(std::uint32_t seed) { Shared().Seed(seed); }
float Value() { return Shared().Value(); }
float ValueInclusive() { return Shared().ValueInclusive(); }
float Range(float min, float max) { return Shared().Range(min, max); }
int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
int RangeInclusive(int min, int max) { return Shared().RangeInclusive(min, max); }
Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }

}  // namespace engine::Random
