// The two MIDI pieces beside the program: valid Standard MIDI Files of
// format 1 that last as long as their scene, with a band of instruments
// rather than one voice.
#include "StandardMidiFile.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

namespace {

struct PieceCase {
    const char* file;
    // Both bounds are inclusive and apply to the length computed from the file.
    double minSeconds;
    double maxSeconds;
};

// GoogleTest finds this overload through the argument's namespace and shows the file name in place
// of the struct's raw bytes.
void PrintTo(const PieceCase& piece, std::ostream* out) { *out << piece.file; }

const PieceCase kPieces[] = {
    {"Inst_Kox.Da2", 60, 90}, // the infection music, played over and over
    {"Inst_Kox.Da8", 30, 60}, // the closing music, played once
};

class MusicFile : public ::testing::TestWithParam<PieceCase> {
protected:
    void SetUp() override
    {
        QFile file(QCoreApplication::applicationDirPath() + '/' + GetParam().file);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_midi
        // without a null check.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().file << " is missing";
        // Turns a parse error into a failure that names the piece.
        try {
            m_midi = std::make_unique<StandardMidiFile>(file.readAll());
        } catch (const std::exception& error) {
            FAIL() << GetParam().file << ": " << error.what();
        }
    }
    std::unique_ptr<StandardMidiFile> m_midi;
};

TEST_P(MusicFile, IsAFormatOneFileWhoseTracksEndProperly)
{
    EXPECT_EQ(m_midi->Format(), 1);
    EXPECT_GE(m_midi->Tracks().size(), 4u);
    for (const StandardMidiFile::Track& track : m_midi->Tracks())
        EXPECT_TRUE(track.endsWithEndOfTrack) << track.name;
    EXPECT_EQ(m_midi->UnmatchedNotes(), 0);
}

TEST_P(MusicFile, LastsAsLongAsItsTempoMapSays)
{
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(m_midi->Tempos().empty());
    // Without a mark at tick 0 the opening would fall back on the MIDI default tempo instead of
    // one the piece states.
    EXPECT_EQ(m_midi->Tempos().front().tick, 0);
    const double seconds = m_midi->Seconds();
    std::printf("%s: %ld ticks at %d a quarter, %zu tempo marks, %.1f s\n", GetParam().file, m_midi->LastTick(),
        m_midi->TicksPerQuarter(), m_midi->Tempos().size(), seconds);
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(MusicFile, PlaysSeveralInstrumentsAndDrums)
{
    // A set over all channels: an instrument used on two channels counts once, while a channel
    // that switches instruments adds each of them.
    std::set<int> programs;
    for (const auto& [channel, chosen] : m_midi->ProgramsByChannel())
        programs.insert(chosen.begin(), chosen.end());
    for (const auto& [channel, notes] : m_midi->NotesByChannel())
        std::printf("%s: channel %d, %d notes\n", GetParam().file, channel, notes);
    EXPECT_GE(m_midi->NotesByChannel().size(), 5u);
    EXPECT_GE(programs.size(), 5u);
    // Channels are numbered from 1 here, and 10 is the General MIDI percussion channel. It needs
    // no instrument choice, so the loop below leaves it out.
    EXPECT_GT(m_midi->NotesByChannel().count(10), 0u) << "no drums on channel 10";
    // every melodic channel that plays has chosen its instrument
    for (const auto& [channel, notes] : m_midi->NotesByChannel()) {
        if (channel != 10) {
            EXPECT_EQ(m_midi->ProgramsByChannel().count(channel), 1u) << "channel " << channel;
        }
    }
}

// Dropping the nine characters of "Inst_Kox." leaves "Da2" or "Da8". Test names may not contain a
// dot, and a file name shorter than nine characters would make substr throw.
INSTANTIATE_TEST_SUITE_P(BesideTheProgram, MusicFile, ::testing::ValuesIn(kPieces),
    [](const auto& info) { return std::string(info.param.file).substr(9); });

} // namespace
