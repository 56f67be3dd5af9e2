#include "MidiFile.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

namespace Platform {
namespace {

constexpr int kHeaderChunkSize = 14; // "MThd", length, format, tracks, division
constexpr int kChunkHeaderSize = 8;
constexpr quint32 kDefaultMicrosPerQuarter = 500000; // 120 beats a minute
constexpr quint8 kMetaEvent = 0xFF;
constexpr quint8 kMetaTempo = 0x51;
constexpr quint8 kMetaEndOfTrack = 0x2F;

// Raised inside the parser only; Read turns it into the file's problem.
struct Damage {
    QString reason;
};

struct TempoChange {
    qint64 tick = 0;
    quint32 microsPerQuarter = kDefaultMicrosPerQuarter;
};

// Where a channel first sounds a note and first changes its program, in
// ticks; -1 for never.
struct ChannelUse {
    qint64 firstNote = -1;
    qint64 firstProgram = -1;
};

// Every instrument once, in the order met. A file can select all 16 x 128 x
// 128 of them, so whether one was met is a bit, not a search.
class InstrumentList {
public:
    void Add(const MidiInstrument& instrument)
    {
        const int index = (instrument.channel * 128 + instrument.bank) * 128 + instrument.program;
        const auto bit = static_cast<size_t>(index);
        if (m_met.test(bit))
            return;
        m_met.set(bit);
        m_order.push_back(instrument);
    }
    const std::vector<MidiInstrument>& InOrder() const { return m_order; }

private:
    std::bitset<16 * 128 * 128> m_met;
    std::vector<MidiInstrument> m_order;
};

// Every note once, by channel, key and velocity, one bit each.
using NoteBits = std::bitset<16 * 128 * 128>;
size_t NoteBit(int channel, int key, int velocity)
{
    const int index = (channel * 128 + key) * 128 + velocity;
    return static_cast<size_t>(index);
}

// What the tracks give the song. The instruments and notes of each track go
// straight into the song's: a file may hold thousands of tracks.
struct SongParts {
    InstrumentList instruments;
    NoteBits notes;
};

struct TrackTiming {
    qint64 lastTick = 0;
    std::vector<TempoChange> tempos;
    std::array<ChannelUse, 16> channels;
};

qint64 Earlier(qint64 a, qint64 b) { return a < 0 ? b : (b < 0 ? a : std::min(a, b)); }

// What the synthesizer will need for a channel message: the instruments are
// loaded before the piece plays, not while it plays.
void NoteChannelMessage(
    quint8 status, const quint8* data, qint64 tick, std::array<int, 16>& banks, TrackTiming& track, SongParts& song)
{
    const int channel = status & 0x0F;
    ChannelUse& use = track.channels[static_cast<size_t>(channel)];
    switch (status & 0xF0) {
    case 0x90:
        if (data[1] > 0) { // velocity 0 is a note off
            use.firstNote = Earlier(use.firstNote, tick);
            song.notes.set(NoteBit(channel, data[0], data[1]));
        }
        break;
    case 0xB0:
        if (data[0] == 0) // bank select
            banks[static_cast<size_t>(channel)] = data[1];
        break;
    case 0xC0:
        use.firstProgram = Earlier(use.firstProgram, tick);
        song.instruments.Add({channel, banks[static_cast<size_t>(channel)], data[0]});
        break;
    default:
        break;
    }
}

class ByteReader {
public:
    ByteReader(const uchar* data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool AtEnd() const { return m_offset >= m_size; }
    qsizetype Remaining() const { return m_size - m_offset; }

    quint8 Byte()
    {
        if (AtEnd())
            throw Damage {QStringLiteral("an event is cut off at the end of the track")};
        return m_data[m_offset++];
    }

    quint32 BigEndian(int bytes)
    {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | Byte();
        return value;
    }

    // MIDI's variable-length quantity: seven bits a byte, at most four bytes.
    quint32 VariableLength()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint8 byte = Byte();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return value;
        }
        throw Damage {QStringLiteral("a length or time value is longer than four bytes")};
    }

    void Skip(quint32 count)
    {
        if (count > static_cast<quint64>(Remaining()))
            throw Damage {QStringLiteral("an event is longer than the rest of the track")};
        m_offset += count;
    }

