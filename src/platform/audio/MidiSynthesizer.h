#pragma once

#include "FluidSynth.h"
#include "MidiFile.h"
#include "SoundFontExcerpt.h"
#include "SoundFontFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stop_token>
#include <vector>

namespace Platform {

// One MIDI piece in a synthesizer of its own, as SDL_mixer had it, so that
// nothing one piece leaves set (a controller, an instrument) carries over
// into the next. Only the samples the piece's notes sound are loaded, not
// the whole soundfont: the synthesizer reads an excerpt of each font
// (SoundFontExcerpt.h), and of it the instruments each channel starts with
// before the piece plays, since a sample loaded while it plays is read from
// disk on the audio thread; an instrument that a channel changes to later in
// the piece is loaded then, and the one before it freed.
class MidiSynthesizer {
public:
    // Makes the synthesizer from the soundfonts and loads the piece; null,
    // with the reason in `problem`, when either fails or `stop` is asked
    // for meanwhile. Takes a while: it runs away from the GUI thread.
    static std::unique_ptr<MidiSynthesizer> Load(const FluidSynth& fluid, const QStringList& soundFonts, int sampleRate,
        const QByteArray& midi, QString& problem, const std::stop_token& stop = {});
    ~MidiSynthesizer();
    MidiSynthesizer(const MidiSynthesizer&) = delete;
    MidiSynthesizer& operator=(const MidiSynthesizer&) = delete;

    // The calls below are not safe against one another: the music stream
    // (MusicStream.h) makes them under its lock, from any thread.
    // Plays the piece once from its beginning.
    bool Start();
    void Stop();
    bool IsPlaying() const;
    // Writes the next `frames` frames of the piece over interleaved 16-bit
    // samples of `channels` output channels, which hold silence; leaves them
    // so once the piece and its last notes have died away.
    void Render(qint16* samples, int frames, int channels);

    // How many channels had the instrument they start with loaded before
    // the piece plays, for tests.
    int PreparedChannelCount() const { return m_preparedChannels; }

private:
    explicit MidiSynthesizer(const FluidSynth& fluid);
    bool LoadSoundFonts(
        const QStringList& soundFonts, const SoundFontRequest& request, QString& problem, const std::stop_token& stop);
    // The name to load the font at `path` by: an excerpt's, or its own.
    QByteArray FontName(const QString& path, const SoundFontRequest& request, const std::stop_token& stop);
    void LoadInstruments(const std::vector<MidiInstrument>& instruments);
    bool Select(int channel, int bank, int program);

    const FluidSynth& m_fluid;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    std::vector<int> m_fontIds; // the font searched first comes first
    // Outlive the synthesizer, which reads them as it loads instruments.
    std::vector<std::unique_ptr<SoundFontFiles::Registration>> m_excerpts;
    int m_preparedChannels = 0;
    std::vector<qint16> m_stereo; // for outputs of other than two channels
};

} // namespace Platform
