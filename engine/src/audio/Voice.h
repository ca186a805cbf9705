// One playing sound inside the mixer, and how it is mixed.
#pragma once

#include <cstdint>
#include <memory>

#include "ClipStream.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace engine::detail {

/// A sound being played. The main thread sets it up under the device lock; the mixer advances
/// it and only ever marks it finished (the main thread releases the clip and the stream).
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<ClipStream> stream;   // a streamed clip's frames; null for a decoded clip
    const AudioSource* source = nullptr;  // identity only, never dereferenced by the mixer
    double position = 0;                  // in clip frames
    double step = 1;                      // clip frames per output frame: rate ratio times pitch
    float gain = 0;                       // wanted gain
    float mixedGain = 0;                  // gain the last mix ended on; ramps to `gain` to avoid clicks
    float volumeScale = 1;                // a one-shot's own scale
    std::uint64_t order = 0;              // start order, oldest first when stealing
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    bool finished = false;

    /// Holds a sound, finished or not (a finished one is released on the main thread).
    bool InUse() const { return clip != nullptr; }
    /// Still sounding or paused.
    bool Busy() const { return clip && !finished; }
};

/// Adds `frames` stereo frames of the voice into `out` and advances it; a silent voice only
/// advances. A streamed voice whose frames are not decoded yet holds where it is, unless
/// `mayDecode` (a mix on the main thread) lets it decode them on the spot.
void MixVoice(Voice& voice, float* out, int frames, bool mayDecode);

}  // namespace engine::detail