    QByteArray Tag()
    {
        Skip(4);
        return QByteArray(reinterpret_cast<const char*>(m_data + m_offset - 4), 4);
    }

    ByteReader Sub(qsizetype size) const { return ByteReader(m_data + m_offset, size); }

private:
    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_offset = 0;
};

int DataBytesOf(quint8 status)
{
    const quint8 kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2; // program change and channel pressure carry one
}

// Reads a meta event after its 0xFF; returns false at the end of the track.
bool ReadMetaEvent(ByteReader& reader, qint64 tick, TrackTiming& timing)
{
    const quint8 type = reader.Byte();
    const quint32 length = reader.VariableLength();
    if (type == kMetaTempo && length == 3) {
        const quint32 micros = reader.BigEndian(3);
        if (micros > 0)
            timing.tempos.push_back({tick, micros});
        return true;
    }
    reader.Skip(length);
    return type != kMetaEndOfTrack;
}

TrackTiming ReadTrackEvents(ByteReader reader, SongParts& song)
{
    TrackTiming timing;
    qint64 tick = 0;
    quint8 runningStatus = 0;
    std::array<int, 16> banks {};
    while (!reader.AtEnd()) {
        tick += reader.VariableLength();
        timing.lastTick = tick;
        quint8 status = reader.Byte();
        if (status == kMetaEvent) {
            if (!ReadMetaEvent(reader, tick, timing))
                break;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            reader.Skip(reader.VariableLength());
            continue;
        }
        if (status > 0xF0)
            throw Damage {QStringLiteral("it holds a system message that a file may not hold")};
        quint8 data[2] = {0, 0};
        int have = 0;
        if (status < 0x80) {
            // A data byte: the previous status byte applies again.
            if (runningStatus == 0)
                throw Damage {QStringLiteral("an event has no status byte")};
            data[have++] = status;
        } else {
            runningStatus = status;
        }
        while (have < DataBytesOf(runningStatus)) {
            data[have] = reader.Byte();
            if (data[have++] >= 0x80)
                throw Damage {QStringLiteral("an event is cut short by a status byte")};
        }
        NoteChannelMessage(runningStatus, data, tick, banks, timing, song);
    }
    return timing;
}

// Ticks to seconds through the tempo map over ticks per quarter note.
class TimeBase {
public:
    explicit TimeBase(quint16 division)
        : m_ticksPerQuarter(division)
    {
        // Time in SMPTE frames: the synthesizer "plays" such a file as
        // silence, and a caller that keeps the music going would restart it
        // without end. It is refused at open instead.
        if (division & 0x8000)
            throw Damage {QStringLiteral("the MIDI file counts its time in SMPTE frames, which the sequencer "
                                         "does not play")};
        if (division == 0)
            throw Damage {QStringLiteral("the MIDI header gives no time division")};
    }

