// The excerpt of a soundfont that a piece sounds: made of small fonts built
// here, read back as FluidSynth reads it, and played against its whole font.
#include "platform/audio/SoundFontExcerpt.h"
#include "AudioFixtures.h"
#include "MidiBytes.h"
#include "TestSoundFont.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/FluidSynth.h"
#include "platform/audio/SoundFontFiles.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace SoundFontFixture;
using Platform::AudioDevice;
using Platform::SoundFontExcerpt;
using Platform::SoundFontRequest;

// One note of one instrument: bank (the drum kits are bank 128), program,
// key and velocity.
struct SoundFontNote {
    int bank = 0;
    int program = 0;
    int key = 0;
    int velocity = 0;
};

// The excerpt for single notes, each instrument a part of its own, as the
// synthesizer asks for a channel that plays one instrument.
std::optional<SoundFontExcerpt> MakeExcerpt(QIODevice& font, const std::vector<SoundFontNote>& notes, QString& problem)
{
    // Notes of the same instrument gather in one set, where a repeated note just sets its bit
    // again. The map also orders the parts by bank, then program, whatever order the notes came
    // in.
    std::map<std::pair<int, int>, SoundFontRequest::Notes> byInstrument;
    for (const SoundFontNote& note : notes) {
        // A bit exists only for keys and velocities from 0 to 127. A note outside is passed over
        // before the map is touched, so it does not even create a part for its instrument.
        if (note.key >= 0 && note.key < 128 && note.velocity >= 0 && note.velocity < 128)
            byInstrument[{note.bank, note.program}].set(SoundFontRequest::Bit(note.key, note.velocity));
    }
    SoundFontRequest request;
    // Each part lists a single instrument with its own notes. Without notes the request has no
    // parts, which is still a valid request.
    for (const auto& [instrument, played] : byInstrument)
        request.parts.push_back({{instrument}, played});
    return SoundFontExcerpt::Make(font, request, problem);
}

// What an excerpt holds, read back from its bytes.
struct ReadBack {
    std::vector<std::string> presets; // "bank:program name"
    std::vector<std::string> samples;
    std::map<std::string, std::vector<qint16>> points; // from start to end
    std::map<std::string, std::pair<int, int>> loops;  // from the start
    std::map<std::string, std::pair<int, int>> links;  // type, partner's name index
    // Summed over all instruments, global zones included, without the closing record.
    int instrumentZones = 0;
};

// A name field is 20 bytes, padded with zeros but without a terminator when the name fills it, so
// the length has to be bounded.
std::string Text(const char* bytes) { return std::string(bytes, strnlen(bytes, 20)); }

// A small SoundFont reader for the tests, separate from the one being tested. It gathers the
// sub-chunks of all the lists by their four-letter ids, then decodes the preset, instrument zone
// and sample tables. It checks no sizes, so it is meant for well-formed excerpts. Sample names
// serve as keys, so they have to be distinct within a font.
ReadBack Read(const QByteArray& file)
{
    ReadBack back;
    std::map<QByteArray, QByteArray> chunks;
    QByteArray samples;
    // The first 12 bytes are "RIFF", the size and "sfbk"; the lists follow.
    for (qsizetype at = 12; at + 12 <= file.size();) {
        const qsizetype listSize = qFromLittleEndian<quint32>(file.constData() + at + 4);
        // A list's size counts its four-byte type but not the eight bytes of id and size. The
        // sub-chunks therefore begin at 12 and end at 8 + listSize.
        for (qsizetype sub = at + 12; sub + 8 <= at + 8 + listSize;) {
            const qsizetype size = qFromLittleEndian<quint32>(file.constData() + sub + 4);
            chunks[file.mid(sub, 4)] = file.mid(sub + 8, size);
            // A chunk of odd size is followed by a padding byte that its size leaves out: 5 bytes
            // of data advance by 8 + 5 + 1 = 14.
            sub += 8 + size + (size & 1);
        }
        at += 8 + listSize;
    }
    const QByteArray& phdr = chunks["phdr"];
    // Preset records are 38 bytes, and the last only closes the table. The strict comparison drops
    // it: with two presets the table has 114 bytes, and at 76 the test 114 < 114 fails.
    for (qsizetype at = 0; at + 38 < phdr.size(); at += 38)
        back.presets.push_back(std::to_string(qFromLittleEndian<quint16>(phdr.constData() + at + 22)) + ":"
            + std::to_string(qFromLittleEndian<quint16>(phdr.constData() + at + 20)) + " "
            + Text(phdr.constData() + at));
    // Four bytes a zone record, less the closing one.
    back.instrumentZones = static_cast<int>(chunks["ibag"].size() / 4) - 1;
    const QByteArray& shdr = chunks["shdr"];
    const QByteArray& smpl = chunks["smpl"];
    // Sample records are 46 bytes, and again the closing one is left out.
    for (qsizetype at = 0; at + 46 < shdr.size(); at += 46) {
        const char* header = shdr.constData() + at;
        const std::string name = Text(header);
        // After the name come 32-bit numbers: 0 is the start, 1 the end, 2 the loop's start and 3
        // its end, all counted in sample points from the beginning of the sample data.
        const auto field = [&](int index) { return qFromLittleEndian<quint32>(header + 20 + 4 * index); };
        back.samples.push_back(name);
        // A point is a 16-bit value, so its byte offset is twice its number.
        for (quint32 point = field(0); point < field(1); ++point)
            back.points[name].push_back(static_cast<qint16>(qFromLittleEndian<quint16>(smpl.constData() + 2 * point)));
        // Taken relative to the sample's start, because an excerpt packs its samples anew and the
        // absolute positions change.
        back.loops[name] = {int(field(2)) - int(field(0)), int(field(3)) - int(field(0))};
        back.links[name] = {qFromLittleEndian<quint16>(header + 44), qFromLittleEndian<quint16>(header + 42)};
    }
    return back;
}

