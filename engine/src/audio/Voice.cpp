// Mixing one voice: linear resampling (rate and pitch), looping, and gain ramps, from decoded
// samples or from a stream's ring.
#include "Voice.h"

#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

using FramePair = std::pair<const float*, const float*>;

// Brings the position back inside the clip; false once a non-looping voice has run out.
bool Wrap(Voice& voice, double length) {
    if (voice.position < length) return true;
    if (!voice.loop) {
        voice.finished = true;
        return false;
    }
    voice.position = std::fmod(voice.position, length);
    return true;
}

// The resampling loop; `frameAt(index, next)` gives the two frames to blend, or nulls when they
// are not there yet (the voice then holds and fades back in later).
template <class FrameAt>
void Blend(Voice& voice, float* out, int frames, FrameAt&& frameAt) {
    const AudioClip& clip = *voice.clip;
    const double length = clip.FrameCount();
    const int channels = clip.Channels();
    const auto last = static_cast<std::size_t>(length) - 1;
    const float from = voice.mixedGain;
    const float slope = (voice.gain - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        if (!Wrap(voice, length)) break;
        const auto index = static_cast<std::size_t>(voice.position);
        const std::size_t next = index < last ? index + 1 : (voice.loop ? 0 : last);
        const auto [a, b] = frameAt(index, next);
        if (!a) {
            voice.mixedGain = 0;
            return;
        }
        const auto t = static_cast<float>(voice.position - static_cast<double>(index));
        const float gain = from + slope * static_cast<float>(i + 1);
        const float left = a[0] + (b[0] - a[0]) * t;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * t : left;
        out[2 * i] += gain * left;
        out[2 * i + 1] += gain * right;
        voice.position += voice.step;
    }
    voice.mixedGain = voice.gain;
    Wrap(voice, length);
}

// Makes frame `index` and `ahead` more readable, decoding on the spot when allowed; a damaged
// stream ends the voice.
bool ReachStreamed(Voice& voice, std::size_t index, int ahead, bool mayDecode) {
    while (!voice.stream->Reach(static_cast<std::int64_t>(index), ahead)) {
        const int added = mayDecode ? voice.stream->Fill(voice.loop) : 0;
        if (added < 0) voice.finished = true;
        if (added <= 0) return false;
    }
    return true;
}

}  // namespace

void MixVoice(Voice& voice, float* out, int frames, bool mayDecode) {
    if (voice.gain == 0 && voice.mixedGain == 0) {
        // Muted or out of range: nothing to hear, but the play position moves on all the same.
        voice.position += voice.step * frames;
        if (Wrap(voice, voice.clip->FrameCount()) && voice.stream)
            ReachStreamed(voice, static_cast<std::size_t>(voice.position), 0, mayDecode);
        return;
    }
    if (!voice.stream) {
        const float* samples = voice.clip->Samples().data();
        const auto channels = static_cast<std::size_t>(voice.clip->Channels());
        Blend(voice, out, frames, [&](std::size_t index, std::size_t next) {
            return FramePair{samples + index * channels, samples + next * channels};
        });
        return;
    }
    ClipStream& stream = *voice.stream;
    Blend(voice, out, frames, [&](std::size_t index, std::size_t next) {
        const int ahead = next != index ? 1 : 0;
        if (!ReachStreamed(voice, index, ahead, mayDecode)) return FramePair{};
        return FramePair{stream.Frame(0), stream.Frame(ahead)};
    });
}

}  // namespace engine::detail
