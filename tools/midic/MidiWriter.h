#pragma once

#include "Song.h"

#include <string>

namespace Midic {

// Writes a song as a Standard MIDI File of format 1: a conductor track with
// the title, time signature and tempo map, then one track per instrument.
// Throws std::runtime_error when the file cannot be written.
void WriteMidiFile(const std::string& path, const Song& song);

} // namespace Midic