// Reads the excerpt in one go. The font has to be passed again and still be open, since the
// excerpt reads through it. A failed read is recorded as a test failure, but the function returns
// all the same.
QByteArray Whole(const SoundFontExcerpt& excerpt, QIODevice& font)
{
    QByteArray bytes(excerpt.Size(), '\0');
    EXPECT_TRUE(excerpt.Read(font, 0, bytes.data(), bytes.size()));
    return bytes;
}

struct ExcerptCase {
    const char* name;
    std::vector<SoundFontNote> notes;
    std::vector<std::string> presets;
    std::vector<std::string> samples;
};

void PrintTo(const ExcerptCase& c, std::ostream* out) { *out << c.name; }

class Excerpt : public testing::TestWithParam<ExcerptCase> { };

// Reads the tables back from the produced bytes and also compares the excerpt's own counts with
// them, so a count that included a closing record would show.
TEST_P(Excerpt, HoldsThePresetsAndSamplesTheNotesReach)
{
    QByteArray bytes = GeneralFont().Bytes();
    // The buffer works on this very array without a copy, so the array has to outlive it.
    QBuffer font(&bytes);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    QString problem;
    const auto excerpt = MakeExcerpt(font, GetParam().notes, problem);
    ASSERT_TRUE(excerpt) << problem.toStdString();
    const ReadBack back = Read(Whole(*excerpt, font));
    EXPECT_EQ(back.presets, GetParam().presets);
    EXPECT_EQ(back.samples, GetParam().samples);
    EXPECT_EQ(excerpt->PresetCount(), int(GetParam().presets.size()));
    EXPECT_EQ(excerpt->SampleCount(), int(GetParam().samples.size()));
}

// The piano is split by key and, above the split, by velocity: key 72 reaches PianoSoft at 40 and
// PianoLoud at 100, and both only when both are asked for. TwoPresets asks for program 19 first
// yet expects program 0 first. In NothingThereIsNothing program 42 has no replacement either; that
// gives an excerpt with no presets and is not an error.
INSTANTIATE_TEST_SUITE_P(Cases, Excerpt,
    testing::Values(ExcerptCase {"KeyBelowTheSplit", {{0, 0, 48, 100}}, {"0:0 Grand Piano"}, {"PianoLow"}},
        ExcerptCase {"SoftKeyAboveTheSplit", {{0, 0, 72, 40}}, {"0:0 Grand Piano"}, {"PianoSoft"}},
        ExcerptCase {"BothLayers", {{0, 0, 72, 40}, {0, 0, 72, 100}}, {"0:0 Grand Piano"}, {"PianoSoft", "PianoLoud"}},
        ExcerptCase {
            "TwoPresets", {{0, 19, 60, 90}, {0, 0, 40, 90}}, {"0:0 Grand Piano", "0:19 Organ"}, {"PianoLow", "Organ"}},
        // FluidSynth's own replacements for presets a font lacks.
        ExcerptCase {"MissingBankTakesBankZero", {{5, 19, 60, 90}}, {"0:19 Organ"}, {"Organ"}},
        ExcerptCase {"MissingKitTakesTheStandardKit", {{128, 25, 38, 90}}, {"128:0 Standard"}, {"Snare"}},
        ExcerptCase {"PresetOfItsOwnBank", {{8, 0, 30, 90}}, {"8:0 Bright Piano"}, {"PianoLow"}},
        ExcerptCase {"StereoPair", {{128, 0, 36, 90}}, {"128:0 Standard"}, {"KickLeft", "KickRight"}},
        ExcerptCase {"NothingThereIsNothing", {{0, 42, 60, 90}}, {}, {}}, ExcerptCase {"NoNotes", {}, {}, {}}),
    [](const testing::TestParamInfo<ExcerptCase>& info) { return info.param.name; });