    double Seconds(qint64 endTick, std::vector<TempoChange> tempos) const
    {
        std::stable_sort(
            tempos.begin(), tempos.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        double micros = 0;
        TempoChange current;
        for (const TempoChange& change : tempos) {
            if (change.tick >= endTick)
                break;
            micros += double(change.tick - current.tick) * current.microsPerQuarter / m_ticksPerQuarter;
            current = change;
        }
        micros += double(endTick - current.tick) * current.microsPerQuarter / m_ticksPerQuarter;
        return micros / 1e6;
    }

private:
    int m_ticksPerQuarter = 0;
};

struct Header {
    int format = 0;
    int declaredTracks = 0;
    quint16 division = 0;
};

Header ReadHeader(ByteReader& reader, const QByteArray& bytes)
{
    const QString notMidi = QStringLiteral("the file is not a Standard MIDI File (it does not begin with \"MThd\")");
    if (bytes.isEmpty())
        throw Damage {QStringLiteral("the file is empty")};
    if (!bytes.startsWith("MThd"))
        throw Damage {notMidi};
    if (bytes.size() < kHeaderChunkSize)
        throw Damage {QStringLiteral("the file is too short to hold a MIDI header")};
    reader.Skip(4);
    const quint32 length = reader.BigEndian(4);
    if (length < 6 || length > static_cast<quint64>(reader.Remaining()))
        throw Damage {QStringLiteral("the MIDI header is damaged (its length is %1)").arg(length)};
    Header header;
    header.format = static_cast<int>(reader.BigEndian(2));
    header.declaredTracks = static_cast<int>(reader.BigEndian(2));
    header.division = static_cast<quint16>(reader.BigEndian(2));
    reader.Skip(length - 6);
    if (header.format > 2)
        throw Damage {QStringLiteral("the MIDI file has the unknown format %1").arg(header.format)};
    if (header.declaredTracks == 0)
        throw Damage {QStringLiteral("the MIDI file declares no tracks")};
    return header;
}

// Walks the declared tracks, skipping chunks of other kinds as the format
// asks, and gathers what the timing needs.
TrackTiming ReadTracks(ByteReader& reader, int declaredTracks, SongParts& parts)
{
    TrackTiming song;
    int tracksRead = 0;
    while (tracksRead < declaredTracks) {
        if (reader.Remaining() < kChunkHeaderSize)
            throw Damage {QStringLiteral("the MIDI file declares %1 tracks but holds only %2")
                              .arg(declaredTracks)
                              .arg(tracksRead)};
        const QByteArray kind = reader.Tag();
        const quint32 length = reader.BigEndian(4);
        if (length > static_cast<quint64>(reader.Remaining()))
            throw Damage {QStringLiteral("track %1 runs past the end of the file (it declares %2 bytes, %3 remain)")
                              .arg(tracksRead + 1)
                              .arg(length)
                              .arg(reader.Remaining())};
        if (kind == "MTrk") {
            try {
                const TrackTiming track = ReadTrackEvents(reader.Sub(length), parts);
                song.lastTick = std::max(song.lastTick, track.lastTick);
                song.tempos.insert(song.tempos.end(), track.tempos.begin(), track.tempos.end());
                for (size_t channel = 0; channel < song.channels.size(); ++channel) {
                    song.channels[channel].firstNote
                        = Earlier(song.channels[channel].firstNote, track.channels[channel].firstNote);
                    song.channels[channel].firstProgram
                        = Earlier(song.channels[channel].firstProgram, track.channels[channel].firstProgram);
                }
            } catch (const Damage& damage) {
                throw Damage {QStringLiteral("track %1 is damaged: %2").arg(tracksRead + 1).arg(damage.reason)};
            }
            ++tracksRead;
        }
        reader.Skip(length);
    }
    return song;
}

} // namespace

MidiFile MidiFile::Read(const QByteArray& bytes)
{
    MidiFile file;
    ByteReader reader(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    try {
        const Header header = ReadHeader(reader, bytes);
        const TimeBase timeBase(header.division);
        const auto parts = std::make_unique<SongParts>(); // 64 KB of bits
        TrackTiming song = ReadTracks(reader, header.declaredTracks, *parts);
        file.m_format = header.format;
        file.m_trackCount = header.declaredTracks;
        file.m_durationSeconds = timeBase.Seconds(song.lastTick, std::move(song.tempos));
        for (size_t channel = 0; channel < song.channels.size(); ++channel) {
            const ChannelUse& use = song.channels[channel];
            if (use.firstNote >= 0 && (use.firstProgram < 0 || use.firstNote < use.firstProgram))
                file.m_instruments.push_back({static_cast<int>(channel), 0, 0});
        }
        InstrumentList instruments;
        for (const MidiInstrument& instrument : file.m_instruments)
            instruments.Add(instrument);
        for (const MidiInstrument& instrument : parts->instruments.InOrder())
            instruments.Add(instrument);
        file.m_instruments = instruments.InOrder();
        const NoteBits& notes = parts->notes;
        for (size_t bit = notes._Find_first(); bit < notes.size(); bit = notes._Find_next(bit))
            file.m_notes.push_back(
                {static_cast<int>(bit / (128 * 128)), static_cast<int>(bit / 128 % 128), static_cast<int>(bit % 128)});
    } catch (const Damage& damage) {
        file.m_problem = damage.reason;
    }
    return file;
}

} // namespace Platform
