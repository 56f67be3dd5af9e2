// Both MIDI pieces played through FluidSynth with the system's General MIDI
// sound font, faster than real time: they must sound like music, that is,
// last as long as written, stay audible all through, and keep several
// instruments going at once.
#include "StandardMidiFile.h"
#include "midi-render/MidiRender.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const char* const kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

class RenderedMusic : public ::testing::TestWithParam<const char*> { };

TEST_P(RenderedMusic, SoundsLikeABandForTheWholePiece)
{
    if (!QFile::exists(kSoundFont))
        GTEST_SKIP() << "no General MIDI sound font at " << kSoundFont;
    const QString path = QCoreApplication::applicationDirPath() + '/' + GetParam();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam() << " is missing";
    const double written = StandardMidiFile(file.readAll()).Seconds();

    const MidiRender::Rendering music = MidiRender::Render(path.toStdString(), kSoundFont);
    std::printf("%s: written %.1f s, sounds until %.1f s, player done at %.1f s, peak %.1f dBFS, RMS %.1f dBFS, "
                "longest gap %.2f s, up to %d channels at once\n",
        GetParam(), written, music.soundEnd, music.seconds, music.peakDb, music.rmsDb, music.longestSilence,
        music.mostChannelsAtOnce);
    for (const auto& [channel, preset] : music.instruments)
        std::printf("  channel %d: %s\n", channel, preset.c_str());

    EXPECT_NEAR(music.soundEnd, written, 2.0);
    EXPECT_LT(music.seconds, written + 4.0) << "the player lingers long after the music";
    EXPECT_GT(music.rmsDb, -35.0);
    EXPECT_LT(music.peakDb, -0.5) << "the synthesizer clips";
    EXPECT_LT(music.longestSilence, 1.0);
    EXPECT_GE(music.instruments.size(), 6u);
    EXPECT_GE(music.mostChannelsAtOnce, 5);
}

INSTANTIATE_TEST_SUITE_P(BesideTheProgram, RenderedMusic, ::testing::Values("Inst_Kox.Da2", "Inst_Kox.Da8"),
    [](const auto& info) { return std::string(info.param).substr(9); });

} // namespace
