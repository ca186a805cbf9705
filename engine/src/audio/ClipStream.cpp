// Decoding a streamed clip ahead of the mixer, and the mixer's reads from the ring.
#include "ClipStream.h"

#include <algorithm>
#include <string>

#include "OggStream.h"
#include "engine/Log.h"

namespace engine::detail {

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip, std::unique_ptr<OggStream> decoder)
    : clip_(std::move(clip)),
      decoder_(std::move(decoder)),
      ring_(static_cast<std::size_t>(kRingFrames) * static_cast<std::size_t>(clip_->Channels())),
      length_(clip_->FrameCount()),
      channels_(clip_->Channels()) {}

ClipStream::~ClipStream() = default;

std::unique_ptr<ClipStream> ClipStream::Open(std::shared_ptr<const AudioClip> clip, bool loop) {
    std::string error;
    auto decoder = OggStream::Open(clip->Encoded(), error);
    // The load read these headers already; a decoder that disagrees would misplace every frame.
    if (decoder && (decoder->Channels() != clip->Channels() || decoder->Frequency() != clip->Frequency())) {
        error = "its headers changed";
        decoder.reset();
    }
    if (!decoder) {
        Log::Error("Audio clip '" + clip->Path() + "': cannot stream (" + error + "); the sound is not played");
        return nullptr;
    }
    std::unique_ptr<ClipStream> stream(new ClipStream(std::move(clip), std::move(decoder)));
    const int decoded = stream->Decode(stream->FreeSpace(kStartFrames), loop);
    if (decoded < 0) return nullptr;
    stream->Commit(decoded);
    return stream;
}

bool ClipStream::Reach(std::int64_t index, int ahead) {
    std::int64_t distance = index - first_;
    if (distance < 0) distance += length_;  // the voice wrapped to the start of a loop
    const auto drop = static_cast<int>(std::min<std::int64_t>(distance, count_));
    head_ = (head_ + drop) & (kRingFrames - 1);
    count_ -= drop;
    first_ = (first_ + drop) % length_;
    return distance == drop && count_ > ahead;
}

void ClipStream::Restart(std::int64_t frame) {
    head_ = 0;
    count_ = 0;
    first_ = frame;
    seekTo_ = frame;
}

ClipStream::Space ClipStream::FreeSpace(int budget) const {
    return {(head_ + count_) & (kRingFrames - 1), std::min(kRingFrames - count_, budget)};
}

int ClipStream::Decode(Space space, bool loop) {
    if (failed_) return -1;
    if (seekTo_) {
        next_ = std::min(*seekTo_, length_);
        seekTo_.reset();
        // At the very end there is nothing to seek to; a loop goes back to the start below.
        if (next_ < length_ && !decoder_->Seek(next_)) return Fail();
    }
    int written = 0;
    while (written < space.frames) {
        if (next_ >= length_) {
            if (!loop) break;
            if (!decoder_->Seek(0)) return Fail();
            next_ = 0;
        }
        const int slot = (space.slot + written) & (kRingFrames - 1);
        const int wanted = static_cast<int>(
            std::min<std::int64_t>({space.frames - written, kRingFrames - slot, length_ - next_}));
        float* out = ring_.data() + static_cast<std::size_t>(slot) * channels_;
        int got = decoder_->Read(out, wanted);
        if (got < 0) return Fail();
        if (got == 0) {
            // Shorter than its headers promised: silence up to the promised end keeps every
            // later frame where the clip's length says it is.
            std::fill(out, out + static_cast<std::size_t>(wanted) * channels_, 0.0f);
            got = wanted;
        }
        written += got;
        next_ += got;
    }
    return written;
}

int ClipStream::Fill(bool loop) {
    const int decoded = Decode(FreeSpace(kRingFrames), loop);
    if (decoded > 0) Commit(decoded);
    return decoded;
}

int ClipStream::Fail() {
    failed_ = true;
    const float at = static_cast<float>(next_) / static_cast<float>(clip_->Frequency());
    Log::Error("Audio clip '" + clip_->Path() + "': the stream is damaged near " + std::to_string(at) +
               " s; this sound stops");
    return -1;
}

}  // namespace engine::detail
