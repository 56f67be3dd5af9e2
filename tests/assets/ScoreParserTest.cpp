// The score compiler: durations, chords, phrases, drums and tempo come out
// as the notation promises, and mistakes in a score are reported with their
// line instead of turning into wrong music.
#include "midic/ScoreParser.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

Midic::Song Compile(const std::string& music, const std::string& head = "")
{
    std::istringstream text(head + "track Test\n  channel 1\n  program 1\n" + music + "\nend\n");
    return Midic::ScoreParser().Parse(text);
}

struct NoteOn {
    long tick;
    int key;
    int velocity;
};

std::vector<NoteOn> NoteOns(const Midic::Song& song)
{
    std::vector<NoteOn> notes;
    for (const Midic::MidiEvent& event : song.tracks.at(0).events) {
        if ((event.bytes[0] & 0xF0) == 0x90)
            notes.push_back({event.tick, event.bytes[1], event.bytes[2]});
    }
    return notes;
}

struct LengthCase {
    const char* music;
    long ticks;
    int notes;
};

void PrintTo(const LengthCase& score, std::ostream* out) { *out << '"' << score.music << '"'; }

class ScoreLength : public ::testing::TestWithParam<LengthCase> { };

TEST_P(ScoreLength, AddsUpDurations)
{
    const Midic::Song song = Compile(GetParam().music);
    EXPECT_EQ(song.Length(), GetParam().ticks);
    EXPECT_EQ(song.tracks.at(0).notes, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Notation, ScoreLength,
    ::testing::Values(LengthCase {"c4:4 d4 e4 f4 |", 1920, 4},   // durations carry on
        LengthCase {"c4:4. d4:8 e4:4+8 r:8 |", 1920, 3},         // dots, ties, rests
        LengthCase {"c4:8t d4 e4 f4:4 g4:2 |", 1920, 5},         // triplets
        LengthCase {"[c4 e4 g4]:2 r |", 1920, 3},                // a chord is one step
        LengthCase {"c4:1 | r | [kick hat]:4 r:2. |", 5760, 3}), // bars, drums
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScoreNotes, NameKeysAndLoudness)
{
    const auto notes = NoteOns(Compile("c4:4 bb3 e#4 f##2 kick n49 f c4 c4! | ff c4:1 |"));
    ASSERT_EQ(notes.size(), 9u);
    const int keys[] = {60, 58, 65, 43, 36, 49, 60, 60, 60};
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].key, keys[i]) << i;
    EXPECT_EQ(notes[0].velocity, 80); // mf until told otherwise
    EXPECT_EQ(notes[6].velocity, 96);
    EXPECT_EQ(notes[7].velocity, 116); // accented
    EXPECT_EQ(notes[8].velocity, 112);
}

TEST(ScoreNotes, PhrasesTransposeAndRepeatButNotDrums)
{
    const std::string head = "phrase riff\n  c4:8 kick e4 r\nend\n";
    const auto notes = NoteOns(Compile("@riff+12*2 |", head));
    const int keys[] = {72, 36, 76, 72, 36, 76};
    ASSERT_EQ(notes.size(), 6u);
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].key, keys[i]) << i;
    EXPECT_EQ(notes[3].tick, 960);
}

TEST(ScoreNotes, GateShortensTheSoundNotTheStep)
{
    const Midic::Song song = Compile("gate=50 c4:2 d4 |");
    std::vector<long> offs;
    for (const Midic::MidiEvent& event : song.tracks.at(0).events)
        if ((event.bytes[0] & 0xF0) == 0x80)
            offs.push_back(event.tick);
    EXPECT_EQ(offs, (std::vector<long> {480, 1440}));
}

TEST(ScoreTrack, SilencesItsChannelWhereItEnds)
{
    const Midic::Song song = Compile("c4:1 |");
    const Midic::MidiEvent& last = song.tracks.at(0).events.back();
    EXPECT_EQ(last.tick, 1920);
    EXPECT_EQ(last.bytes, (std::vector<std::uint8_t> {0xB0, 120, 0}));
}

TEST(ScoreTempo, ChangesWhereWrittenAndTimesThePiece)
{
    const Midic::Song song = Compile("c4:1 | c4 | tempo=60 c4 | c4 |", "tempo 120\n");
    ASSERT_EQ(song.tempos.size(), 2u);
    EXPECT_EQ(song.tempos[1].tick, 3840);
    EXPECT_DOUBLE_EQ(song.Seconds(), 4.0 + 8.0);
}

struct ErrorCase {
    const char* score;
    const char* message;
};

void PrintTo(const ErrorCase& score, std::ostream* out) { *out << score.message; }

class ScoreMistake : public ::testing::TestWithParam<ErrorCase> { };

TEST_P(ScoreMistake, IsReportedWithItsLine)
{
    std::istringstream text(GetParam().score);
    try {
        Midic::ScoreParser().Parse(text);
        FAIL() << "no error for: " << GetParam().score;
    } catch (const Midic::ScoreError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Notation, ScoreMistake,
    ::testing::Values(ErrorCase {"track t\n  c4:4 d4 |\nend\n", "line 2: bar line"},
        ErrorCase {"track t\n  @nothing\nend\n", "line 2: no phrase"},
        ErrorCase {"track t\n  h4:4\nend\n", "line 2: 'h4' is not a note"},
        ErrorCase {"track t\n  c4:5\nend\n", "line 2: '5' is not a duration"},
        ErrorCase {"track t\n  c4:4\n  channel 2\nend\n", "line 3: the channel must be set before"},
        ErrorCase {"track t\n  [c4 e4\nend\n", "line 2: a chord must close"},
        ErrorCase {"track t\n  c4:4\n", "has no 'end'"}, ErrorCase {"tempo 120\n", "no track"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
