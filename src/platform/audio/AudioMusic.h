#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Platform {

class MidiSynthesizer;

// A MIDI piece in the synthesizer. Making a synthesizer reads the soundfont
// and the samples of the piece's instruments, which takes from a tenth to
// most of a second, so the loading runs in the background and the screen
// that opens the music stays responsive.
class AudioMusic {
public:
    // Starts loading; the audio output must be open.
    static std::shared_ptr<AudioMusic> LoadInBackground(QByteArray midiBytes);

    bool IsLoaded() const;
    // The piece, once loaded; null before, and when loading failed.
    std::shared_ptr<MidiSynthesizer> Synthesizer() const;
    QString Problem() const;

    // Frees the piece now, or as soon as it is loaded.
    void Release();

private:
    explicit AudioMusic(QByteArray midiBytes);
    void Load(const std::stop_token& stop);

    const QByteArray m_bytes;
    mutable std::mutex m_mutex;
    bool m_loaded = false;
    bool m_released = false;
    std::shared_ptr<MidiSynthesizer> m_synthesizer;
    QString m_problem;
};

} // namespace Platform