TEST(ExcerptSamples, KeepTheirPointsLoopsAndPartners)
{
    QByteArray bytes = GeneralFont().Bytes();
    QBuffer font(&bytes);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    QString problem;
    const auto excerpt = MakeExcerpt(font, {{0, 0, 72, 100}, {128, 0, 36, 90}, {128, 0, 38, 90}}, problem);
    ASSERT_TRUE(excerpt) << problem.toStdString();
    const ReadBack back = Read(Whole(*excerpt, font));
    // Asserted before the lookups below, since at() throws for a name that is not there. The
    // positions in this list are the numbers the links refer to.
    ASSERT_EQ(back.samples, (std::vector<std::string> {"PianoLoud", "KickLeft", "KickRight", "Snare"}));
    EXPECT_EQ(back.points.at("PianoLoud"), Ramp(140, 3000));
    // The loop has to keep its distance from the sample's start even though the sample itself has
    // moved.
    EXPECT_EQ(back.loops.at("PianoLoud"), std::make_pair(30, 130));
    EXPECT_EQ(back.points.at("Snare"), Ramp(50, 7000));
    // The pair points at each other by their new numbers.
    EXPECT_EQ(back.links.at("KickLeft"), std::make_pair(4, 2));
    // In a sample record type 4 is a left and 2 a right channel. KickLeft is number 1 and
    // KickRight number 2 in the list above, so each names the other.
    EXPECT_EQ(back.links.at("KickRight"), std::make_pair(2, 1));
    // The piano's global zone and its loud zone; the kit's three zones.
    EXPECT_EQ(back.instrumentZones, 5);
}

TEST(ExcerptSamples, APartnerLeftOutMakesTheOtherMono)
{
    TestFont font = GeneralFont();
    // With the right kick's zone moved to key 37, a note on key 36 reaches the left one alone.
    font.instruments[2].zones[1].keyLow = font.instruments[2].zones[1].keyHigh = 37; // the right kick elsewhere
    QByteArray bytes = font.Bytes();
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QString problem;
    const auto excerpt = MakeExcerpt(device, {{128, 0, 36, 90}}, problem);
    ASSERT_TRUE(excerpt) << problem.toStdString();
    const ReadBack back = Read(Whole(*excerpt, device));
    ASSERT_EQ(back.samples, std::vector<std::string> {"KickLeft"});
    // Type 1 is mono, with its link set to 0. A left type kept here would point to a partner the
    // excerpt does not hold.
    EXPECT_EQ(back.links.at("KickLeft"), std::make_pair(1, 0));
}

// FluidSynth reads a font in pieces of every size, from any place.
TEST(ExcerptReading, GivesTheSameBytesInAnyPieces)
{
    QByteArray bytes = GeneralFont().Bytes();
    QBuffer font(&bytes);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    QString problem;
    const auto excerpt = MakeExcerpt(font, {{0, 0, 72, 100}, {128, 0, 36, 90}}, problem);
    ASSERT_TRUE(excerpt) << problem.toStdString();
    const QByteArray whole = Whole(*excerpt, font);
    // Single bytes try every offset, and 7 divides neither the 38-byte nor the 46-byte records, so
    // reads begin and end in the middle of them. The larger pieces run across several records.
    for (const int piece : {1, 7, 64, 1000}) {
        QByteArray pieces;
        for (qint64 at = 0; at < excerpt->Size(); at += piece) {
            // The last piece is cut to what remains, because a read beyond the end is refused, as
            // the checks below show.
            QByteArray part(std::min<qint64>(piece, excerpt->Size() - at), '\0');
            ASSERT_TRUE(excerpt->Read(font, at, part.data(), part.size())) << "at " << at;
            pieces += part;
        }
        EXPECT_EQ(pieces, whole) << "in pieces of " << piece;
    }
    char byte = 0;
    // Offset Size() is the first one past the end, so even one byte there must fail, and so must a
    // negative offset.
    EXPECT_FALSE(excerpt->Read(font, excerpt->Size(), &byte, 1));
    EXPECT_FALSE(excerpt->Read(font, -1, &byte, 1));
}

