// A program that ends through exit(), as the show does when its X connection
// breaks, while the audio is busy: the exit test runs it and reads how it
// ended.
//   audio-exit-fixture playing DIR   a looping sound, a beep and a piece playing
//   audio-exit-fixture loading DIR   a piece of every note still loading
//   audio-exit-fixture stuck DIR     a loader job that never looks at its stop
//   audio-exit-fixture stuck-at-end DIR   the same, ending by the end of the
//                                         application instead of exit()
// It writes its files into DIR, which the test removes, and says "exiting" on
// stdout just before it calls exit().
#include "MidiBytes.h"
#include "TestSoundFont.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioWav.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/audio/Sound.h"
#include "support/AudioLog.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using Platform::AudioDevice;
using Platform::MediaPlayer;

namespace {

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "audio-exit-fixture: %s\n", why);
    std::exit(2);
}

QString g_directory;

QString Write(const QString& name, const QByteArray& bytes)
{
    const QString path = g_directory + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail("a file cannot be written");
    return path;
}

QByteArray Tone()
{
    std::vector<qint16> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<qint16>((i / 25) % 2 == 0 ? 2000 : -2000);
    return Platform::EncodeWav(samples, 22050, 1);
}

void SayExiting()
{
    std::printf("exiting\n");
    std::fflush(stdout);
}

[[noreturn]] void Exit()
{
    SayExiting();
    std::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        Fail("the mode and the directory are needed");
    const QByteArray mode(argv[1]);
    g_directory = QFile::decodeName(argv[2]);
    qputenv("SDL_SOUNDFONTS",
        QFile::encodeName(Write(QStringLiteral("font.sf2"), SoundFontFixture::GeneralFont().Bytes())));
    // The program opens its output before the first screen.
    Platform::OpenAudioOutput();
    if (!AudioDevice::Instance().CanSynthesizeMusic())
        Fail("the output or the synthesizer does not open");

    if (mode == "stuck" || mode == "stuck-at-end") {
        AudioDevice::Instance().RunInBackground([](auto...) { std::this_thread::sleep_for(std::chrono::seconds(60)); });
        if (mode == "stuck")
            Exit();
        SayExiting();
        return 0; // the application's end shuts the output down
    }
    // Made here, as the screens are, and never destroyed: exit() skips them.
    auto* player = new MediaPlayer;
    if (mode == "loading") {
        player->SetFileName(Write(QStringLiteral("hostile.mid"), MidiBytes::EveryInstrumentEveryNote(1, 8)));
        player->OpenDevice();
        player->Play();
        Exit();
    }
    if (mode != "playing")
        Fail("the mode is playing, loading, stuck or stuck-at-end");
    Platform::PlaySoundFile(Write(QStringLiteral("loop.wav"), Tone()), Platform::SoundMode::Loop);
    Platform::MessageBeep(Platform::kBeepError);
    player->SetFileName(Write(QStringLiteral("piece.mid"), MidiBytes::SingleNote(4800)));
    auto* log = new TestSupport::AudioLog; // kept to the end, as the player
    player->OpenDevice();
    player->Play();
    if (!log->WaitForSynthesizedMusic(player->FileName()))
        Fail("the piece does not load");
    Exit();
}
