/*
 * Plays one sound file at a time and short alert beeps through SDL_mixer, with a channel constant
 * for each. PlaySoundFile stops the current sound, checks the new file and starts it. Without an
 * output device the file is only measured and the clock stands in for playback, so CurrentSound
 * can still answer. Beeps are loaded on first use and kept in the shared state until ReleaseAll,
 * registered for the device's shutdown, frees them.
 */
#include "Sound.h"

#include "AudioBeepSynth.h"
#include "AudioDevice.h"
#include "AudioSoundTheme.h"

#include <QFile>
#include <QFileInfo>
#include <SDL.h>
#include <SDL_mixer.h>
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
    // One entry per BeepSlot result; null until that slot is first loaded.
    std::array<Mix_Chunk*, 5> beeps {};
    int lastBeep = -1;
    QString lastProblem;
};

SoundState& State()
{
    static SoundState state;
    return state;
}

void ReleaseAll()
{
    auto& state = State();
    StopSound();
    // The reference lets each slot be nulled, so a later MessageBeep loads it afresh instead of
    // playing freed memory.
    for (Mix_Chunk*& chunk : state.beeps) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
}

bool EnsureDevice()
{
    auto& device = AudioDevice::Instance();
    // The static's initializer runs once, so ReleaseAll is registered a single time however often
    // a sound is asked for.
    static const bool registered = [&device] {
        device.AtShutdown(ReleaseAll);
        return true;
    }();
    Q_UNUSED(registered);
    return device.EnsureOpen();
}

QString FileProblem(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("no file name was given");
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("the file cannot be read");
    return {};
}

Mix_Chunk* LoadChunk(const QString& path, QString& problem)
{
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (chunk == nullptr)
        problem = QStringLiteral("it is not a playable sound (%1)").arg(QString::fromUtf8(Mix_GetError()));
    return chunk;
}

// Without an output the sound is only read, to know whether it could play
// and for how long.
std::optional<Clock::duration> SilentLength(const QString& path, QString& problem)
{
    SDL_AudioSpec spec {};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(QFile::encodeName(path).constData(), &spec, &buffer, &bytes) == nullptr) {
        problem = QStringLiteral("it is not a playable sound (%1)").arg(QString::fromUtf8(SDL_GetError()));
        return std::nullopt;
    }
    SDL_FreeWAV(buffer);
    // For 22050 Hz, mono, 16 bits this is 22050 * 1 * 2 = 44100, so 88200 bytes last 2 seconds.
    const double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    const std::chrono::duration<double> seconds(bytesPerSecond > 0 ? bytes / bytesPerSecond : 0.0);
    return std::chrono::duration_cast<Clock::duration>(seconds);
}

bool Start(WaveSound& wave, QString& problem)
{
    if (!EnsureDevice()) {
        const auto length = SilentLength(wave.path, problem);
        // A file that cannot be read gets no length; the false returned below makes PlaySoundFile
        // drop this wave.
        wave.silentEnd = Clock::now() + length.value_or(Clock::duration::zero());
        return length.has_value();
    }
    wave.chunk = LoadChunk(wave.path, problem);
    if (wave.chunk == nullptr)
        return false;
    // The last argument counts repeats after the first pass: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(AudioDevice::kWaveChannel, wave.chunk, wave.loop ? -1 : 0) < 0) {
        problem = QStringLiteral("the mixer refuses it (%1)").arg(QString::fromUtf8(Mix_GetError()));
        // The caller keeps the wave only on success, so the chunk has to be freed here.
        Mix_FreeChunk(wave.chunk);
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
        if (Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(themed).constData()))
            return chunk;
        qCInfo(lcAudio).noquote() << "cannot play the desktop sound" << themed << ":" << Mix_GetError();
    }
    const QByteArray wav = SynthesizedBeep(kind);
    // The final 1 has the mixer close the stream itself; the bytes in wav need to last only for
    // this call.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.constData(), static_cast<int>(wav.size())), 1);
}

} // namespace

void PlaySoundFile(const QString& path, SoundMode mode)
{
    // Comes before the file is checked, so a bad path also silences the sound that was playing. It
    // also frees the old chunk before state.wave is overwritten.
    StopSound();
    auto& state = State();
    WaveSound wave {path, mode == SoundMode::Loop, nullptr, {}};
    QString problem = FileProblem(path);
    if (problem.isEmpty() && Start(wave, problem)) {
        state.wave = wave;
        state.lastProblem.clear();
        return;
    }
    state.lastProblem = QStringLiteral("Cannot play the sound \"%1\": %2").arg(path, problem);
    qCInfo(lcAudio).noquote() << state.lastProblem;
}

void StopSound()
{
    auto& state = State();
    if (state.wave.chunk != nullptr && AudioDevice::Instance().IsOpen()) {
        Mix_HaltChannel(AudioDevice::kWaveChannel);
        Mix_FreeChunk(state.wave.chunk);
    }
    state.wave = {};
}

QString CurrentSound()
{
    const WaveSound& wave = State().wave;
    if (wave.path.isEmpty())
        return {};
    // A real chunk is judged by the mixer. A silent one counts as sounding until stopped if it
    // loops, otherwise until silentEnd.
    const bool sounding = wave.chunk != nullptr ? Mix_Playing(AudioDevice::kWaveChannel) != 0
                                                : wave.loop || Clock::now() < wave.silentEnd;
    return sounding ? wave.path : QString();
}

QString LastSoundProblem() { return State().lastProblem; }

void MessageBeep(unsigned kind)
{
    auto& state = State();
    // Recorded before the device is tried, so LastBeepKind also reports a beep that could not be
    // heard.
    state.lastBeep = static_cast<int>(kind);
    if (!EnsureDevice())
        return;
    // A reference to the slot, so that the load below fills the cache. A failed load leaves it
    // null and the next beep of that slot tries again.
    Mix_Chunk*& chunk = state.beeps[BeepSlot(kind)];
    if (chunk == nullptr)
        chunk = LoadBeep(kind);
    if (chunk != nullptr)
        Mix_PlayChannel(AudioDevice::kBeepChannel, chunk, 0);
}

int LastBeepKind() { return State().lastBeep; }

// The mixer is asked only while the device is open.
bool IsBeepPlaying() { return AudioDevice::Instance().IsOpen() && Mix_Playing(AudioDevice::kBeepChannel) != 0; }

} // namespace Platform
