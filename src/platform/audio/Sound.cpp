#include "Sound.h"

#include "AudioBeepSynth.h"
#include "AudioDevice.h"
#include "AudioSoundTheme.h"
#include "AudioWav.h"
#include "SdlMixer.h"
#include "platform/system/RegularFile.h"

#include <QCoreApplication>
#include <QTimer>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

struct WaveSound {
    QString path;
    bool loop = false;
    Mix_Chunk* chunk = nullptr;  // null while the program is silent
    Clock::time_point silentEnd; // when a sound played once would have ended
    bool endSaid = false;        // in silence, whether the log has told its end
};

struct SoundState {
    WaveSound wave;
    quint64 generation = 0; // counts the waveform sounds stopped or replaced
    std::array<Mix_Chunk*, 5> beeps {};
};

SoundState& State()
{
    // Never destroyed: the output's shutdown at exit frees its sounds
    // (AudioDevice.h).
    static SoundState& state = *new SoundState;
    return state;
}

const SdlMixer& Sdl() { return AudioDevice::Instance().Sdl(); }

void Say(const QString& what, const char* event) { qCDebug(lcAudio).noquote() << what << event; }

QString WaveName(const QString& path) { return QStringLiteral("sound \"%1\"").arg(path); }

QString BeepName(unsigned kind) { return QStringLiteral("beep 0x%1").arg(kind, 2, 16, QLatin1Char('0')); }

// What each channel of the output plays, for the log: the mixer tells from
// its own thread when a channel ends.
struct ChannelNames {
    std::mutex mutex;
    std::array<QString, 2> names;
};

ChannelNames& Channels()
{
    static ChannelNames& channels = *new ChannelNames; // never destroyed (AudioDevice.h)
    return channels;
}

void NameChannel(int channel, QString name)
{
    ChannelNames& channels = Channels();
    const std::lock_guard lock(channels.mutex);
    channels.names.at(static_cast<size_t>(channel)) = std::move(name);
}

// Called by the mixer, on the audio thread, as a channel ends by itself, and
// within Mix_HaltChannel, once Halt has already told the cut.
void SayChannelEnded(int channel)
{
    ChannelNames& channels = Channels();
    const std::lock_guard lock(channels.mutex);
    if (channel < 0 || static_cast<size_t>(channel) >= channels.names.size())
        return;
    QString& name = channels.names[static_cast<size_t>(channel)];
    if (!name.isEmpty())
        Say(name, "ends");
    name.clear();
}

void Halt(int channel)
{
    {
        ChannelNames& channels = Channels();
        const std::lock_guard lock(channels.mutex);
        QString& name = channels.names.at(static_cast<size_t>(channel));
        if (!name.isEmpty())
            Say(name, "is cut off");
        name.clear();
    }
    Sdl().Mix_HaltChannel(channel);
}

// Without an output nothing tells when a sound played once would have ended,
// so the event loop does, for the log.
void SayEndInSilence(Clock::duration length)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return; // StopSound tells it instead
    const quint64 generation = State().generation;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(length);
    QTimer::singleShot(ms, application, [generation] {
        WaveSound& wave = State().wave;
        if (State().generation != generation || wave.endSaid)
            return;
        wave.endSaid = true;
        Say(WaveName(wave.path), "ends");
    });
}

