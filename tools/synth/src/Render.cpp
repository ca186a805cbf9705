// Rendering a score: each track's notes into its own buffer with its echo, then the mix, the
// loop fold and centring, and the level.
#include <cmath>

#include "synth/Score.h"
#include "synth/Voice.h"

namespace synth {

Audio RenderScore(const Score& score) {
    const double beat = score.BeatSeconds();
    const int channels = score.stereo ? 2 : 1;
    Audio mix{channels, {}};
    // Track -1 holds the score's own "play" notes.
    for (int track = -1; track < static_cast<int>(score.tracks.size()); ++track) {
        const Track* settings = track >= 0 ? &score.tracks[static_cast<std::size_t>(track)] : nullptr;
        Audio part{channels, {}};
        for (std::size_t i = 0; i < score.events.size(); ++i) {
            const Event& event = score.events[i];
            if (event.track != track) continue;
            const Instrument& instrument = score.instruments.at(event.instrument);
            const Note note{event.beat * beat, event.hit ? instrument.envelope.HitLength() : event.beats * beat,
                            event.frequency, event.slideTo, event.gain, settings ? settings->pan : 0.0};
            RenderNote(instrument, note, static_cast<std::uint32_t>(i + 1), part);
        }
        if (settings && settings->echo.delay > 0.0)
            AddEcho(part, settings->echo.delay * beat, settings->echo.feedback, settings->echo.mix);
        MixInto(mix, part, settings ? settings->volume : 1.0);
    }
    if (score.echo.delay > 0.0) AddEcho(mix, score.echo.delay * beat, score.echo.feedback, score.echo.mix);
    const double length = score.length > 0.0 ? score.length : score.end;
    const auto frames = static_cast<std::size_t>(std::lround(length * beat * kRate));
    // Drum hits leave an offset that would sit under the whole loop; a loop has no silent
    // start or end to protect, so it is centred as a whole.
    if (score.loop) {
        FoldLoop(mix, frames);
        RemoveDc(mix);
    } else EndCleanly(mix, score.length > 0.0 ? frames : 0);
    Normalise(mix, score.peakDb);
    return mix;
}

}  // namespace synth
