#include "AudioDevice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcAudio, "kox.audio", QtWarningMsg)

namespace Platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
// About 46 ms: room for the synthesizer on a busy machine, still prompt
// enough for a beep.
constexpr int kChunkFrames = 2048;

// SDL_mixer guesses one soundfont path only, and reads the environment too
// late to matter; so the soundfont is chosen here: the user's own choice
// first, then the system's default General MIDI set.
QString FindSoundFont()
{
    QStringList existing;
    const QString fromEnvironment = qEnvironmentVariable("SDL_SOUNDFONTS");
    for (const QString& path : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QFileInfo(path).isFile())
            existing << path;
    if (!existing.isEmpty())
        return existing.join(QLatin1Char(':'));
    static const char* const kCandidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/soundfonts/default.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
    };
    for (const char* candidate : kCandidates)
        if (QFileInfo(QString::fromLatin1(candidate)).isFile())
            return QString::fromLatin1(candidate);
    return {};
}

void ShutdownAtExit() { AudioDevice::Instance().Shutdown(); }

} // namespace

AudioDevice::AudioDevice() { m_loader.setMaxThreadCount(1); }

AudioDevice& AudioDevice::Instance()
{
    static AudioDevice device;
    return device;
}

bool AudioDevice::EnsureOpen()
{
    if (m_state == State::Unopened)
        Open();
    return IsOpen();
}

void AudioDevice::Open()
{
    // Whichever comes first: the application's end, or the process's.
    if (QCoreApplication::instance() != nullptr)
        qAddPostRoutine(ShutdownAtExit);
    std::atexit(ShutdownAtExit);

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return GoSilent(QStringLiteral("no audio output: %1").arg(QString::fromUtf8(SDL_GetError())));
    if ((Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0)
        m_soundFont = FindSoundFont();
    // Before the output opens: that is when SDL_mixer decides whether its
    // synthesizer has a soundfont at all.
    if (!m_soundFont.isEmpty())
        Mix_SetSoundFonts(QFile::encodeName(m_soundFont).constData());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannelsOut, kChunkFrames) != 0) {
        const QString error = QString::fromUtf8(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return GoSilent(QStringLiteral("the audio output does not open: %1").arg(error));
    }
    Mix_AllocateChannels(2);
    m_state = State::Open;
    if (m_soundFont.isEmpty())
        qCInfo(lcAudio) << "no General MIDI soundfont: music will keep its time in silence";
}

void AudioDevice::GoSilent(const QString& reason)
{
    m_state = State::Silent;
    m_silenceReason = reason;
    m_soundFont.clear();
    qCInfo(lcAudio).noquote() << "silent:" << reason;
}

void AudioDevice::RunInBackground(std::function<void()> job) { m_loader.start(std::move(job)); }

void AudioDevice::AtShutdown(std::function<void()> release) { m_releases.push_back(std::move(release)); }

void AudioDevice::Shutdown()
{
    if (m_state == State::ShutDown)
        return;
    m_loader.waitForDone();
    for (const auto& release : m_releases)
        release();
    m_releases.clear();
    if (IsOpen()) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_Quit(); // audio is the program's only use of SDL; this also frees its hints
    m_state = State::ShutDown;
    m_silenceReason = QStringLiteral("the program is ending");
}

} // namespace Platform
