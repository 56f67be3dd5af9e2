#pragma once

#include <string>
#include <vector>

namespace WaveGen {

// Writes mono samples (-1..1) as a RIFF WAVE file of 16-bit PCM, with a
// faint triangular dither so that quiet fades do not turn into steps.
// Throws std::runtime_error when the file cannot be written.
void WriteWaveFile(const std::string& path, const std::vector<double>& samples, int sampleRate);

} // namespace WaveGen
