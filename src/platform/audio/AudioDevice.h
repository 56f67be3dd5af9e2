#pragma once

#include "AudioLoader.h"
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcAudio)

namespace Platform {

struct SdlMixer;

// The program's one audio output, shared by waveform sounds, beeps and
// music. It opens on first use. When there is no output (no sound card, a
// server, CI) the program goes on in silence: every facility keeps its state
// and timing as if it played, and nobody sees an error.
//
// The device, and every other object that the audio shares between threads
// or frees at the end (the sounds' state, the music stream, the soundfont
// excerpts, the library tables), is made once and never destroyed. The
// output closes at the end of the application, or at exit() when the
// program ends without it (the X connection broke): by then the static
// objects made after the output opened are gone, and a loader that did not
// stop in time may still run; what they use must still be there.
class AudioDevice {
public:
    static AudioDevice& Instance();

    // Opens the output at the first call; false while the program is silent.
    bool EnsureOpen();
    bool IsOpen() const { return m_state == State::Open; }
    // SDL and SDL_mixer, for the code that plays on the output: valid while
    // it is open.
    const SdlMixer& Sdl() const { return *m_sdl; }
    // The libraries while they are loaded; null once a silent program has
    // given them back.
    const SdlMixer* LoadedSdl() const { return m_sdl; }
    // Why the program is silent, empty while it is not.
    QString SilenceReason() const { return m_silenceReason; }

    // Music needs a General MIDI soundfont and the synthesizer library
    // besides the output; without them a piece keeps its time but makes no
    // sound.
    bool CanSynthesizeMusic() const { return IsOpen() && !m_soundFonts.isEmpty(); }
    QStringList SoundFonts() const { return m_soundFonts; }
    // What the output really plays: SDL may give another rate or number of
    // channels than asked for. The samples are 16-bit.
    int OutputFrequency() const { return m_frequency; }
    int OutputChannels() const { return m_channels; }
    // The paths that hold a SoundFont, by the file's header, in their order:
    // a file of another kind is passed over for the next.
    static QStringList SoundFontsAmong(const QStringList& paths);

    // Loading a piece reads the soundfont and the samples it plays, which
    // can take a good part of a second; it runs here, away from the GUI
    // thread. The job looks at the stop token between its steps: the end of
    // the program waits for it only kShutdownPatience.
    void RunInBackground(AudioLoader::Job job);
    static constexpr std::chrono::milliseconds kShutdownPatience {250};
    // From the start of the shutdown on: the soundfont's reads fail, so a
    // synthesizer still loading gives up at once.
    bool IsEnding() const { return m_ending.load(std::memory_order_acquire); }

    // Called before the output closes at program end, to free what was
    // loaded while the library can still free it.
    void AtShutdown(std::function<void()> release);
    void Shutdown();

    static constexpr int kWaveChannel = 0;
    static constexpr int kBeepChannel = 1;

private:
    enum class State { Unopened, Open, Silent, ShutDown };

    AudioDevice();
    void Open();
    void GoSilent(const QString& reason);

    State m_state = State::Unopened;
    const SdlMixer* m_sdl = nullptr;
    QString m_silenceReason;
    QStringList m_soundFonts;
    int m_frequency = 0;
    int m_channels = 0;
    AudioLoader m_loader;
    std::atomic<bool> m_ending {false};
    std::vector<std::function<void()>> m_releases;
};

} // namespace Platform
