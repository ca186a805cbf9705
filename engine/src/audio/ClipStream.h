// A voice's own way through a streamed clip: a decoder over the clip's bytes and a ring of
// decoded frames kept ahead of the mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

class OggStream;

/// The ring is shared by two sides. The mixer (any thread, under the device lock) reads held
/// frames and drops them; the main thread decodes into the free slots without the lock and
/// makes them readable under it. Only the main thread touches the decoder, allocates or logs.
class ClipStream {
public:
    /// Ring size in clip frames (a power of two): about 1.5 s at 44.1 kHz, room for main-thread
    /// hitches.
    static constexpr int kRingFrames = 1 << 16;
    /// Frames decoded when a voice starts or seeks: more than one device callback at top speed.
    static constexpr int kStartFrames = kRingFrames / 8;

    /// Free slots of the ring: where decoding may write and how much.
    struct Space {
        int slot = 0;
        int frames = 0;
    };

    /// A decoder at the clip's start with kStartFrames decoded; null, with an error naming the
    /// clip, when its bytes no longer decode.
    static std::unique_ptr<ClipStream> Open(std::shared_ptr<const AudioClip> clip, bool loop);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // The mixer's side, under the lock.

    /// Drops the frames before clip frame `index`; true when it and `ahead` frames after it are
    /// held. Frames before the play position are never needed again, so dropping them is safe
    /// whatever the answer.
    bool Reach(std::int64_t index, int ahead);
    /// The held frame `offset` frames after the first.
    const float* Frame(int offset) const {
        return ring_.data() + static_cast<std::size_t>((head_ + offset) & (kRingFrames - 1)) * channels_;
    }

    // The main thread's side.

    /// Under the lock: empties the ring; decoding goes on from `frame`.
    void Restart(std::int64_t frame);
    /// Under the lock: free slots, at most `budget` frames.
    Space FreeSpace(int budget) const;
    /// Without the lock: decodes into `space`, wrapping to the start when `loop`; the frames
    /// written, or -1 when the data is damaged (logged once, naming the clip): the voice must end.
    int Decode(Space space, bool loop);
    /// Under the lock: makes `frames` decoded frames readable.
    void Commit(int frames) { count_ += frames; }
    /// The three steps at once, for a mix on the main thread with no other mixer: the frames
    /// added, 0 when nothing more comes (the end, not looping), -1 when damaged.
    int Fill(bool loop);

private:
    ClipStream(std::shared_ptr<const AudioClip> clip, std::unique_ptr<OggStream> decoder);
    int Fail();

    std::shared_ptr<const AudioClip> clip_;  // holds the bytes the decoder reads
    std::unique_ptr<OggStream> decoder_;
    std::vector<float> ring_;
    std::int64_t length_;
    int channels_;
    // Shared with the mixer, changed under the lock: the first held frame, its slot, the count.
    std::int64_t first_ = 0;
    int head_ = 0;
    int count_ = 0;
    // Main thread only: the clip frame decoding reaches next, a pending seek, damage found.
    std::int64_t next_ = 0;
    std::optional<std::int64_t> seekTo_;
    bool failed_ = false;
};

}  // namespace engine::detail
