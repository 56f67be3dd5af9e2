/*
 * Builds the bytes of a SoundFont 2 file from plain structs that tests fill in. TestFont::Bytes
 * turns samples, presets and instruments into the flat tables of the format, then wraps them in
 * nested RIFF chunks. The tables refer to each other by record index, taken from the size of a
 * table at the moment a record is added, so the order of the appends matters. GeneralFont supplies
 * a ready example with key splits, velocity layers, stereo samples and two banks.
 */
#pragma once

// Small SoundFont 2 files built in memory, for the tests of the excerpt and
// of the music, and for the fuzz targets' seeds.
#include <QByteArray>
#include <QtEndian>
#include <string>
#include <vector>

namespace SoundFontFixture {

// Generator numbers fixed by the SoundFont 2 format; a wrong one would give a zone a different
// setting.
constexpr quint16 kKeyRange = 43;
constexpr quint16 kVelocityRange = 44;
constexpr quint16 kInstrument = 41;
constexpr quint16 kSample = 53;
constexpr quint16 kPan = 17;

inline QByteArray U16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return {bytes, 2};
}

inline QByteArray U32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return {bytes, 4};
}

// Name fields are exactly 20 bytes: shorter names are filled with zeros and longer ones cut, which
// keeps the fixed record sizes.
inline QByteArray Name(const std::string& name)
{
    return QByteArray::fromStdString(name).leftJustified(20, '\0', true);
}

// The size counts the data alone, not the 8 bytes of id and size. No padding byte is added, so the
// data must have an even length.
inline QByteArray Chunk(const char* id, const QByteArray& data) { return QByteArray(id, 4) + U32(data.size()) + data; }

// The 4 bytes of the list type belong to the counted size.
inline QByteArray List(const char* type, const QByteArray& chunks)
{
    return "LIST" + U32(4 + chunks.size()) + QByteArray(type, 4) + chunks;
}

// A zone: its ranges (none given: every key, every velocity), and what it
// plays (-1: a global zone), with a setting of its own to follow.
struct Zone {
    // A negative low bound leaves the whole range out of the file, and the high bound is then
    // ignored.
    int keyLow = -1;
    int keyHigh = -1;
    int velocityLow = -1;
    int velocityHigh = -1;
    // Index into the font's instruments for a preset zone, and into its samples for an instrument
    // zone.
    int target = -1;
    int pan = 0;
};

struct Preset {
    std::string name;
    int bank;
    int program;
    std::vector<Zone> zones;
};

struct Instrument {
    std::string name;
    std::vector<Zone> zones;
};

struct Sample {
    std::string name;
    std::vector<qint16> points;
    // Loop points count from the sample's own first point; Bytes adds the sample's position in the
    // shared data.
    int loopStart = 0;
    int loopEnd = 0;
    // 1 is mono, 2 right and 4 left; for a stereo half, link is the index of the other half.
    quint16 type = 1;
    quint16 link = 0;
};

// A SoundFont 2 file, small enough to read in a test.
struct TestFont {
    std::vector<Preset> presets;
    std::vector<Instrument> instruments;
    std::vector<Sample> samples;
    quint16 version = 2;

    QByteArray Bytes() const
    {
        QByteArray points;
        QByteArray sampleHeaders;
        for (const Sample& sample : samples) {
            // Two bytes a point, so half the byte count is the index of the next point.
            const auto start = static_cast<quint32>(points.size() / 2);
            for (const qint16 point : sample.points)
                points += U16(static_cast<quint16>(point));
            // The format asks for at least 46 zero points after each sample. A first sample of 100
            // points has start 0 and end 100, and the second starts at 146.
            points += QByteArray(46 * 2, '\0');
            const auto end = static_cast<quint32>(start + sample.points.size());
            sampleHeaders += Name(sample.name) + U32(start) + U32(end) + U32(start + sample.loopStart)
                + U32(start + sample.loopEnd) + U32(22050) + QByteArray(1, char(60)) + QByteArray(1, '\0')
                + U16(sample.link) + U16(sample.type);
        }
        // Each table closes with a terminal record of full size, here 20 + 26 = 46 bytes.
        sampleHeaders += Name("EOS") + QByteArray(26, '\0');

        QByteArray presetHeaders, presetBags, presetGenerators;
        for (const Preset& preset : presets) {
            // The bag index has to be taken before AddZones appends this preset's bags, since it
            // names the first of them.
            presetHeaders += Name(preset.name) + U16(preset.program) + U16(preset.bank) + U16(presetBags.size() / 4)
                + QByteArray(12, '\0');
            AddZones(preset.zones, kInstrument, presetBags, presetGenerators);
        }
        presetHeaders += Name("EOP") + U32(0) + U16(presetBags.size() / 4) + QByteArray(12, '\0');
        // A zone's generators end where the next bag's begin, so this last bag closes the last
        // zone.
        presetBags += U16(presetGenerators.size() / 4) + U16(0);

        QByteArray instrumentHeaders, instrumentBags, instrumentGenerators;
        for (const Instrument& instrument : instruments) {
            instrumentHeaders += Name(instrument.name) + U16(instrumentBags.size() / 4);
            AddZones(instrument.zones, kSample, instrumentBags, instrumentGenerators);
        }
        instrumentHeaders += Name("EOI") + U16(instrumentBags.size() / 4);
        instrumentBags += U16(instrumentGenerators.size() / 4) + U16(0);

        const QByteArray info = List("INFO",
            Chunk("ifil", U16(version) + U16(1)) + Chunk("isng", QByteArray("EMU8000\0", 8)) + Chunk("INAM", "Test"));
        const QByteArray samplesList = List("sdta", Chunk("smpl", points));
        const QByteArray structure = List("pdta",
            Chunk("phdr", presetHeaders) + Chunk("pbag", presetBags) + Chunk("pmod", QByteArray(10, '\0'))
                + Chunk("pgen", presetGenerators + U32(0)) + Chunk("inst", instrumentHeaders)
                + Chunk("ibag", instrumentBags) + Chunk("imod", QByteArray(10, '\0'))
                + Chunk("igen", instrumentGenerators + U32(0)) + Chunk("shdr", sampleHeaders));
        const QByteArray body = "sfbk" + info + samplesList + structure;
        return "RIFF" + U32(body.size()) + body;
    }

