// Sampling clip curves, and loading clip resources once per file.
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <filesystem>

namespace engine {

// Sample asks KeyAt for the last key at or before a time, then copies that key's values or blends
// them towards the next key.
std::size_t ClipCurve::KeyAt(float t) const {
    auto after = std::upper_bound(times.begin(), times.end(), t);
    return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

void ClipCurve::Sample(float t, float* out) const {
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t i = KeyAt(t);
    const float* a = values.data() + i * w;
    // Times before the first key or after the last one hold that key's values.
    if (interpolation == ClipInterpolation::Constant || i + 1 >= times.size() || t <= times[i]) {
        std::copy(a, a + w, out);
        return;
    }
    const float* b = a + w;
    // KeyAt ensures times[i] <= t < times[i + 1], so the divisor is above zero even with duplicate
    // times. Keys at 1 and 3 give f = 0.25 at 1.5.
    const float f = (t - times[i]) / (times[i + 1] - times[i]);
    for (std::size_t k = 0; k < w; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    static detail::AnimationCache loaded;
    return std::static_pointer_cast<const AnimationClip>(
        detail::LoadShared(path, "animation clip", loaded, [](const Json& json, const std::string& file) {
            return FromJson(json, file, std::filesystem::path(file).stem().string());
        }));
}

}  // namespace engine
