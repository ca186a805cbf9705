// Ogg Vorbis through vorbisfile, reading from memory with our own callbacks.
#include "OggStream.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {

// Decodes Vorbis audio from a byte span by giving vorbisfile three static callbacks that treat the
// span as a file, with at_ as their shared cursor. Open passes the stream's own address as the
// callback handle, so the object is on the heap before the headers are read. Read and Seek then
// work through file_, which moves at_ by way of the callbacks.
std::unique_ptr<OggStream> OggStream::Open(std::span<const unsigned char> bytes, std::string& error) {
    std::unique_ptr<OggStream> stream(new OggStream);
    stream->bytes_ = bytes;
    // The close callback is null because the bytes are borrowed and there is nothing to close.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    // A failed open clears itself.
    if (ov_open_callbacks(stream.get(), &stream->file_, nullptr, 0, callbacks) != 0) {
        error = "broken OGG Vorbis data";
        return nullptr;
    }
    // Set only after a successful open, so the destructor does not clear file_ a second time after
    // a failed one.
    stream->opened_ = true;
    const vorbis_info* info = ov_info(&stream->file_, -1);
    stream->sourceChannels_ = info->channels;
    stream->channels_ = info->channels == 2 ? 2 : 1;
    stream->frequency_ = static_cast<int>(info->rate);
    // vorbisfile answers with a negative code when it has no total; the clamp turns that into 0.
    stream->frames_ = std::max<std::int64_t>(ov_pcm_total(&stream->file_, -1), 0);
    return stream;
}

OggStream::~OggStream() {
    if (opened_) ov_clear(&file_);
}

int OggStream::Read(float* out, int frames) {
    float** planes = nullptr;
    int section = 0;
    const long got = ov_read_float(&file_, &planes, frames, &section);
    if (got <= 0) return got == 0 ? 0 : -1;
    for (long f = 0; f < got; ++f) {
        if (channels_ == 2) {
            *out++ = planes[0][f];
            *out++ = planes[1][f];
            continue;
        }
        // Averaging keeps the fold within the range of its inputs: 0.6 and 0.2 and 0.1 give 0.3. A
        // mono source is divided by 1 and passes unchanged.
        float sum = 0;
        for (int c = 0; c < sourceChannels_; ++c) sum += planes[c][f];
        *out++ = sum / static_cast<float>(sourceChannels_);
    }
    return static_cast<int>(got);
}

bool OggStream::Seek(std::int64_t frame) { return ov_pcm_seek(&file_, frame) == 0; }

std::size_t OggStream::ReadBytes(void* out, std::size_t size, std::size_t count, void* self) {
    auto& stream = *static_cast<OggStream*>(self);
    // at_ stays within the span, so the subtraction cannot wrap. Near the end the copy is short,
    // and at the end it is 0 bytes.
    const std::size_t n = std::min(size * count, stream.bytes_.size() - stream.at_);
    std::memcpy(out, stream.bytes_.data() + stream.at_, n);
    stream.at_ += n;
    return size == 0 ? 0 : n / size;
}

int OggStream::SeekBytes(void* self, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<OggStream*>(self);
    const auto size = static_cast<ogg_int64_t>(stream.bytes_.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at_) : size;
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, since vorbisfile seeks there to learn the length.
    if (target < 0 || target > size) return -1;
    stream.at_ = static_cast<std::size_t>(target);
    return 0;
}

long OggStream::TellBytes(void* self) { return static_cast<long>(static_cast<OggStream*>(self)->at_); }

}  // namespace engine::detail
