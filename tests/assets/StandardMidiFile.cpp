#include "StandardMidiFile.h"

#include <algorithm>

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    int Byte()
    {
        if (AtEnd())
            throw std::runtime_error("the file ends in the middle of an event");
        return std::uint8_t(m_bytes[m_at++]);
    }
    long BigEndian(int size)
    {
        long value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | Byte();
        return value;
    }
    long VariableLength()
    {
        long value = 0;
        for (int i = 0; i < 4; ++i) {
            int byte = Byte();
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return value;
        }
        throw std::runtime_error("a variable-length number runs over four bytes");
    }
    QByteArray Take(long size)
    {
        if (size < 0 || m_at + size > m_bytes.size())
            throw std::runtime_error("a chunk runs past the end of the file");
        QByteArray part = m_bytes.mid(m_at, size);
        m_at += size;
        return part;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

} // namespace

StandardMidiFile::StandardMidiFile(const QByteArray& bytes)
{
    Reader reader(bytes);
    if (reader.Take(4) != "MThd" || reader.BigEndian(4) != 6)
        throw std::runtime_error("no MThd header of six bytes");
    m_format = int(reader.BigEndian(2));
    const long trackCount = reader.BigEndian(2);
    m_division = int(reader.BigEndian(2));
    if (m_division <= 0 || m_division >= 0x8000)
        throw std::runtime_error("the division is not in ticks per quarter note");
    for (long i = 0; i < trackCount; ++i) {
        if (reader.Take(4) != "MTrk")
            throw std::runtime_error("track " + std::to_string(i) + " has no MTrk chunk");
        ReadTrack(reader.Take(reader.BigEndian(4)));
    }
    if (!reader.AtEnd())
        throw std::runtime_error("bytes after the last track");
    std::stable_sort(
        m_tempos.begin(), m_tempos.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
}

void StandardMidiFile::ReadTrack(const QByteArray& body)
{
    Reader reader(body);
    Track track;
    std::map<std::pair<int, int>, int> sounding; // (channel, key) -> open notes
    long tick = 0;
    int status = 0;
    while (!reader.AtEnd()) {
        if (track.endsWithEndOfTrack)
            throw std::runtime_error("events after the end of track");
        tick += reader.VariableLength();
        int first = reader.Byte();
        if (first & 0x80)
            status = first;
        else if (status == 0)
            throw std::runtime_error("running status without a status");
        if (status == 0xFF) {
            const int type = reader.Byte();
            const QByteArray data = reader.Take(reader.VariableLength());
            if (type == 0x03)
                track.name = data.toStdString();
            else if (type == 0x51 && data.size() == 3)
                m_tempos.push_back(
                    {tick, (long(std::uint8_t(data[0])) << 16) | (std::uint8_t(data[1]) << 8) | std::uint8_t(data[2])});
            else if (type == 0x2F)
                track.endsWithEndOfTrack = true;
            status = 0;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            reader.Take(reader.VariableLength());
            status = 0;
            continue;
        }
        const int kind = status & 0xF0;
        const int channel = (status & 0x0F) + 1;
        const int data1 = (first & 0x80) ? reader.Byte() : first;
        const int data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : reader.Byte();
        if (kind == 0x90 && data2 > 0) {
            ++sounding[{channel, data1}];
            ++m_notesByChannel[channel];
        } else if (kind == 0x80 || kind == 0x90) {
            int& open = sounding[{channel, data1}];
            if (open > 0)
                --open;
            else
                ++m_unmatched;
        } else if (kind == 0xC0) {
            m_programs[channel].insert(data1 + 1);
        }
    }
    for (const auto& [note, open] : sounding)
        m_unmatched += open;
    track.endTick = tick;
    m_tracks.push_back(track);
}

long StandardMidiFile::LastTick() const
{
    long last = 0;
    for (const Track& track : m_tracks)
        last = std::max(last, track.endTick);
    return last;
}

double StandardMidiFile::Seconds() const
{
    double seconds = 0;
    long tick = 0;
    long tempo = 500000;
    const long end = LastTick();
    for (const TempoChange& change : m_tempos) {
        if (change.tick >= end)
            break;
        seconds += double(change.tick - tick) / m_division * tempo / 1e6;
        tick = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    return seconds + double(end - tick) / m_division * tempo / 1e6;
}
