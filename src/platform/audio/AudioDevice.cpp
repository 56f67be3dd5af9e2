#include "AudioDevice.h"

#include "FluidSynth.h"
#include "MusicStream.h"
#include "SdlMixer.h"
#include "SoundSystems.h"
#include "platform/system/RegularFile.h"

#include <QCoreApplication>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcAudio, "kox.audio", QtWarningMsg)

namespace Platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
// About 46 ms: room for the synthesizer on a busy machine, still prompt
// enough for a beep.
constexpr int kChunkFrames = 2048;

// A SoundFont 2 (or 3) file is a RIFF file of the form "sfbk"; the
// synthesizer would fail on anything else only when the first piece loads.
bool IsSoundFont(const QString& path)
{
    const QByteArray head = RegularFile::Head(path, 12);
    return head.startsWith("RIFF") && head.mid(8, 4) == "sfbk";
}

// The soundfonts the synthesizer takes: the user's own choice in SDL's
// variable first, as SDL_mixer would have it, then the system's default
// General MIDI set.
QStringList FindSoundFonts()
{
    const QStringList chosen = AudioDevice::SoundFontsAmong(
        qEnvironmentVariable("SDL_SOUNDFONTS").split(QLatin1Char(':'), Qt::SkipEmptyParts));
    if (!chosen.isEmpty())
        return chosen;
    const QStringList found = AudioDevice::SoundFontsAmong({
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3"),
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
        QStringLiteral("/usr/share/soundfonts/default.sf2"),
        QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2"),
    });
    return found.mid(0, 1);
}

// The audio libraries print their complaints on stderr: alsa-lib eight lines
// of "ALSA lib ..." on a machine without a sound card, FluidSynth its
// warnings. Their reasons belong in our own log category instead. Both
// libraries are looked up by name, since we only reach them through
// SDL_mixer, which has loaded them by then.
void LogAlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCInfo(lcAudio).noquote() << "alsa-lib" << file << line << function << text << error;
}

void LogFluidSynthMessage(int level, const char* message, void*)
{
    qCInfo(lcAudio).noquote() << "fluidsynth (level" << level << "):" << message;
}

// Calls `use` with a function of a library that SDL_mixer has loaded; a
// library it did not load needs no quieting. The library's reference is given
// back, so that unloading SDL_mixer unloads it too.
template <typename Function, typename Use> void WithLoadedFunction(const char* library, const char* name, Use use)
{
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return;
    if (auto function = reinterpret_cast<Function>(::dlsym(handle, name)))
        use(function);
    ::dlclose(handle);
}

void QuietAudioLibraries()
{
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetAlsaHandler = int (*)(AlsaHandler);
    WithLoadedFunction<SetAlsaHandler>(
        "libasound.so.2", "snd_lib_error_set_handler", [](SetAlsaHandler set) { set(LogAlsaMessage); });
    using FluidHandler = void (*)(int, const char*, void*);
    using SetFluidHandler = FluidHandler (*)(int, FluidHandler, void*);
    WithLoadedFunction<SetFluidHandler>("libfluidsynth.so.3", "fluid_set_log_function", [](SetFluidHandler set) {
        for (int level = 0; level <= 4; ++level) // panic, error, warning, info, debug
            set(level, LogFluidSynthMessage, nullptr);
    });
}

void ShutdownAtExit() { AudioDevice::Instance().Shutdown(); }

} // namespace

AudioDevice::AudioDevice() = default;

QStringList AudioDevice::SoundFontsAmong(const QStringList& paths)
{
    QStringList soundFonts;
    for (const QString& path : paths)
        if (IsSoundFont(path))
            soundFonts << path;
    return soundFonts;
}

AudioDevice& AudioDevice::Instance()
{
    static AudioDevice& device = *new AudioDevice; // never destroyed: see the header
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

    // Where nothing could play, the audio libraries are not even loaded.
    const std::optional<QByteArrayList> drivers = SoundSystems::Find().DriversToTry();
    if (drivers && drivers->isEmpty())
        return GoSilent(QStringLiteral("no audio output: no sound server runs, and ALSA has no card"));
    QString problem;
    m_sdl = LoadSdlMixer(problem);
    if (m_sdl == nullptr)
        return GoSilent(problem);
    const SdlMixer& sdl = *m_sdl;
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietAudioLibraries();
    if (drivers)
        sdl.SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers->join(',').constData());
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return GoSilent(QStringLiteral("no audio output: %1").arg(sdl.Error()));
    if (sdl.Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannelsOut, kChunkFrames) != 0) {
        const QString error = sdl.Error();
        sdl.Mix_Quit();
        sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return GoSilent(QStringLiteral("the audio output does not open: %1").arg(error));
    }
    sdl.Mix_AllocateChannels(2);
    Uint16 format = 0;
    sdl.Mix_QuerySpec(&m_frequency, &format, &m_channels);
    m_state = State::Open;
    m_soundFonts = FindSoundFonts();
    if (m_soundFonts.isEmpty())
        qCInfo(lcAudio) << "no General MIDI soundfont: music will keep its time in silence";
    else if (LoadFluidSynth(problem) == nullptr) {
        qCInfo(lcAudio).noquote() << problem << ": music will keep its time in silence";
        m_soundFonts.clear();
    }
}

void AudioDevice::GoSilent(const QString& reason)
{
    m_state = State::Silent;
    m_silenceReason = reason;
    m_soundFonts.clear();
    qCInfo(lcAudio).noquote() << "silent:" << reason;
    // Nothing was loaded through them yet, and the output is never tried
    // again: the sixty-odd libraries of sound and synthesizer would only sit
    // in memory.
    if (m_sdl != nullptr) {
        m_sdl->SDL_Quit();
        m_sdl = nullptr;
        UnloadSdlMixer();
    }
}

void AudioDevice::RunInBackground(AudioLoader::Job job) { m_loader.Run(std::move(job)); }

void AudioDevice::AtShutdown(std::function<void()> release) { m_releases.push_back(std::move(release)); }

void AudioDevice::Shutdown()
{
    if (m_state == State::ShutDown)
        return;
    m_ending.store(true, std::memory_order_release);
    m_loader.Stop(kShutdownPatience);
    for (const auto& release : m_releases)
        release();
    m_releases.clear();
    if (IsOpen()) {
        MusicStream::Instance().Detach(*m_sdl);
        m_sdl->Mix_HaltChannel(-1);
        m_sdl->Mix_CloseAudio();
        m_sdl->Mix_Quit();
        m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (m_sdl != nullptr)
        m_sdl->SDL_Quit(); // audio is the program's only use of SDL; this also frees its hints
    m_state = State::ShutDown;
    m_silenceReason = QStringLiteral("the program is ending");
}

} // namespace Platform
