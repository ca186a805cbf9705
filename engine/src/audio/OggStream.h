// Incremental Ogg Vorbis decoding from file bytes held in memory.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine::detail {

/// One decoder over the bytes of an OGG file (which must outlive it); mono or stereo output,
/// surround folded to mono. Not movable: vorbisfile keeps pointers into it.
class OggStream {
public:
    /// Opens the stream and reads its headers; null, with `error` set, when the bytes are broken.
    static std::unique_ptr<OggStream> Open(std::span<const unsigned char> bytes, std::string& error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    /// 1 or 2.
    int Channels() const { return channels_; }
    /// Frames per second.
    int Frequency() const { return frequency_; }
    /// Frames the headers promise; 0 when unknown.
    std::int64_t FrameCount() const { return frames_; }
    /// Decodes up to `frames` interleaved frames into `out`: the count, 0 at the end, -1 on damaged data.
    int Read(float* out, int frames);
    /// Moves to `frame`, sample-exactly; false when the data there is damaged.
    bool Seek(std::int64_t frame);

private:
    OggStream() = default;

    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
    OggVorbis_File file_{};
    bool opened_ = false;
    int sourceChannels_ = 0;
    int channels_ = 1;
    int frequency_ = 0;
    std::int64_t frames_ = 0;

    static std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* self);
    static int SeekBytes(void* self, ogg_int64_t offset, int whence);
    static long TellBytes(void* self);
};

}  // namespace engine::detail
