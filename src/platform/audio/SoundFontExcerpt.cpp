#include "SoundFontExcerpt.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace Platform {
namespace {

constexpr int kPresetHeaderSize = 38;
constexpr int kPresetBagAt = 24;
constexpr int kPresetProgramAt = 20;
constexpr int kPresetBankAt = 22;
constexpr int kInstrumentHeaderSize = 22;
constexpr int kInstrumentBagAt = 20;
constexpr int kSampleHeaderSize = 46;
constexpr int kSampleStartAt = 20;
constexpr int kSampleLinkAt = 42;
constexpr int kSampleTypeAt = 44;
constexpr int kBagSize = 4;
constexpr int kModulatorSize = 10;
constexpr int kGeneratorSize = 4;

constexpr quint16 kInstrumentGenerator = 41;
constexpr quint16 kKeyRangeGenerator = 43;
constexpr quint16 kVelocityRangeGenerator = 44;
constexpr quint16 kSampleGenerator = 53;

constexpr quint16 kMonoSample = 1;
constexpr quint16 kStereoSampleTypes = 2 | 4 | 8; // right, left, linked
constexpr quint16 kCompressedSample = 0x10;       // SF3's Ogg Vorbis
constexpr int kDrumBank = 128;
constexpr qint64 kPointBytes = 2;
// The format asks for 46 silent points after every sample, which
// interpolation reads past its end.
constexpr qint64 kPaddingPoints = 46;

// Raised inside the reader only; Make turns it into the problem.
struct Damage {
    QString reason;
};

quint16 U16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 U32(const char* at) { return qFromLittleEndian<quint32>(at); }
void SetU16(char* at, quint16 value) { qToLittleEndian(value, at); }
void SetU32(char* at, quint32 value) { qToLittleEndian(value, at); }

void AppendU16(QByteArray& bytes, quint16 value)
{
    char at[2];
    SetU16(at, value);
    bytes.append(at, 2);
}

void AppendU32(QByteArray& bytes, quint32 value)
{
    char at[4];
    SetU32(at, value);
    bytes.append(at, 4);
}

// One of the structure's tables of fixed-size records; its last record only
// ends the table.
class Table {
public:
    Table() = default;
    Table(QByteArray bytes, int recordSize, const char* name)
        : m_bytes(std::move(bytes))
        , m_recordSize(recordSize)
    {
        // A table without the record that ends it is taken as ending at once.
        if (m_bytes.isEmpty())
            m_bytes = QByteArray(recordSize, '\0');
        if (m_bytes.size() % recordSize != 0)
            throw Damage {QStringLiteral("its table %1 is damaged").arg(QLatin1String(name))};
    }

