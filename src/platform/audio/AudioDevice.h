#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcAudio)

namespace Platform {

struct SdlMixer;

// The program's one audio output, shared by waveform sounds, beeps and
// music. It opens on first use. When there is no output (no sound card, a
// server, CI) the program goes on in silence: every facility keeps its state
// and timing as if it played, and nobody sees an error.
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
    // thread.
    void RunInBackground(std::function<void()> job);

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
    QThreadPool m_loader;
    std::vector<std::function<void()>> m_releases;
};

} // namespace Platform
