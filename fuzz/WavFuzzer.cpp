// Fuzz target of the WAVE reader: any bytes as a sound. Besides crashes it
// stops at a length that is no time.
#include "platform/audio/AudioWav.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<double> seconds = Platform::WavSeconds(bytes);
    if (seconds && !(std::isfinite(*seconds) && *seconds >= 0))
        std::abort();
    return 0;
}
