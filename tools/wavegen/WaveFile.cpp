/*
 * Writes the header and then the samples in one forward pass; the sizes in the header come from
 * the sample count, so nothing is patched afterwards. Numbers go out low byte first, whatever the
 * machine's own byte order.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace WaveGen {

namespace {

void Put16(std::ofstream& out, std::uint16_t value)
{
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value)
{
    Put16(out, std::uint16_t(value & 0xFFFF));
    Put16(out, std::uint16_t(value >> 16));
}

std::int16_t Quantize(double sample, std::uint32_t& dither)
{
    auto next = [&dither] {
        dither = dither * 1664525u + 1013904223u;
        return (dither >> 8) / 16777216.0;
    };
    // The difference of two uniform values lies between -1 and 1 quantization step and falls most
    // often near 0.
    double value = sample * 32767.0 + (next() - next());
    // Clamping comes before the narrowing cast, since dither can push a full-scale sample past
    // 32767.
    return static_cast<std::int16_t>(std::clamp(std::lround(value), -32767L, 32767L));
}

} // namespace

void WriteWaveFile(const std::string& path, const std::vector<double>& samples, int sampleRate)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    const std::uint16_t channels = 1;
    const std::uint16_t bits = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    out.write("data", 4);
    Put32(out, dataBytes);
    std::uint32_t dither = 12345;
    for (double sample : samples)
        Put16(out, static_cast<std::uint16_t>(Quantize(sample, dither)));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace WaveGen
