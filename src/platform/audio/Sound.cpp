#include "Sound.h"

#include "AudioBeepSynth.h"
#include "AudioDevice.h"
#include "AudioSoundTheme.h"
#include "AudioWav.h"
#include "SdlMixer.h"
#include "platform/system/RegularFile.h"

#include <array>
#include <chrono>
#include <optional>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

struct WaveSound {
    QString path;
    bool loop = false;
    Mix_Chunk* chunk = nullptr;  // null while the program is silent
    Clock::time_point silentEnd; // when a sound played once would have ended
};

struct SoundState {
    WaveSound wave;
    std::array<Mix_Chunk*, 5> beeps {};
    int lastBeep = -1;
};

SoundState& State()
{
    // Never destroyed: the output's shutdown at exit frees its sounds
    // (AudioDevice.h).
    static SoundState& state = *new SoundState;
    return state;
}

const SdlMixer& Sdl() { return AudioDevice::Instance().Sdl(); }

void ReleaseAll()
{
    auto& state = State();
    StopSound();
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
    return device.EnsureOpen();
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

bool Start(WaveSound& wave, QString& problem)
{
    const std::optional<QByteArray> bytes = ReadWave(wave.path, problem);
    if (!bytes)
        return false;
    if (!EnsureDevice()) {
        const auto length = SilentLength(*bytes, problem);
        wave.silentEnd = Clock::now() + length.value_or(Clock::duration::zero());
        return length.has_value();
    }
    wave.chunk = LoadChunk(*bytes, problem);
    if (wave.chunk == nullptr)
        return false;
    if (Sdl().Mix_PlayChannelTimed(AudioDevice::kWaveChannel, wave.chunk, wave.loop ? -1 : 0, -1) < 0) {
        problem = QStringLiteral("the mixer refuses it (%1)").arg(Sdl().Error());
        Sdl().Mix_FreeChunk(wave.chunk);
        wave.chunk = nullptr;
        return false;
    }
    return true;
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
    WaveSound wave {path, mode == SoundMode::Loop, nullptr, {}};
    QString problem;
    if (Start(wave, problem)) {
        state.wave = wave;
        return;
    }
    qCInfo(lcAudio).noquote() << QStringLiteral("Cannot play the sound \"%1\": %2").arg(path, problem);
}

void StopSound()
{
    auto& state = State();
    if (state.wave.chunk != nullptr && AudioDevice::Instance().IsOpen()) {
        Sdl().Mix_HaltChannel(AudioDevice::kWaveChannel);
        Sdl().Mix_FreeChunk(state.wave.chunk);
    }
    state.wave = {};
}

QString CurrentSound()
{
    const WaveSound& wave = State().wave;
    if (wave.path.isEmpty())
        return {};
    const bool sounding = wave.chunk != nullptr ? Sdl().Mix_Playing(AudioDevice::kWaveChannel) != 0
                                                : wave.loop || Clock::now() < wave.silentEnd;
    return sounding ? wave.path : QString();
}

void MessageBeep(unsigned kind)
{
    auto& state = State();
    state.lastBeep = static_cast<int>(kind);
    if (!EnsureDevice())
        return;
    Mix_Chunk*& chunk = state.beeps[BeepSlot(kind)];
    if (chunk == nullptr)
        chunk = LoadBeep(kind);
    if (chunk != nullptr)
        Sdl().Mix_PlayChannelTimed(AudioDevice::kBeepChannel, chunk, 0, -1);
}

int LastBeepKind() { return State().lastBeep; }

bool IsBeepPlaying() { return AudioDevice::Instance().IsOpen() && Sdl().Mix_Playing(AudioDevice::kBeepChannel) != 0; }

} // namespace Platform
