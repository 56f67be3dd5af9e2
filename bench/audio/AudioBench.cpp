/*
 * Times the media player's calls for opening, loading, starting and polling music, and the calls
 * that start a looping sound and a beep. The MIDI and WAV input is generated in memory and written
 * to a temporary directory that the benchmarks share through Files(). The music benchmarks set the
 * file name, open the device and then watch the audio log until loading has ended, and only then
 * play or close. main chooses the audio driver before any benchmark runs.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioWav.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/audio/Sound.h"
#include "support/AudioLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

using Platform::MediaPlayer;

namespace {

// Takes the highest wanted byte first, as MIDI headers need: BigEndian(480, 2) gives 01 E0. Bits
// above the wanted bytes are dropped.
QByteArray BigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
    return out;
}

// MIDI's variable-length number: seven bits per byte, with the high bit set on all but the last.
// The loop works from the low end and prepends, so 360 = 2 * 128 + 104 becomes 82 68.
QByteArray Delta(quint32 ticks)
{
    QByteArray out(1, char(ticks & 0x7F));
    while ((ticks >>= 7) != 0)
        out.prepend(char(0x80 | (ticks & 0x7F)));
    return out;
}

QByteArray Track(QByteArray events)
{
    // The end-of-track event goes in before the length is taken, because the chunk length has to
    // count it. Its size is passed explicitly since it contains a zero byte.
    events += Delta(0) + QByteArray("\xFF\x2F\x00", 3);
    return "MTrk" + BigEndian(events.size(), 4) + events;
}

// About a minute of music in two tracks, the size of the program's pieces.
QByteArray Piece()
{
    QByteArray melody = Delta(0) + QByteArray("\xC0\x00", 2);
    QByteArray bass = Delta(0) + QByteArray("\xC1\x20", 2);
    for (int beat = 0; beat < 240; ++beat) {
        // Steps of seven semitones wrapped at twelve visit every key from 60 to 71 before
        // repeating: 60, 67, 62, 69 and so on.
        const char key = char(60 + (beat * 7) % 12);
        melody
            += Delta(0) + QByteArray("\x90", 1) + key + char(90) + Delta(120) + QByteArray("\x80", 1) + key + char(0);
        if (beat % 4 == 0) {
            const char low = char(36 + beat % 12);
            // A bass note sounds for 120 ticks and the next waits 360 more, so one starts every
            // 480 ticks, in step with every fourth melody note.
            bass += Delta(beat == 0 ? 0 : 360) + QByteArray("\x91", 1) + low + char(80) + Delta(120)
                + QByteArray("\x81", 1) + low + char(0);
        }
    }
    // Format 1 with two tracks and 480 ticks to the quarter note, which makes a 120-tick melody
    // note a sixteenth.
    return "MThd" + BigEndian(6, 4) + BigEndian(1, 2) + BigEndian(2, 2) + BigEndian(480, 2) + Track(melody)
        + Track(bass);
}

// Five seconds of stereo sound, like the program's looping sounds.
QByteArray Sound()
{
    constexpr int kRate = 44100;
    std::vector<qint16> samples(5 * kRate * 2);
    // Samples are interleaved, so i / 2 gives left and right the same moment and value. 220 Hz
    // over five seconds is 1100 whole cycles, so the end meets the start without a jump when
    // looped.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<qint16>(4000 * std::sin(2 * std::numbers::pi * 220 * double(i / 2) / kRate));
    return Platform::EncodeWav(samples, kRate, 2);
}

struct BenchFiles {
    // Must stay the first member: the two paths below are initialized by Write, which needs the
    // directory to exist.
    QTemporaryDir dir;
    QString piece = Write(QStringLiteral("piece.mid"), Piece());
    QString sound = Write(QStringLiteral("sound.wav"), Sound());

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
};

BenchFiles& Files()
{
    static BenchFiles files;
    return files;
}

// Until the audio's log says the piece has loaded. Asking for the mode takes
// a loaded piece over at once, sooner than the player's own look.
void WaitUntilLoaded(const MediaPlayer& player, TestSupport::AudioLog& log)
{
    const QString name = QStringLiteral("music \"%1\" ").arg(player.FileName());
    // Falling back to silence also counts as loaded, so the wait ends on a machine where the piece
    // cannot be synthesized.
    const auto loaded = [&](const QString& line) {
        return line.startsWith(name + QLatin1String("is synthesized"))
            || line.startsWith(name + QLatin1String("keeps its time in silence"));
    };
    for (;;) {
        benchmark::DoNotOptimize(player.CurrentMode());
        const QStringList lines = log.Take();
        if (std::any_of(lines.begin(), lines.end(), loaded))
            return;
        // Keeps the wait from spinning on a core. The pause also limits how finely
        // BM_MusicLoadInBackground can see the end of loading.
        QThread::usleep(200);
    }
}

void DescribeSoundFont(benchmark::State& state)
{
    // value(0) gives an empty string when there is no soundfont, which the label then reports.
    const QString soundFont = Platform::AudioDevice::Instance().SoundFonts().value(0);
    state.SetLabel(soundFont.isEmpty() ? "no soundfont" : QFileInfo(soundFont).canonicalFilePath().toStdString());
    state.counters["soundfont_MB"] = QFileInfo(soundFont).size() / 1e6;
}

// What the show handler that opens the music waits for: reading and
// checking the file and handing the loading over.
void BM_MusicOpenCall(benchmark::State& state)
{
    TestSupport::AudioLog log;
    MediaPlayer player;
    player.SetFileName(Files().piece);
    for (auto _ : state) {
        player.OpenDevice();
        // Waiting and closing are kept out of the figure. The wait lets the load finish before
        // Close, so the next pass starts from a closed player.
        state.PauseTiming();
        WaitUntilLoaded(player, log);
        player.Close();
        state.ResumeTiming();
    }
    DescribeSoundFont(state);
}
// The count is fixed because the library would otherwise repeat until the timed part alone added
// up to its minimum, with an untimed load in each pass.
BENCHMARK(BM_MusicOpenCall)->Unit(benchmark::kMillisecond)->Iterations(10);

// The synthesizer loading the piece with its soundfont, on the loader
// thread: how long after the open the music can start.
void BM_MusicLoadInBackground(benchmark::State& state)
{
    TestSupport::AudioLog log;
    MediaPlayer player;
    player.SetFileName(Files().piece);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        player.OpenDevice();
        WaitUntilLoaded(player, log);
        // The library expects seconds here. The time is measured by hand because the work happens
        // on another thread.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        player.Close();
    }
    DescribeSoundFont(state);
}
BENCHMARK(BM_MusicLoadInBackground)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_MusicPlayCall(benchmark::State& state)
{
    TestSupport::AudioLog log;
    MediaPlayer player;
    player.SetFileName(Files().piece);
    for (auto _ : state) {
        state.PauseTiming();
        player.OpenDevice();
        WaitUntilLoaded(player, log);
        state.ResumeTiming();
        player.Play();
    }
}
BENCHMARK(BM_MusicPlayCall)->Unit(benchmark::kMicrosecond)->Iterations(10);

// The music loop asks for the mode at every idle pass.
void BM_MusicModeWhilePlaying(benchmark::State& state)
{
    TestSupport::AudioLog log;
    MediaPlayer player;
    player.SetFileName(Files().piece);
    player.OpenDevice();
    WaitUntilLoaded(player, log);
    // Started before the loop, so the timed calls poll a player that has been told to play.
    player.Play();
    for (auto _ : state)
        benchmark::DoNotOptimize(player.CurrentMode());
}
BENCHMARK(BM_MusicModeWhilePlaying)->Unit(benchmark::kMicrosecond);

void BM_PlayLoopingSound(benchmark::State& state)
{
    for (auto _ : state)
        Platform::PlaySoundFile(Files().sound, Platform::SoundMode::Loop);
    // The sound loops, so it has to be stopped explicitly after the last pass.
    Platform::StopSound();
}
BENCHMARK(BM_PlayLoopingSound)->Unit(benchmark::kMillisecond);

void BM_Beep(benchmark::State& state)
{
    for (auto _ : state)
        Platform::MessageBeep(Platform::kBeepError);
}
BENCHMARK(BM_Beep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before SDL opens its audio. The dummy driver needs no sound card, and a driver
    // already named in the environment is kept.
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