    // Without the record that ends the table.
    int Count() const { return static_cast<int>(m_bytes.size() / m_recordSize) - 1; }
    const char* Record(int index) const { return m_bytes.constData() + static_cast<qsizetype>(index) * m_recordSize; }
    QByteArray Copy(int index) const { return {Record(index), m_recordSize}; }

private:
    QByteArray m_bytes;
    int m_recordSize = 1;
};

struct Font {
    QByteArray version;
    qint64 samplesOffset = -1;
    qint64 samplePoints = 0;
    std::map<QByteArray, QByteArray> structure;
    Table presets, presetBags, presetModulators, presetGenerators;
    Table instruments, instrumentBags, instrumentModulators, instrumentGenerators;
    Table samples;
};

QByteArray ReadExactly(QIODevice& device, qint64 offset, qint64 size)
{
    if (!device.seek(offset))
        throw Damage {QStringLiteral("it cannot be read")};
    QByteArray bytes = device.read(size);
    if (bytes.size() != size)
        throw Damage {QStringLiteral("it ends too soon")};
    return bytes;
}

// The structure's tables by name, with the size of their records.
constexpr std::pair<const char*, int> kTables[] = {{"phdr", kPresetHeaderSize}, {"pbag", kBagSize},
    {"pmod", kModulatorSize}, {"pgen", kGeneratorSize}, {"inst", kInstrumentHeaderSize}, {"ibag", kBagSize},
    {"imod", kModulatorSize}, {"igen", kGeneratorSize}, {"shdr", kSampleHeaderSize}};
// Records are found by 16-bit indices, so a table holds at most this many,
// the one that ends it included: a larger table is damage, refused before a
// byte of it is read.
constexpr qint64 kMaxRecords = 65536;
// A font's lists hold a handful of chunks each; a crafted file of countless
// tiny chunks would keep the reader seeking for minutes.
constexpr int kMaxChunks = 256;

int RecordSizeOf(const QByteArray& id)
{
    for (const auto& [name, size] : kTables) {
        if (id == name)
            return size;
    }
    return 0;
}

void ReadList(QIODevice& device, const QByteArray& type, qint64 begin, qint64 end, Font& font)
{
    int chunks = 0;
    for (qint64 at = begin; at + 8 <= end;) {
        if (++chunks > kMaxChunks)
            throw Damage {QStringLiteral("its list %1 holds too many chunks").arg(QString::fromLatin1(type))};
        const QByteArray header = ReadExactly(device, at, 8);
        const QByteArray id = header.left(4);
        const qint64 size = U32(header.constData() + 4);
        if (at + 8 + size > end)
            throw Damage {QStringLiteral("its chunk %1 runs past its end").arg(QString::fromLatin1(id))};
        if (type == "INFO" && id == "ifil" && size >= 4) {
            font.version = ReadExactly(device, at + 8, 4);
        } else if (type == "sdta" && id == "smpl") {
            font.samplesOffset = at + 8;
            font.samplePoints = size / kPointBytes;
        } else if (type == "pdta") {
            const int recordSize = RecordSizeOf(id);
            if (recordSize > 0 && size > recordSize * kMaxRecords)
                throw Damage {QStringLiteral("its table %1 holds more records than 16-bit indices reach")
                                  .arg(QString::fromLatin1(id))};
            if (recordSize > 0) // a chunk of no table is none of ours
                font.structure[id] = ReadExactly(device, at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
}

Table TableOf(Font& font, const char* name, int recordSize)
{
    return {font.structure[QByteArray(name)], recordSize, name};
}

Font ReadFont(QIODevice& device)
{
    const QByteArray riff = ReadExactly(device, 0, 12);
    if (!riff.startsWith("RIFF") || riff.mid(8, 4) != "sfbk")
        throw Damage {QStringLiteral("it is no SoundFont file")};
    const qint64 end = std::min<qint64>(8 + U32(riff.constData() + 4), device.size());
    Font font;
    int chunks = 0;
    for (qint64 at = 12; at + 12 <= end;) {
        if (++chunks > kMaxChunks)
            throw Damage {QStringLiteral("it holds too many chunks")};
        const QByteArray header = ReadExactly(device, at, 12);
        const qint64 size = U32(header.constData() + 4);
        if (header.startsWith("LIST"))
            ReadList(device, header.mid(8, 4), at + 12, std::min(at + 8 + size, end), font);
        at += 8 + size + (size & 1);
    }
    if (font.version.size() != 4 || U16(font.version.constData()) != 2)
        throw Damage {QStringLiteral("it is no SoundFont 2 file")};
    if (font.samplesOffset < 0)
        throw Damage {QStringLiteral("it holds no samples")};
    font.presets = TableOf(font, "phdr", kPresetHeaderSize);
    font.presetBags = TableOf(font, "pbag", kBagSize);
    font.presetModulators = TableOf(font, "pmod", kModulatorSize);
    font.presetGenerators = TableOf(font, "pgen", kGeneratorSize);
    font.instruments = TableOf(font, "inst", kInstrumentHeaderSize);
    font.instrumentBags = TableOf(font, "ibag", kBagSize);
    font.instrumentModulators = TableOf(font, "imod", kModulatorSize);
    font.instrumentGenerators = TableOf(font, "igen", kGeneratorSize);
    font.samples = TableOf(font, "shdr", kSampleHeaderSize);
    font.structure.clear();
    return font;
}

constexpr int kBrokenTarget = -2;

// One zone of a preset or an instrument: the keys and velocities it answers
// and what it plays, an instrument or a sample (-1 for none: a global zone).
struct Zone {
    int bag = 0;
    int keyLow = 0;
    int keyHigh = 127;
    int velocityLow = 0;
    int velocityHigh = 127;
    int target = -1;
    int endGenerator = 0; // past the last generator that counts
};

// Where a level of the structure keeps its zones and what they play.
struct Level {
    const Table& headers;
    int bagAt;
    const Table& bags;
    const Table& modulators;
    const Table& generators;
    quint16 targetGenerator;
    int targets; // how many instruments or samples the font has
};

std::pair<int, int> Span(const Table& table, int index, int at)
{
    const int first = U16(table.Record(index) + at);
    const int last = U16(table.Record(index + 1) + at);
    if (first > last)
        throw Damage {QStringLiteral("its zones are out of order")};
    return {first, last};
}

std::vector<Zone> ZonesOf(const Level& level, int index)
{
    const auto [firstBag, endBag] = Span(level.headers, index, level.bagAt);
    if (endBag > level.bags.Count())
        throw Damage {QStringLiteral("a zone lies past its table")};
    std::vector<Zone> zones;
    for (int bag = firstBag; bag < endBag; ++bag) {
        const auto [firstGenerator, endGenerator] = Span(level.bags, bag, 0);
        const auto [firstModulator, endModulator] = Span(level.bags, bag, 2);
        if (endGenerator > level.generators.Count() || endModulator > level.modulators.Count())
            throw Damage {QStringLiteral("a zone's settings lie past their table")};
        // Read as FluidSynth reads it: a key range counts only first, a
        // velocity range only first or after the key range, and what the
        // zone plays ends it.
        Zone zone {bag};
        zone.endGenerator = endGenerator;
        int rangesFrom = firstGenerator;
        for (int index = firstGenerator; index < endGenerator; ++index) {
            const char* generator = level.generators.Record(index);
            const quint16 kind = U16(generator);
            const auto low = static_cast<quint8>(generator[2]);
            const auto high = static_cast<quint8>(generator[3]);
            if (kind == kKeyRangeGenerator && index == firstGenerator) {
                zone.keyLow = low;
                zone.keyHigh = high;
                rangesFrom = index + 1;
            } else if (kind == kVelocityRangeGenerator && index == rangesFrom) {
                zone.velocityLow = low;
                zone.velocityHigh = high;
            } else if (kind == level.targetGenerator) {
                zone.target = U16(generator + 2) < level.targets ? U16(generator + 2) : kBrokenTarget;
                zone.endGenerator = index + 1;
                break;
            }
        }
        zones.push_back(zone);
    }
    return zones;
}

// The keys and velocities that reach a thing, one bit each: the sets merge
// at the cost of their size, however many notes and instruments a piece has.
using NoteSet = SoundFontRequest::Notes;

// The zones that the notes reach, and for each thing they play, the notes
// that reach it; a global zone, first and playing nothing, always stays.
std::vector<Zone> ReachedZones(const Level& level, int index, const NoteSet& notes, std::map<int, NoteSet>& reached)
{
    const std::vector<Zone> zones = ZonesOf(level, index);
    std::vector<Zone> kept;
    for (size_t at = 0; at < zones.size(); ++at) {
        const Zone& zone = zones[at];
        if (zone.target == kBrokenTarget)
            continue;
        if (zone.target < 0) {
            if (at == 0)
                kept.push_back(zone);
            continue;
        }
        bool reachedHere = false;
        for (int key = zone.keyLow; key <= std::min(zone.keyHigh, 127); ++key) {
            for (int velocity = zone.velocityLow; velocity <= std::min(zone.velocityHigh, 127); ++velocity) {
                const size_t bit = SoundFontRequest::Bit(key, velocity);
                if (notes.test(bit)) {
                    reached[zone.target].set(bit);
                    reachedHere = true;
                }
            }
        }
        if (reachedHere)
            kept.push_back(zone);
    }
    return kept;
}

// The presets by bank and program, the first of twins as FluidSynth finds it.
std::map<std::pair<int, int>, int> PresetsByNumber(const Table& presets)
{
    std::map<std::pair<int, int>, int> numbers;
    for (int index = 0; index < presets.Count(); ++index) {
        const char* header = presets.Record(index);
        numbers.emplace(std::pair<int, int>(U16(header + kPresetBankAt), U16(header + kPresetProgramAt)), index);
    }
    return numbers;
}

int PresetFor(const std::map<std::pair<int, int>, int>& presets, int bank, int program)
{
    const auto find = [&presets](int bank, int program) {
        const auto found = presets.find({bank, program});
        return found == presets.end() ? -1 : found->second;
    };
    const int exact = find(bank, program);
    if (exact >= 0)
        return exact;
    return bank == kDrumBank ? find(kDrumBank, 0) : find(0, program);
}

// One level of the excerpt's structure as it is written.
struct LevelOut {
    QByteArray headers;
    QByteArray bags;
    QByteArray modulators;
    QByteArray generators;
};

quint16 RecordCount(const QByteArray& table, int recordSize) { return static_cast<quint16>(table.size() / recordSize); }

void AppendZones(
    const Level& level, const std::vector<Zone>& zones, const std::map<int, int>& newTargets, LevelOut& out)
{
    for (const Zone& zone : zones) {
        const int firstGenerator = Span(level.bags, zone.bag, 0).first;
        const auto [firstModulator, endModulator] = Span(level.bags, zone.bag, 2);
        AppendU16(out.bags, RecordCount(out.generators, kGeneratorSize));
        AppendU16(out.bags, RecordCount(out.modulators, kModulatorSize));
        for (int index = firstModulator; index < endModulator; ++index)
            out.modulators += level.modulators.Copy(index);
        for (int index = firstGenerator; index < zone.endGenerator; ++index) {
            QByteArray generator = level.generators.Copy(index);
            if (index == zone.endGenerator - 1 && zone.target >= 0)
                SetU16(generator.data() + 2, static_cast<quint16>(newTargets.at(zone.target)));
            out.generators += generator;
        }
    }
}

// Writes a level's kept headers with their zones, then the records that
// end its tables.
void WriteLevel(const Level& level, const std::map<int, std::vector<Zone>>& kept, const std::map<int, int>& newTargets,
    LevelOut& out)
{
    for (const auto& [index, zones] : kept) {
        QByteArray header = level.headers.Copy(index);
        SetU16(header.data() + level.bagAt, RecordCount(out.bags, kBagSize));
        out.headers += header;
        AppendZones(level, zones, newTargets, out);
    }
    QByteArray last = level.headers.Copy(level.headers.Count());
    SetU16(last.data() + level.bagAt, RecordCount(out.bags, kBagSize));
    out.headers += last;
    AppendU16(out.bags, RecordCount(out.generators, kGeneratorSize));
    AppendU16(out.bags, RecordCount(out.modulators, kModulatorSize));
    out.modulators += QByteArray(kModulatorSize, '\0');
    out.generators += QByteArray(kGeneratorSize, '\0');
}

std::map<int, int> NumberInOrder(const std::map<int, NoteSet>& used)
{
    std::map<int, int> numbers;
    for (const auto& entry : used)
        numbers.emplace(entry.first, static_cast<int>(numbers.size()));
    return numbers;
}

QByteArray Chunk(const char* id, const QByteArray& data)
{
    QByteArray chunk(id, 4);
    AppendU32(chunk, static_cast<quint32>(data.size()));
    chunk += data;
    if (data.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

QByteArray List(const char* type, const QByteArray& chunks)
{
    QByteArray list("LIST");
    AppendU32(list, static_cast<quint32>(4 + chunks.size()));
    return list + QByteArray(type, 4) + chunks;
}

// What the notes reach, level by level, and the numbers the reached
// instruments and samples take in the excerpt.
struct Reach {
    std::map<int, std::vector<Zone>> presetZones;
    std::map<int, std::vector<Zone>> instrumentZones;
    std::map<int, int> newInstruments;
    std::map<int, int> newSamples;
};

void ThrowIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw Damage {QStringLiteral("the program is ending")};
}

// Each part's notes go to every preset its instruments resolve to, once
// per preset: the cost is that of the part and the font, not their product.
Reach ReachOf(const Font& font, const Level& presets, const Level& instruments, const SoundFontRequest& request,
    const std::stop_token& stop)
{
    const std::map<std::pair<int, int>, int> numbers = PresetsByNumber(font.presets);
    std::map<int, NoteSet> presetNotes;
    for (const SoundFontRequest::Part& part : request.parts) {
        ThrowIfStopped(stop);
        std::set<int> resolved;
        for (const auto& [bank, program] : part.instruments)
            resolved.insert(PresetFor(numbers, bank, program));
        resolved.erase(-1);
        for (const int preset : resolved)
            presetNotes[preset] |= part.notes;
    }
    Reach reach;
    std::map<int, NoteSet> instrumentNotes;
    for (const auto& [preset, played] : presetNotes) {
        ThrowIfStopped(stop);
        reach.presetZones[preset] = ReachedZones(presets, preset, played, instrumentNotes);
    }
    std::map<int, NoteSet> sampleNotes;
    for (const auto& [instrument, played] : instrumentNotes) {
        ThrowIfStopped(stop);
        reach.instrumentZones[instrument] = ReachedZones(instruments, instrument, played, sampleNotes);
    }
    reach.newInstruments = NumberInOrder(instrumentNotes);
    reach.newSamples = NumberInOrder(sampleNotes);
    return reach;
}

// The samples' headers as the excerpt has them, and where their points come
// from: each sample's points with the font's padding after them, then
// padding of the excerpt's own.
struct SampleLayout {
    QByteArray headers;
    std::vector<SoundFontExcerpt::Piece> pieces;
    qint64 points = 0;
};

// A stereo half keeps its partner by the partner's new number, or becomes a
// mono sample when its partner stays out.
void RelinkStereo(QByteArray& header, const std::map<int, int>& newSamples)
{
    auto type = U16(header.constData() + kSampleTypeAt);
    if (!(type & kStereoSampleTypes))
        return;
    const auto partner = newSamples.find(U16(header.constData() + kSampleLinkAt));
    if (partner != newSamples.end()) {
        SetU16(header.data() + kSampleLinkAt, static_cast<quint16>(partner->second));
        return;
    }
    SetU16(header.data() + kSampleTypeAt, static_cast<quint16>((type & ~kStereoSampleTypes) | kMonoSample));
    SetU16(header.data() + kSampleLinkAt, 0);
}

SampleLayout LayOutSamples(const Font& font, const std::map<int, int>& newSamples)
{
    SampleLayout layout;
    for (const auto& entry : newSamples) {
        QByteArray header = font.samples.Copy(entry.first);
        if (U16(header.constData() + kSampleTypeAt) & kCompressedSample)
            throw Damage {QStringLiteral("its samples are compressed")};
        // FluidSynth holds a sample's loop to its start and end, but reads
        // past its end into the padding that the format keeps after it
        // (some fonts pack the next sample there): those points come along.
        char* fields = header.data() + kSampleStartAt; // start, end, loop start, loop end
        const qint64 low = std::min<qint64>(U32(fields), font.samplePoints);
        const qint64 high = std::clamp<qint64>(U32(fields + 4) + kPaddingPoints, low, font.samplePoints);
        for (int field = 0; field < 4; ++field) {
            const qint64 point = U32(fields + 4 * field);
            SetU32(fields + 4 * field, static_cast<quint32>(layout.points + std::max<qint64>(point - low, 0)));
        }
        RelinkStereo(header, newSamples);
        layout.headers += header;
        if (high > low)
            layout.pieces.push_back({0, (high - low) * kPointBytes, font.samplesOffset + low * kPointBytes, {}});
        layout.pieces.push_back({0, kPaddingPoints * kPointBytes, -1, {}});
        layout.points += high - low + kPaddingPoints;
    }
    layout.headers += font.samples.Copy(font.samples.Count());
    return layout;
}

QByteArray Structure(const LevelOut& presets, const LevelOut& instruments, const QByteArray& sampleHeaders)
{
    return List("pdta",
        Chunk("phdr", presets.headers) + Chunk("pbag", presets.bags) + Chunk("pmod", presets.modulators)
            + Chunk("pgen", presets.generators) + Chunk("inst", instruments.headers) + Chunk("ibag", instruments.bags)
            + Chunk("imod", instruments.modulators) + Chunk("igen", instruments.generators)
            + Chunk("shdr", sampleHeaders));
}

// The file's head, up to the first sample point.
QByteArray Head(const QByteArray& version, qint64 sampleBytes, qint64 structureBytes)
{
    QByteArray info = Chunk("ifil", version);
    info += Chunk("isng", QByteArrayLiteral("EMU8000\0"));
    info += Chunk("INAM", QByteArrayLiteral("Excerpt\0"));
    QByteArray head = List("INFO", info);
    head += "LIST";
    AppendU32(head, static_cast<quint32>(4 + 8 + sampleBytes));
    head += "sdtasmpl";
    AppendU32(head, static_cast<quint32>(sampleBytes));
    QByteArray riff("RIFF");
    AppendU32(riff, static_cast<quint32>(4 + head.size() + sampleBytes + structureBytes));
    riff += "sfbk";
    return riff + head;
}

} // namespace

std::optional<SoundFontExcerpt> SoundFontExcerpt::Make(
    QIODevice& device, const SoundFontRequest& request, QString& problem, const std::stop_token& stop)
{
    try {
        const Font font = ReadFont(device);
        ThrowIfStopped(stop);
        const Level presetLevel {font.presets, kPresetBagAt, font.presetBags, font.presetModulators,
            font.presetGenerators, kInstrumentGenerator, font.instruments.Count()};
        const Level instrumentLevel {font.instruments, kInstrumentBagAt, font.instrumentBags, font.instrumentModulators,
            font.instrumentGenerators, kSampleGenerator, font.samples.Count()};
        const Reach reach = ReachOf(font, presetLevel, instrumentLevel, request, stop);
        LevelOut presetsOut;
        WriteLevel(presetLevel, reach.presetZones, reach.newInstruments, presetsOut);
        LevelOut instrumentsOut;
        WriteLevel(instrumentLevel, reach.instrumentZones, reach.newSamples, instrumentsOut);
        SampleLayout samples = LayOutSamples(font, reach.newSamples);
        const QByteArray structure = Structure(presetsOut, instrumentsOut, samples.headers);

        SoundFontExcerpt excerpt;
        excerpt.m_sampleBytes = samples.points * kPointBytes;
        excerpt.Append({0, 0, -1, Head(font.version, excerpt.m_sampleBytes, structure.size())});
        for (Piece& piece : samples.pieces)
            excerpt.Append(std::move(piece));
        excerpt.Append({0, 0, -1, structure});
        excerpt.m_presets = static_cast<int>(reach.presetZones.size());
        excerpt.m_samples = static_cast<int>(reach.newSamples.size());
        return excerpt;
    } catch (const Damage& damage) {
        problem = damage.reason;
        return std::nullopt;
    }
}

void SoundFontExcerpt::Append(Piece piece)
{
    piece.start = Size();
    if (!piece.bytes.isEmpty())
        piece.length = piece.bytes.size();
    m_pieces.push_back(std::move(piece));
}

qint64 SoundFontExcerpt::Size() const { return m_pieces.empty() ? 0 : m_pieces.back().start + m_pieces.back().length; }

bool SoundFontExcerpt::Read(QIODevice& font, qint64 offset, char* out, qint64 count) const
{
    if (offset < 0 || count < 0 || offset + count > Size())
        return false;
    auto piece = std::upper_bound(
        m_pieces.begin(), m_pieces.end(), offset, [](qint64 at, const Piece& piece) { return at < piece.start; });
    for (--piece; count > 0; ++piece) {
        const qint64 within = offset - piece->start;
        const qint64 now = std::min(count, piece->length - within);
        if (!piece->bytes.isEmpty())
            std::memcpy(out, piece->bytes.constData() + within, static_cast<size_t>(now));
        else if (piece->fontOffset < 0)
            std::memset(out, 0, static_cast<size_t>(now));
        else if (!font.seek(piece->fontOffset + within) || font.read(out, now) != now)
            return false;
        out += now;
        offset += now;
        count -= now;
    }
    return true;
}

} // namespace Platform
