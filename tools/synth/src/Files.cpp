// Encoding to Ogg Vorbis and WAV, and rendering source files and folders to sound files.
#include "synth/Files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "synth/Score.h"
#include "synth/Text.h"

namespace synth {
namespace {

// A fixed stream serial number keeps the bytes the same from one render to the next.
constexpr int kSerial = 0x5EED;
// Frames handed to the encoder at a time.
constexpr int kChunk = 4096;

void Append(std::vector<unsigned char>& out, const unsigned char* data, long size) {
    out.insert(out.end(), data, data + size);
}

// Writes the lowest byte first, as WAV expects: 44100 in 4 bytes becomes 44 AC 00 00 in hex.
void Put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file.string(), 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary file sits beside the output, so the rename stays within one file system and
// replaces the old file in one step. The process id in its name keeps two renders running at once
// from sharing it.
void WriteAtomically(const std::filesystem::path& output, const std::vector<unsigned char>& bytes) {
    std::filesystem::path temporary = output;
    temporary += ".part" + std::to_string(::getpid());
    {
        // The inner scope closes the stream, and so flushes it, before the rename. A throw here
        // leaves any earlier output as it was.
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(output.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, output);
}

}  // namespace

// Samples pass through four stages: the analysis buffer, blocks, packets, then Ogg pages whose
// header and body are appended to the result. The library's structures are set up in order of
// dependence, and the three header packets must go in before any audio.
std::vector<unsigned char> EncodeOgg(const Audio& audio, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only the info structure exists yet, so it is the only one to clear.
    if (vorbis_encode_init_vbr(&info, audio.channels, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "dartfall-synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<unsigned char> out;
    ogg_page page;
    // Forces out pages even when they are not full; used after the headers and at the very end.
    const auto flush = [&] {
        while (ogg_stream_flush(&stream, &page) != 0) {
            Append(out, page.header, page.header_len);
            Append(out, page.body, page.body_len);
        }
    };
    // Takes every block the encoder has ready and emits only the pages that have filled up.
    // Anything left waits in the stream for the next call or the final flush.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page.header, page.header_len);
                    Append(out, page.body, page.body_len);
                }
            }
        }
    };
    ogg_packet header, commentHeader, codeHeader;
    // Decoders expect these three packets in this order: identification, comments, codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    flush();  // the headers sit on pages of their own

    const auto channels = static_cast<std::size_t>(audio.channels);
    // 10000 frames go in as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < audio.Frames(); at += kChunk) {
        const std::size_t count = std::min<std::size_t>(kChunk, audio.Frames() - at);
        // The encoder wants one array per channel, so the interleaved samples are split here.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t f = 0; f < count; ++f)
            for (std::size_t c = 0; c < channels; ++c) buffer[c][f] = audio.samples[(at + f) * channels + c];
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    // The last page is seldom full, so draining alone could leave it behind in the stream.
    flush();
    // Cleared in the reverse order of setup; the info goes last because the encoder state refers
    // to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Builds the plain 44-byte header followed by the samples, two bytes each.
std::vector<unsigned char> EncodeWav(const Audio& audio) {
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    std::vector<unsigned char> out;
    const auto text = [&](const char* tag) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
    };
    text("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 is 36.
    Put(out, 36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    Put(out, 16, 4);
    // Format 1 is uncompressed PCM.
    Put(out, 1, 2);
    Put(out, channels, 2);
    Put(out, kRate, 4);
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo.
    Put(out, kRate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    text("data");
    Put(out, dataBytes, 4);
    // Clamped first, as a louder sample would not fit 16 bits. The signed step keeps the two's
    // complement pattern: -1.0 becomes -32767, stored as 01 80 in hex.
    for (float s : audio.samples)
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(32767.0f * std::clamp(s, -1.0f, 1.0f)))), 2);
    return out;
}

// Parses the file as an ordinary score without shared instruments, then refuses it if it holds
// tracks or notes.
Instruments LoadInstruments(const std::filesystem::path& file) {
    Score score = ParseScore(ReadFile(file), file.string());
    if (!score.tracks.empty() || !score.events.empty())
        throw SourceError(file.string(), 0, "an instruments file holds instrument blocks only");
    // A member of a local is not moved on return by itself, so without std::move the map would be
    // copied.
    return std::move(score.instruments);
}

// The notes and the extension are checked before anything is written, so a refused source leaves
// an existing output alone.
void RenderFile(const std::filesystem::path& source, const std::filesystem::path& output, const Instruments& shared) {
    const Score score = ParseScore(ReadFile(source), source.string(), shared);
    if (score.events.empty()) throw SourceError(source.string(), 0, "has no notes to play");
    const Audio audio = RenderScore(score);
    const bool wav = output.extension() == ".wav";
    if (!wav && output.extension() != ".ogg")
        throw std::runtime_error(output.string() + ": the output must end in .ogg or .wav");
    WriteAtomically(output, wav ? EncodeWav(audio) : EncodeOgg(audio));
}

int RenderFolder(const std::filesystem::path& sources, const std::filesystem::path& outputs,
                 const Instruments& shared, std::ostream& errors) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sources))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the renders and their error messages come in
    // the same order each time.
    std::sort(files.begin(), files.end());
    std::filesystem::create_directories(outputs);
    int failed = 0;
    for (const auto& file : files) {
        // The try wraps a single file so the loop can go on after a fault. Failing to list the
        // sources or create the output folder happens outside it and reaches the caller.
        try {
            RenderFile(file, outputs / (file.stem().string() + ".ogg"), shared);
        } catch (const std::exception& e) {
            errors << e.what() << "\n";
            ++failed;
        }
    }
    return failed;
}

}  // namespace synth
