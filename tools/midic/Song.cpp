/*
 * Works out how long a song lasts, in ticks from its longest track and in seconds by walking the
 * tempo map.
 */
#include "Song.h"

#include <algorithm>

namespace Midic {

long Song::Length() const
{
    long length = 0;
    for (const Track& track : tracks)
        length = std::max(length, track.length);
    return length;
}

double Song::Seconds() const
{
    double seconds = 0;
    long tick = 0;
    double tempo = 120;
    const long end = Length();
    // Needs the changes in tick order; 960 ticks at 120 add one second.
    for (const TempoChange& change : tempos) {
        if (change.tick >= end)
            break;
        seconds += double(change.tick - tick) / kTicksPerQuarter * 60 / tempo;
        tick = change.tick;
        tempo = change.quartersPerMinute;
    }
    return seconds + double(end - tick) / kTicksPerQuarter * 60 / tempo;
}

} // namespace Midic
