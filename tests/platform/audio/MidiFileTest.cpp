/*
 * Builds small Standard MIDI Files in memory with the MidiBytes helpers, hands them to
 * MidiFile::Read and checks what comes back: validity or problem text, length in seconds,
 * instruments, notes, format and track count. Three parameterized suites take their input and the
 * expected answer from tables, so a new case is a new row. Two further tests read bytes directly.
 * The last one goes through a file on disk and MediaPlayer instead, because a piece of too many
 * instruments still reads as valid and is turned down only when the player opens it.
 */
#include "platform/audio/MidiFile.h"
#include "MidiBytes.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/system/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace MidiBytes;
using Platform::MidiFile;

namespace {

// The name becomes the suffix of the test's name, so within a suite it has to be unique and made
// of letters, digits and underscores; GoogleTest rejects others.
struct ValidationCase {
    const char* name;
    QByteArray bytes;
    const char* problemPart; // empty: the file is valid
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Without it a failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.name; }

// Thirteen bytes of track data: key 60 on channel 0 struck at once, let go 480 ticks later, then
// the end of the track. The delay takes two bytes, 0x83 0x60, since 480 = 3 x 128 + 96.
const QByteArray kNotes = At(0, NoteOn(60)) + At(480, NoteOff(60)) + At(0, EndOfTrack());

class MidiValidation : public testing::TestWithParam<ValidationCase> { };

// A damaged file has to be refused for the expected reason, not just refused. Only a part of the
// problem text is compared, so the wording around it may change freely.
TEST_P(MidiValidation, TellsAPlayableFileFromADamagedOne)
{
    const ValidationCase& c = GetParam();
    const MidiFile file = MidiFile::Read(c.bytes);
    // Converted to QByteArray to test the text itself; comparing the pointer with "" would compare
    // addresses.
    if (QByteArray(c.problemPart).isEmpty()) {
        EXPECT_TRUE(file.IsValid()) << file.Problem().toStdString();
    } else {
        EXPECT_FALSE(file.IsValid());
        EXPECT_TRUE(file.Problem().contains(QLatin1String(c.problemPart))) << file.Problem().toStdString();
    }
}

// Neighbouring cases mark the borders. In RunningStatus the bytes 62, 90 borrow the 0x90 of the
// event before; in DataByteWithoutStatus the same kind of bytes come first and have nothing to
// borrow. ForeignChunkSkipped declares one track, so the unknown chunk must not count as one.
// TrackLengthPastEnd promises 500 bytes where 13 follow, MetaLongerThanTrack promises 40 where one
// follows, and OverlongTime spends five bytes on a delta time that may have four.
INSTANTIATE_TEST_SUITE_P(Cases, MidiValidation,
    testing::Values(ValidationCase {"Format0", Header(0, 1, 480) + Track(kNotes), ""},
        ValidationCase {
            "Format1", Header(1, 2, 96) + Track(At(0, Tempo(400000)) + At(0, EndOfTrack())) + Track(kNotes), ""},
        ValidationCase {"RunningStatus",
            Header(0, 1, 480) + Track(At(0, NoteOn(60)) + At(10, Bytes({62, 90})) + At(0, EndOfTrack())), ""},
        ValidationCase {"SysexAndProgramChange",
            Header(0, 1, 480) + Track(At(0, Bytes({0xF0, 3, 0x7E, 0x7F, 0xF7})) + At(0, Bytes({0xC0, 5})) + kNotes),
            ""},
        ValidationCase {"ForeignChunkSkipped", Header(1, 1, 480) + "XFIH" + BigEndian(2, 4) + "ab" + Track(kNotes), ""},
        ValidationCase {"NoEndOfTrackEvent", Header(0, 1, 480) + Track(At(0, NoteOn(60)) + At(480, NoteOff(60))), ""},
        ValidationCase {"SmpteTime", Header(0, 1, 0xE728) + Track(kNotes), "SMPTE frames"},
        ValidationCase {"Empty", QByteArray(), "empty"},
        ValidationCase {"TruncatedHeader", Header(0, 1, 480).left(10), "too short"},
        ValidationCase {
            "WrongMagic", "MThx" + Header(0, 1, 480).mid(4) + Track(kNotes), "does not begin with \"MThd\""},
        ValidationCase {"JunkBytes", Bytes({0x13, 0x37}) + "junk that is no music at all" + Bytes({0xFF, 0, 0x81}),
            "not a Standard MIDI File"},
        ValidationCase {"WaveInsteadOfMidi", "RIFF" + Bytes({0x24, 0, 0, 0}) + "WAVEfmt ", "not a Standard MIDI File"},
        ValidationCase {
            "HeaderLengthTooSmall", "MThd" + BigEndian(4, 4) + QByteArray(6, 0) + Track(kNotes), "header is damaged"},
        ValidationCase {"UnknownFormat", Header(3, 1, 480) + Track(kNotes), "unknown format 3"},
        ValidationCase {"ZeroTracks", Header(0, 0, 480), "declares no tracks"},
        ValidationCase {"ZeroDivision", Header(0, 1, 0) + Track(kNotes), "no time division"},
        ValidationCase {"TrackLengthPastEnd", Header(0, 1, 480) + "MTrk" + BigEndian(500, 4) + kNotes,
            "track 1 runs past the end of the file"},
        ValidationCase {"FewerTracksThanDeclared", Header(1, 3, 480) + Track(kNotes) + Track(kNotes),
            "declares 3 tracks but holds only 2"},
        ValidationCase {"DataByteWithoutStatus",
            Header(0, 1, 480) + Track(At(0, Bytes({60, 100})) + At(0, EndOfTrack())),
            "track 1 is damaged: an event has no status byte"},
        ValidationCase {"EventCutOff", Header(0, 1, 480) + Track(At(0, Bytes({0x90, 60}))), "cut off"},
        ValidationCase {"OverlongTime",
            Header(0, 1, 480) + Track(Bytes({0x81, 0x82, 0x83, 0x84, 0x05}) + NoteOn(60) + At(0, EndOfTrack())),
            "longer than four bytes"},
        ValidationCase {"MetaLongerThanTrack", Header(0, 1, 480) + Track(At(0, Bytes({0xFF, 0x01, 40, 'a'}))),
            "longer than the rest of the track"},
        ValidationCase {"SystemRealTimeByte", Header(0, 1, 480) + Track(At(0, Bytes({0xF8})) + At(0, EndOfTrack())),
            "system message"}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

struct DurationCase {
    const char* name;
    QByteArray bytes;
    // Expected length, counted from tick 0 to the latest event of all the tracks.
    double seconds;
};

void PrintTo(const DurationCase& c, std::ostream* out) { *out << c.name; }

class MidiDuration : public testing::TestWithParam<DurationCase> { };

TEST_P(MidiDuration, FollowsTheTempoMapToTheLastEvent)
{
    const MidiFile file = MidiFile::Read(GetParam().bytes);
    // Stops here when the file is invalid, so that a failure shows the parse problem and not a
    // wrong duration.
    ASSERT_TRUE(file.IsValid()) << file.Problem().toStdString();
    EXPECT_NEAR(file.DurationSeconds(), GetParam().seconds, 1e-9);
}

// A stretch lasts ticks / 480 x microseconds per quarter / 1,000,000 seconds, and the stretches
// add up. In TempoMapInOtherTrack the first 960 ticks at 500000 give 1.0 s and the remaining 1440
// at 250000 give 0.75 s, together 1.75 s, which comes out only if the first track's tempo applies
// to the second track's notes.
INSTANTIATE_TEST_SUITE_P(Cases, MidiDuration,
    testing::Values(
        // No tempo event: 120 beats a minute, half a second a quarter note.
        DurationCase {"DefaultTempo", SingleNote(960), 1.0},
        // A quarter note at 0.5 s for two beats, then at 0.25 s for two more.
        DurationCase {"TempoChange",
            Header(0, 1, 480)
                + Track(At(0, Tempo(500000)) + At(0, NoteOn(60)) + At(960, Tempo(250000)) + At(960, NoteOff(60))
                    + At(0, EndOfTrack())),
            1.5},
        // Format 1: the tempo map in the first track, the notes in the second,
        // which is also the longer one.
        DurationCase {"TempoMapInOtherTrack",
            Header(1, 2, 480) + Track(At(0, Tempo(500000)) + At(960, Tempo(250000)) + At(0, EndOfTrack()))
                + Track(At(0, NoteOn(60)) + At(2400, NoteOff(60)) + At(0, EndOfTrack())),
            1.75},
        // A tempo change at the very end changes nothing.
        DurationCase {"TempoAtTheEnd",
            Header(1, 2, 480) + Track(At(480, Tempo(100000)) + At(0, EndOfTrack()))
                + Track(At(0, NoteOn(60)) + At(480, NoteOff(60)) + At(0, EndOfTrack())),
            0.5},
        // The end-of-track event's own delay belongs to the piece.
        DurationCase {"TrailingEndOfTrack",
            Header(0, 1, 480) + Track(At(0, NoteOn(60)) + At(480, NoteOff(60)) + At(480, EndOfTrack())), 1.0}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

struct InstrumentsCase {
    const char* name;
    QByteArray bytes;
    // Each is channel, bank, program. The vectors are compared whole, so order and duplicates
    // count as well as content.
    std::vector<Platform::MidiInstrument> instruments;
    // Each is channel, key, velocity.
    std::vector<Platform::MidiNote> notes;
};

void PrintTo(const InstrumentsCase& c, std::ostream* out) { *out << c.name; }

class MidiInstruments : public testing::TestWithParam<InstrumentsCase> { };

TEST_P(MidiInstruments, NamesEachInstrumentAndNoteOnceWithTheOneAChannelStartsWithFirst)
{
    const MidiFile file = MidiFile::Read(GetParam().bytes);
    ASSERT_TRUE(file.IsValid()) << file.Problem().toStdString();
    EXPECT_EQ(file.Instruments(), GetParam().instruments);
    EXPECT_EQ(file.Notes(), GetParam().notes);
}

// The channel is or-ed into the low four bits of the status byte, so it has to stay within 0 to
// 15; a larger one would turn the event into another kind.
QByteArray Program(int channel, int program) { return Bytes({0xC0 | channel, program}); }
// Controller 0 carries the bank. It takes effect with the channel's next program change, so the
// cases send it before Program.
QByteArray BankSelect(int channel, int bank) { return Bytes({0xB0 | channel, 0, bank}); }
// The velocity is fixed at 100, which is why most expected notes end in 100; the 90 in the table
// comes from a running-status event.
QByteArray NoteOnAt(int channel, int key) { return Bytes({0x90 | channel, key, 100}); }

// In SeveralChannelsAndTracks channel 3 is listed although it never sounds, while channel 9
// returns to program 0 and strikes key 36 again without a second entry. In SilentNoteOnIsNoNote
// the silent event precedes the program change, so {1, 0, 0} must not appear: only a sounding note
// brings in the instrument a channel starts with.
INSTANTIATE_TEST_SUITE_P(Cases, MidiInstruments,
    testing::Values(InstrumentsCase {"ProgramBeforeTheNotes", SingleNote(480), {{0, 0, 0}}, {{0, 60, 100}}},
        InstrumentsCase {"NoProgramChange", Header(0, 1, 480) + Track(kNotes), {{0, 0, 0}}, {{0, 60, 100}}},
        // Notes before the first program change sound with the instrument
        // the channel starts with.
        InstrumentsCase {"NotesBeforeTheProgram",
            Header(0, 1, 480)
                + Track(At(0, NoteOn(60)) + At(480, NoteOff(60)) + At(0, Program(0, 40)) + At(0, EndOfTrack())),
            {{0, 0, 0}, {0, 0, 40}}, {{0, 60, 100}}},
        // Bank select, the drum channel, a change back and forth, a program
        // on a channel without notes, running status, two tracks, and the
        // same note struck twice.
        InstrumentsCase {"SeveralChannelsAndTracks",
            Header(1, 2, 480)
                + Track(At(0, BankSelect(2, 8)) + At(0, Program(2, 19)) + At(0, NoteOnAt(2, 60))
                    + At(10, Bytes({62, 90})) + At(0, Program(3, 5)) + At(0, EndOfTrack()))
                + Track(At(0, Program(9, 0)) + At(0, NoteOnAt(9, 36)) + At(240, Program(9, 25)) + At(0, Program(9, 0))
                    + At(0, NoteOnAt(9, 36)) + At(0, EndOfTrack())),
            {{2, 8, 19}, {3, 0, 5}, {9, 0, 0}, {9, 0, 25}}, {{2, 60, 100}, {2, 62, 90}, {9, 36, 100}}},
        // A velocity of 0 is a note off, not a note.
        InstrumentsCase {"SilentNoteOnIsNoNote",
            Header(0, 1, 480)
                + Track(
                    At(0, Bytes({0x91, 60, 0})) + At(0, Program(1, 7)) + At(0, NoteOnAt(1, 60)) + At(0, EndOfTrack())),
            {{1, 0, 7}}, {{1, 60, 100}}}),
    [](const testing::TestParamInfo<InstrumentsCase>& info) { return info.param.name; });

TEST(MidiFile, ReportsFormatAndTracks)
{
    const MidiFile file = MidiFile::Read(Header(1, 2, 96) + Track(kNotes) + Track(kNotes));
    EXPECT_EQ(file.Format(), 1);
    EXPECT_EQ(file.TrackCount(), 2);
}

// The hostile piece that selects every bank and program on every channel
// and sounds every key at every velocity: read once each, in order.
TEST(MidiFile, EveryInstrumentAndNoteOfAHostilePieceOnce)
{
    const MidiFile file = MidiFile::Read(EveryInstrumentEveryNote(16));
    ASSERT_TRUE(file.IsValid()) << file.Problem().toStdString();
    // 16384 instruments a channel, 262144 in all. The starting instrument {channel, 0, 0} is among
    // those selected and adds nothing. The size is asserted first because the lines below index
    // into the vector.
    ASSERT_EQ(file.Instruments().size(), 16u * 128 * 128);
    EXPECT_EQ(file.Instruments()[1], (Platform::MidiInstrument {0, 0, 1}));
    // Programs run fastest, so index 128 is the first program of the next bank.
    EXPECT_EQ(file.Instruments()[128], (Platform::MidiInstrument {0, 1, 0}));
    EXPECT_EQ(file.Instruments().back(), (Platform::MidiInstrument {15, 127, 127}));
    // 127 velocities a key, not 128, since velocity 0 is a note off; the first note therefore has
    // velocity 1.
    ASSERT_EQ(file.Notes().size(), 16u * 128 * 127);
    EXPECT_EQ(file.Notes().front(), (Platform::MidiNote {0, 0, 1}));
    EXPECT_EQ(file.Notes().back(), (Platform::MidiNote {15, 127, 127}));
}

// A piece of more instruments than any piece needs is refused at open, with
// the reason, before anything loads.
TEST(MidiFile, APieceOfTooManyInstrumentsIsRefusedAtOpen)
{
    // Declared before the file and the player, so it is destroyed after them and removes the
    // directory last.
    QTemporaryDir directory;
    QFile file(directory.filePath(QStringLiteral("hostile.mid")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One channel is enough: 128 banks x 128 programs make the 16384 that the message must name.
    file.write(EveryInstrumentEveryNote(1));
    // Closing flushes the buffered bytes, so the player finds the whole piece on disk.
    file.close();
    Platform::MediaPlayer player;
    player.SetFileName(file.fileName());
    try {
        player.OpenDevice();
        // Reached only when OpenDevice does not throw. The plain try block is used so that the
        // message can be examined as well as the type.
        ADD_FAILURE() << "the piece opens";
    } catch (const Platform::Error& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("selects 16384 instruments")))
            << error.Message().toStdString();
    }
    // A refused open must leave the player as if nothing had been opened.
    EXPECT_EQ(player.CurrentMode(), Platform::MediaPlayer::NotReady);
}

} // namespace
