#pragma once

#include <QByteArray>
#include <initializer_list>

// Small Standard MIDI Files, byte by byte, for the tests.
namespace MidiBytes {

inline QByteArray BigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
    return out;
}

inline QByteArray VariableLength(quint32 value)
{
    QByteArray out(1, char(value & 0x7F));
    while ((value >>= 7) != 0)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

inline QByteArray Header(int format, int tracks, int division)
{
    return "MThd" + BigEndian(6, 4) + BigEndian(format, 2) + BigEndian(tracks, 2) + BigEndian(division, 2);
}

// One event after its delta time in ticks.
inline QByteArray At(quint32 delta, const QByteArray& event) { return VariableLength(delta) + event; }

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (const int byte : bytes)
        out += char(byte);
    return out;
}

inline QByteArray NoteOn(int key) { return Bytes({0x90, key, 100}); }
inline QByteArray NoteOff(int key) { return Bytes({0x80, key, 0}); }
inline QByteArray Tempo(quint32 microsPerQuarter) { return Bytes({0xFF, 0x51, 3}) + BigEndian(microsPerQuarter, 3); }
inline QByteArray EndOfTrack() { return Bytes({0xFF, 0x2F, 0}); }

inline QByteArray Track(const QByteArray& events)
{
    return "MTrk" + BigEndian(static_cast<quint32>(events.size()), 4) + events;
}

// A format-0 piece: one note held for the given ticks, at 120 beats a minute.
inline QByteArray SingleNote(quint32 ticks, int division = 480)
{
    return Header(0, 1, division)
        + Track(At(0, Bytes({0xC0, 0})) + At(0, NoteOn(60)) + At(ticks, NoteOff(60)) + At(0, EndOfTrack()));
}

// The hostile piece: on each of the first `channels` channels it selects
// every program of the first `banks` banks, 128 x 128 instruments in all,
// then sounds every key at every velocity, one after the other (180 KB a
// channel).
inline QByteArray EveryInstrumentEveryNote(int channels, int banks = 128)
{
    QByteArray events;
    for (int channel = 0; channel < channels; ++channel) {
        for (int bank = 0; bank < banks; ++bank) {
            events += At(0, Bytes({0xB0 | channel, 0, bank}));
            for (int program = 0; program < 128; ++program)
                events += At(0, Bytes({0xC0 | channel, program}));
        }
        for (int key = 0; key < 128; ++key) {
            for (int velocity = 1; velocity < 128; ++velocity)
                events += At(0, Bytes({0x90 | channel, key, velocity})) + At(1, Bytes({0x80 | channel, key, 0}));
        }
    }
    return Header(0, 1, 480) + Track(events + At(0, EndOfTrack()));
}

} // namespace MidiBytes