    // Every generator is 4 bytes, a number and its value. The format wants the key range first,
    // the velocity range next and the target last, so the order of these steps must stay.
    static void AddZones(const std::vector<Zone>& zones, quint16 targetKind, QByteArray& bags, QByteArray& generators)
    {
        for (const Zone& zone : zones) {
            bags += U16(generators.size() / 4) + U16(0);
            if (zone.keyLow >= 0)
                generators += U16(kKeyRange) + QByteArray(1, char(zone.keyLow)) + QByteArray(1, char(zone.keyHigh));
            if (zone.velocityLow >= 0)
                generators += U16(kVelocityRange) + QByteArray(1, char(zone.velocityLow))
                    + QByteArray(1, char(zone.velocityHigh));
            // Pan is in tenths of a percent; a negative one is stored in two's complement, so -500
            // is written as 65036.
            if (zone.pan != 0)
                generators += U16(kPan) + U16(static_cast<quint16>(zone.pan));
            if (zone.target >= 0)
                generators += U16(targetKind) + U16(static_cast<quint16>(zone.target));
        }
    }
};

// Each sample in GeneralFont starts its ramp at another value, so a point tells which sample it
// came from: 2005 is the sixth point of PianoSoft.
inline std::vector<qint16> Ramp(int length, int from)
{
    std::vector<qint16> points;
    for (int at = 0; at < length; ++at)
        points.push_back(static_cast<qint16>(from + at));
    return points;
}

// A piano split at middle C with two loudness layers above it, an organ,
// a drum kit with a stereo kick, and a piano in another bank.
inline TestFont GeneralFont()
{
    TestFont font;
    font.samples = {{"PianoLow", Ramp(100, 1000), 10, 90}, {"PianoSoft", Ramp(120, 2000), 20, 110},
        {"PianoLoud", Ramp(140, 3000), 30, 130}, {"Organ", Ramp(80, 4000), 5, 75},
        {"KickLeft", Ramp(60, 5000), 0, 0, 4, 5}, {"KickRight", Ramp(60, 6000), 0, 0, 2, 4}, {"Snare", Ramp(50, 7000)}};
    // The first Piano zone has no target and so sets pan 100 for the whole instrument. Key 60 at
    // velocity 63 then plays sample 1, and at velocity 64 sample 2.
    font.instruments = {
        {"Piano", {{-1, -1, -1, -1, -1, 100}, {0, 59, -1, -1, 0}, {60, 127, 0, 63, 1}, {60, 127, 64, 127, 2}}},
        {"Organ", {{-1, -1, -1, -1, 3}}},
        {"Kit", {{36, 36, -1, -1, 4, -500}, {36, 36, -1, -1, 5, 500}, {38, 38, -1, -1, 6}}},
    };
    // The number after the name is the bank, then comes the program: the drum kit is in bank 128,
    // and Bright Piano reuses instrument 0 from bank 8.
    font.presets = {{"Grand Piano", 0, 0, {{-1, -1, -1, -1, 0}}}, {"Organ", 0, 19, {{-1, -1, -1, -1, 1}}},
        {"Standard", 128, 0, {{-1, -1, -1, -1, 2}}}, {"Bright Piano", 8, 0, {{-1, -1, -1, -1, 0}}}};
    return font;
}

} // namespace SoundFontFixture