void ReleaseAll()
{
    auto& state = State();
    StopSound();
    if (AudioDevice::Instance().IsOpen())
        Sdl().Mix_ChannelFinished(nullptr); // the log may be gone by the end of the output
    for (Mix_Chunk*& chunk : state.beeps) {
        if (chunk != nullptr) // loaded only on an open output
            Sdl().Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
}

bool EnsureDevice()
{
    auto& device = AudioDevice::Instance();
    static const bool registered = [&device] {
        device.AtShutdown(ReleaseAll);
        return true;
    }();
    Q_UNUSED(registered);
    if (!device.EnsureOpen())
        return false;
    static const bool watched = [] {
        Sdl().Mix_ChannelFinished(&SayChannelEnded);
        return true;
    }();
    Q_UNUSED(watched);
    return true;
}

// The show's sounds are short; a file far beyond this is none of them.
constexpr qint64 kMaxSoundBytes = 32 * 1024 * 1024;

// Only RIFF WAVE is a sound, output or none: SDL_mixer would take a MIDI
// file for music and load the whole soundfont to play it.
std::optional<QByteArray> ReadWave(const QString& path, QString& problem)
{
    std::optional<QByteArray> bytes = RegularFile::Read(path, kMaxSoundBytes, problem);
    if (bytes && !(bytes->startsWith("RIFF") && bytes->mid(8, 4) == "WAVE")) {
        problem = QStringLiteral("it is not a playable sound (not a RIFF WAVE file)");
        return std::nullopt;
    }
    return bytes;
}

SDL_RWops* MemoryOf(const SdlMixer& sdl, const QByteArray& bytes)
{
    return sdl.SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
}

Mix_Chunk* LoadChunk(const QByteArray& wave, QString& problem)
{
    Mix_Chunk* chunk = Sdl().Mix_LoadWAV_RW(MemoryOf(Sdl(), wave), 1);
    if (chunk == nullptr)
        problem = QStringLiteral("it is not a playable sound (%1)").arg(Sdl().Error());
    return chunk;
}

// Without an output the sound is only read, to know whether it could play
// and for how long. The audio library is gone by then, so its header tells.
std::optional<Clock::duration> SilentLength(const QByteArray& wave, QString& problem)
{
    const std::optional<double> seconds = WavSeconds(wave);
    if (!seconds) {
        problem = QStringLiteral("it is not a playable sound (no PCM format and data)");
        return std::nullopt;
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
}

const char* StartEvent(const WaveSound& wave)
{
    if (wave.chunk == nullptr)
        return wave.loop ? "starts in silence, looping" : "starts in silence, once";
    return wave.loop ? "starts, looping" : "starts, once";
}

// The time the sound keeps in silence, zero when it plays on the output;
// nothing when it cannot play.
std::optional<Clock::duration> Start(WaveSound& wave, QString& problem)
{
    const std::optional<QByteArray> bytes = ReadWave(wave.path, problem);
    if (!bytes)
        return std::nullopt;
    if (!EnsureDevice()) {
        const auto length = SilentLength(*bytes, problem);
        wave.silentEnd = Clock::now() + length.value_or(Clock::duration::zero());
        return length;
    }
    wave.chunk = LoadChunk(*bytes, problem);
    if (wave.chunk == nullptr)
        return std::nullopt;
    NameChannel(AudioDevice::kWaveChannel, WaveName(wave.path));
    if (Sdl().Mix_PlayChannelTimed(AudioDevice::kWaveChannel, wave.chunk, wave.loop ? -1 : 0, -1) < 0) {
        NameChannel(AudioDevice::kWaveChannel, {});
        problem = QStringLiteral("the mixer refuses it (%1)").arg(Sdl().Error());
        Sdl().Mix_FreeChunk(wave.chunk);
        wave.chunk = nullptr;
        return std::nullopt;
    }
    return Clock::duration::zero();
}

int BeepSlot(unsigned kind)
{
    switch (kind) {
    case kBeepError:
        return 0;
    case kBeepQuestion:
        return 1;
    case kBeepExclamation:
        return 2;
    case kBeepAsterisk:
        return 3;
    default:
        return 4;
    }
}

// The desktop's own alert sound where it has one, else ours.
Mix_Chunk* LoadBeep(unsigned kind)
{
    static const AudioSoundTheme theme = AudioSoundTheme::FromEnvironment();
    const QString themed = theme.Find(AudioSoundTheme::NamesForBeep(kind));
    if (!themed.isEmpty()) {
        QString problem;
        const std::optional<QByteArray> bytes = RegularFile::Read(themed, kMaxSoundBytes, problem);
        if (bytes) {
            if (Mix_Chunk* chunk = Sdl().Mix_LoadWAV_RW(MemoryOf(Sdl(), *bytes), 1))
                return chunk;
            problem = Sdl().Error();
        }
        qCInfo(lcAudio).noquote() << "cannot play the desktop sound" << themed << ":" << problem;
    }
    return Sdl().Mix_LoadWAV_RW(MemoryOf(Sdl(), SynthesizedBeep(kind)), 1);
}

} // namespace

void OpenAudioOutput() { EnsureDevice(); }

void PlaySoundFile(const QString& path, SoundMode mode)
{
    StopSound();
    auto& state = State();
    WaveSound wave {path, mode == SoundMode::Loop, nullptr, {}, false};
    QString problem;
    if (const std::optional<Clock::duration> silentLength = Start(wave, problem)) {
        state.wave = wave;
        Say(WaveName(path), StartEvent(wave));
        if (wave.chunk == nullptr && !wave.loop)
            SayEndInSilence(*silentLength);
        return;
    }
    qCInfo(lcAudio).noquote() << QStringLiteral("Cannot play the sound \"%1\": %2").arg(path, problem);
}

void StopSound()
{
    auto& state = State();
    WaveSound& wave = state.wave;
    if (wave.chunk != nullptr && AudioDevice::Instance().IsOpen()) {
        Halt(AudioDevice::kWaveChannel);
        Sdl().Mix_FreeChunk(wave.chunk);
    } else if (!wave.path.isEmpty() && !wave.endSaid)
        Say(WaveName(wave.path), wave.loop || Clock::now() < wave.silentEnd ? "is cut off" : "ends");
    state.wave = {};
    ++state.generation;
}

void MessageBeep(unsigned kind)
{
    auto& state = State();
    const QString name = BeepName(kind);
    Mix_Chunk* chunk = nullptr;
    if (EnsureDevice()) {
        Mix_Chunk*& loaded = state.beeps[BeepSlot(kind)];
        if (loaded == nullptr)
            loaded = LoadBeep(kind);
        chunk = loaded;
    }
    if (chunk == nullptr)
        return Say(name, "in silence");
    // Halted first, the channel's old beep is told as cut off rather than
    // as the new one's end.
    Halt(AudioDevice::kBeepChannel);
    NameChannel(AudioDevice::kBeepChannel, name);
    if (Sdl().Mix_PlayChannelTimed(AudioDevice::kBeepChannel, chunk, 0, -1) < 0) {
        NameChannel(AudioDevice::kBeepChannel, {});
        return Say(name, "in silence");
    }
    Say(name, "starts");
}

} // namespace Platform
