// Mixing one voice: linear resampling (rate and pitch), looping, and gain ramps.
#include "Voice.h"

#include <cmath>

namespace engine::detail {
namespace {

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

}  // namespace

void MixVoice(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const double length = clip.FrameCount();
    if (voice.gain == 0 && voice.mixedGain == 0) {
        // Muted or out of range: nothing to hear, but the play position moves on all the same.
        voice.position += voice.step * frames;
        Wrap(voice, length);
        return;
    }
    const float* samples = clip.Samples().data();
    const int channels = clip.Channels();
    const auto last = static_cast<std::size_t>(length) - 1;
    const float from = voice.mixedGain;
    const float slope = (voice.gain - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        if (!Wrap(voice, length)) break;
        const auto index = static_cast<std::size_t>(voice.position);
        const std::size_t next = index < last ? index + 1 : (voice.loop ? 0 : last);
        const auto t = static_cast<float>(voice.position - static_cast<double>(index));
        const float gain = from + slope * static_cast<float>(i + 1);
        const float* a = samples + index * channels;
        const float* b = samples + next * channels;
        const float left = a[0] + (b[0] - a[0]) * t;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * t : left;
        out[2 * i] += gain * left;
        out[2 * i + 1] += gain * right;
        voice.position += voice.step;
    }
    voice.mixedGain = voice.gain;
    Wrap(voice, length);
}

}  // namespace engine::detail
