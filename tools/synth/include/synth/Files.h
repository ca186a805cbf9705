// Source files to sound files: the instruments file, single renders and whole folders.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "synth/Audio.h"
#include "synth/Instrument.h"

namespace synth {

/// Ogg Vorbis bytes of `audio` at `quality` (0..1); the same sound always gives the same bytes.
std::vector<unsigned char> EncodeOgg(const Audio& audio, float quality = 0.5f);
/// 16-bit PCM WAV bytes of `audio`.
std::vector<unsigned char> EncodeWav(const Audio& audio);

/// Reads the instruments file shared by every score. Throws SourceError.
Instruments LoadInstruments(const std::filesystem::path& file);
/// Renders a source file to `output`, Ogg Vorbis or WAV by its extension, writing through a
/// temporary file so a reader never sees half a file. Throws SourceError or std::runtime_error.
void RenderFile(const std::filesystem::path& source, const std::filesystem::path& output, const Instruments& shared);
/// Renders every .txt file of `sources` to `outputs`/<name>.ogg; a fault is written to `errors`
/// and the rest still render. Returns the count of files that failed.
int RenderFolder(const std::filesystem::path& sources, const std::filesystem::path& outputs,
                 const Instruments& shared, std::ostream& errors);

}  // namespace synth
