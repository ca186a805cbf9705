// The settling of a resized output and the decision to rasterise the art again.
#include "ResizeWatch.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace engine::detail {

std::optional<float> ResizeWatch::Update(int outputHeight, float seconds, float currentScale) {
    if (outputHeight != height_) {
        pending_ = height_ >= 0;  // the first height seen is where the window opened, no change
        height_ = outputHeight;
        still_ = 0;
        return std::nullopt;
    }
    if (!pending_) return std::nullopt;
    still_ += seconds;
    if (still_ < kSettleSeconds) return std::nullopt;
    pending_ = false;
    const float wanted = Art::ScaleForScreen(outputHeight);
    if (std::abs(wanted / currentScale - 1) <= kThreshold) return std::nullopt;
    return wanted;
}

}  // namespace engine::detail
