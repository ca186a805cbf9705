// Waits for a resized output to settle before its art is rasterised again at the new scale.
#pragma once

#include <optional>

namespace engine::detail {

/// Follows the output's height frame by frame. A drag-resize changes it every frame; only once
/// it has held still for a moment, and its art scale differs enough from the current one, is a
/// new scale worth drawing every image again for.
class ResizeWatch {
public:
    static constexpr float kSettleSeconds = 0.25f;  // still this long after the last change
    static constexpr float kThreshold = 0.05f;      // relative scale change worth a new raster

    /// This frame's output height and the real seconds since the last frame; the art scale to
    /// switch to when the time has come, otherwise none.
    std::optional<float> Update(int outputHeight, float seconds, float currentScale);

private:
    int height_ = -1;
    float still_ = 0;
    bool pending_ = false;
};

}  // namespace engine::detail