struct DamagedCase {
    const char* name;
    // Receives the bytes of the intact font and returns the damaged ones. Cases that need a change
    // before the font is written ignore the argument and build their own.
    std::function<QByteArray(QByteArray)> damage;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedFont : public testing::TestWithParam<DamagedCase> { };

// Every kind of damage has to end in an empty result with a reason. The wording is left open; only
// an empty text fails.
TEST_P(DamagedFont, GivesNoExcerptAndSaysWhy)
{
    QByteArray bytes = GetParam().damage(GeneralFont().Bytes());
    QBuffer font(&bytes);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    QString problem;
    EXPECT_FALSE(MakeExcerpt(font, {{0, 0, 60, 100}}, problem));
    EXPECT_FALSE(problem.isEmpty());
}

QByteArray WithVersion(quint16 major)
{
    TestFont font = GeneralFont();
    font.version = major;
    return font.Bytes();
}

QByteArray WithCompressedPiano()
{
    TestFont font = GeneralFont();
    // The 0x10 bit marks a Vorbis-compressed sample in FluidSynth's terms; the low 1 is plain
    // mono.
    font.samples[2].type = 0x11; // the loud piano, which the note reaches
    return font.Bytes();
}

QByteArray WithZonesOutOfOrder()
{
    TestFont font = GeneralFont();
    QByteArray bytes = font.Bytes();
    // Skips the chunk's id and size to the first preset record. Byte 24 of a record holds the
    // index of its first zone, which must not exceed that of the record after it.
    const qsizetype phdr = bytes.indexOf("phdr") + 8;
    bytes.replace(phdr + 24, 2, U16(3)); // the first preset's zones end before they begin
    return bytes;
}

// CutInItsStructure drops the last 60 bytes while the sizes in the headers stay, so they promise
// more than the device holds.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFont,
    testing::Values(DamagedCase {"Empty", [](QByteArray) { return QByteArray(); }},
        DamagedCase {"NoRiff", [](QByteArray bytes) { return bytes.replace(0, 4, "RIFX"); }},
        DamagedCase {"CutInItsStructure", [](QByteArray bytes) { return bytes.left(bytes.size() - 60); }},
        DamagedCase {"SoundFont3", [](QByteArray) { return WithVersion(3); }},
        DamagedCase {"CompressedSample", [](QByteArray) { return WithCompressedPiano(); }},
        DamagedCase {"ZonesOutOfOrder", [](QByteArray) { return WithZonesOutOfOrder(); }}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// The excerpt sounds exactly as the whole font does, to the last bit: the
// same samples, settings and loops reach FluidSynth, through its own loader.
class ExcerptPlayed : public testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can rely
    // on the library and the font path being set.
    void SetUp() override
    {
        if (!AudioDevice::Instance().EnsureOpen() || !AudioDevice::Instance().CanSynthesizeMusic())
            GTEST_SKIP() << "no General MIDI soundfont installed";
        QString problem;
        fluid = Platform::LoadFluidSynth(problem);
        ASSERT_NE(fluid, nullptr) << problem.toStdString();
        fontPath = AudioDevice::Instance().SoundFonts().constFirst();
    }

    // Plays a piece with the named font and returns three seconds of interleaved stereo, or an
    // empty vector when the font does not load; the callers tell failure by that. Each call builds
    // its own synthesizer, so no voices or reverb carry over from one rendering to the next.
    std::vector<qint16> Render(const QByteArray& fontName, const QByteArray& piece, bool throughLoader)
    {
        fluid_settings_t* settings = fluid->new_fluid_settings();
        fluid->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        // The player's clock advances with the samples rendered and not with real time. Two
        // renderings thus place their events on the same frames, which a comparison to the last
        // bit needs.
        fluid->fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_synth_t* synth = fluid->new_fluid_synth(settings);
        // The loader has to be added before the font is loaded, as it takes part only in later
        // loads.
        if (throughLoader)
            fluid->fluid_synth_add_sfloader(synth, Platform::SoundFontFiles::NewLoader(*fluid, settings));
        std::vector<qint16> sound;
        if (fluid->fluid_synth_sfload(synth, fontName.constData(), 1) != FLUID_FAILED) {
            fluid_player_t* player = fluid->new_fluid_player(synth);
            fluid->fluid_player_add_mem(player, piece.constData(), static_cast<size_t>(piece.size()));
            fluid->fluid_player_play(player);
            // Two channels x 44100 frames x 3 seconds = 264600 values. The pieces last about a
            // second, which leaves room for the notes to die away.
            sound.resize(2 * 44100 * 3);
            for (size_t at = 0; at < sound.size(); at += 2 * 1024) {
                // The last block is shorter: after 129 full blocks of 2048 values 408 remain,
                // which are 204 frames.
                const int frames = static_cast<int>(std::min<size_t>(1024, (sound.size() - at) / 2));
                // Both channels go to the same block with a step of 2, the left from offset 0 and
                // the right from offset 1, which interleaves them.
                fluid->fluid_synth_write_s16(synth, frames, sound.data() + at, 0, 2, sound.data() + at, 1, 2);
            }
            fluid->fluid_player_stop(player);
            // The player uses the synthesizer and the synthesizer uses the settings, so they are
            // deleted in that order.
            fluid->delete_fluid_player(player);
        }
        fluid->delete_fluid_synth(synth);
        fluid->delete_fluid_settings(settings);
        return sound;
    }

    const Platform::FluidSynth* fluid = nullptr;
    QString fontPath;
};

struct PlayedCase {
    const char* name;
    QByteArray events; // of one track, before its end
    // Has to name every note that the events strike, as the excerpt holds only what these reach.
    // Channel 9 plays the drum kits, so its notes are listed under bank 128.
    std::vector<SoundFontNote> notes;
};

void PrintTo(const PlayedCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time beside the one from ExcerptPlayed.
class ExcerptPlayedPiece : public ExcerptPlayed, public testing::WithParamInterface<PlayedCase> { };

TEST_P(ExcerptPlayedPiece, SoundsAsTheWholeFont)
{
    using namespace MidiBytes;
    const QByteArray piece = Header(0, 1, 480) + Track(GetParam().events + At(0, EndOfTrack()));
    QFile font(fontPath);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    QString problem;
    auto excerpt = MakeExcerpt(font, GetParam().notes, problem);
    ASSERT_TRUE(excerpt) << problem.toStdString();
    // The excerpt is moved away here and not used again. The registration supplies the name under
    // which the loader finds it and is held until both renderings are done.
    const auto registration = Platform::SoundFontFiles::Register(fontPath, std::move(*excerpt));

    const std::vector<qint16> whole = Render(QFile::encodeName(fontPath), piece, false);
    const std::vector<qint16> cut = Render(registration->Name(), piece, true);
    ASSERT_FALSE(whole.empty());
    // Has to come before the comparison: for an empty rendering the mismatch search would end at
    // once and report no difference.
    ASSERT_EQ(cut.size(), whole.size()) << "the excerpt did not load";
    // Two silent renderings would be equal too, so the piece must reach a clearly audible level.
    EXPECT_GT(*std::max_element(whole.begin(), whole.end()), 1000) << "the piece is silent";
    // Finds the first differing value; half its index is the frame, as each frame has two values.
    const auto differs = std::mismatch(cut.begin(), cut.end(), whole.begin());
    EXPECT_TRUE(differs.first == cut.end())
        << "the excerpt sounds otherwise than the whole font from frame " << (differs.first - cut.begin()) / 2;
}

using namespace MidiBytes;

// Each held for a second and let go, to sound through its loop and release.
INSTANTIATE_TEST_SUITE_P(Cases, ExcerptPlayedPiece,
    testing::Values(PlayedCase {"Strings",
                        At(0, Bytes({0xC0, 48})) + At(0, NoteOn(48)) + At(0, NoteOn(67)) + At(960, NoteOff(48))
                            + At(0, NoteOff(67)),
                        {{0, 48, 48, 100}, {0, 48, 67, 100}}},
        PlayedCase {"TrumpetSoftAndLoud",
            At(0, Bytes({0xC1, 56})) + At(0, Bytes({0x91, 84, 30})) + At(0, Bytes({0x91, 50, 120}))
                + At(960, Bytes({0x81, 84, 0})) + At(0, Bytes({0x81, 50, 0})),
            {{0, 56, 84, 30}, {0, 56, 50, 120}}},
        PlayedCase {"Drums",
            At(0, Bytes({0x99, 36, 110})) + At(240, Bytes({0x99, 38, 70})) + At(720, Bytes({0x89, 36, 0}))
                + At(0, Bytes({0x89, 38, 0})),
            {{128, 0, 36, 110}, {128, 0, 38, 70}}},
        PlayedCase {"Together",
            At(0, Bytes({0xC0, 48})) + At(0, Bytes({0xC1, 56})) + At(0, NoteOn(48)) + At(0, Bytes({0x91, 84, 30}))
                + At(0, Bytes({0x99, 36, 110})) + At(960, NoteOff(48)) + At(0, Bytes({0x81, 84, 0}))
                + At(0, Bytes({0x89, 36, 0})),
            {{0, 48, 48, 100}, {0, 56, 84, 30}, {128, 0, 36, 110}}}),
    [](const testing::TestParamInfo<PlayedCase>& info) { return info.param.name; });

TEST_F(ExcerptPlayed, TheLoaderReadsPlainFontsAsTheyAre)
{
    using namespace MidiBytes;
    const QByteArray piece = SingleNote(480);
    const QByteArray name = QFile::encodeName(fontPath);
    // Compared inside EXPECT_TRUE so that a failure does not print both vectors.
    EXPECT_TRUE(Render(name, piece, true) == Render(name, piece, false));
    // A name that is neither registered nor a file must fail to load, even with the added loader.
    EXPECT_TRUE(Render("no such font", piece, true).empty());
}

// A font that lies about its size: its head is real, the rest reads as
// zeros without a byte stored, and the device counts what was read of it.
class DeclaredFont : public QIODevice {
public:
    DeclaredFont(QByteArray head, qint64 size)
        : m_head(std::move(head))
        , m_size(size)
    {
        // Opened on construction, so it can be handed to the excerpt at once.
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    // Counts what was taken from the device, including what QIODevice reads ahead into its buffer.
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 count) override
    {
        // Cut at the declared size, so a read across the end comes back short.
        count = std::min(count, m_size - pos());
        for (qint64 at = 0; at < count; ++at)
            data[at] = pos() + at < m_head.size() ? m_head[pos() + at] : '\0';
        bytesRead += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_size;
};

// A table chunk declared far larger than 16-bit indices can reach is
// refused before it is read: the audit's crafted file declared 4 GB.
TEST(CraftedFont, ATableTooLargeToIndexIsRefusedUnread)
{
    constexpr quint32 kDeclared = 0xF0000000u;
    const QByteArray info = List("INFO", Chunk("ifil", U16(2) + U16(1)));
    const QByteArray samples = List("sdta", Chunk("smpl", QByteArray(200, '\0')));
    // The list's size adds 12 for its type and for the id and size of the "phdr" chunk.
    const QByteArray structure = "LIST" + U32(kDeclared + 12) + "pdta" + "phdr" + U32(kDeclared);
    const QByteArray body = "sfbk" + info + samples + structure;
    const QByteArray head = "RIFF" + U32(static_cast<quint32>(body.size() + kDeclared)) + body;
    // The device is as long as the headers say, so all the sizes agree with one another and the
    // file does not look cut off. What is left to refuse is the table's own size.
    DeclaredFont font(head, head.size() + kDeclared);
    QString problem;
    EXPECT_FALSE(MakeExcerpt(font, {{0, 0, 60, 100}}, problem));
    EXPECT_TRUE(problem.contains(QLatin1String("16-bit"))) << problem.toStdString();
    EXPECT_LT(font.bytesRead, 65536); // the chunk headers, a buffer's worth
}

// Countless empty chunks: the reader gives up after the few a font has.
TEST(CraftedFont, ChunksBeyondAnyFontsCountAreRefused)
{
    QByteArray chunks;
    // An empty chunk is still eight bytes of id and size, so these come to 800000 bytes, each
    // chunk well formed.
    for (int i = 0; i < 100000; ++i)
        chunks += Chunk("junk", {});
    // They follow a proper version chunk inside the INFO list, so the reader meets them before any
    // samples or tables.
    const QByteArray body = "sfbk" + List("INFO", Chunk("ifil", U16(2) + U16(1)) + chunks);
    QBuffer font;
    font.setData("RIFF" + U32(body.size()) + body);
    font.open(QIODevice::ReadOnly);
    QString problem;
    EXPECT_FALSE(MakeExcerpt(font, {{0, 0, 60, 100}}, problem));
    EXPECT_TRUE(problem.contains(QLatin1String("too many chunks"))) << problem.toStdString();
}

} // namespace
