#pragma once

#include <QByteArray>
#include <QString>
#include <SDL_mixer.h>
#include <memory>
#include <mutex>

namespace Platform {

// A MIDI piece in the synthesizer. SDL_mixer's FluidSynth back end loads the
// whole soundfont again for every piece (a sixth of a second for a small
// one, most of a second for a large one), so the loading runs in the
// background and the screen that opens the music stays responsive.
class AudioMusic {
public:
    // Starts loading; the audio output must be open.
    static std::shared_ptr<AudioMusic> LoadInBackground(QByteArray midiBytes);

    bool IsLoaded() const;
    // The piece, once loaded; null before, and when loading failed.
    Mix_Music* Music() const;
    QString Problem() const;
    double LoadSeconds() const;

    // Frees the piece now, or as soon as it is loaded.
    void Release();

private:
    explicit AudioMusic(QByteArray midiBytes);
    void Load();

    const QByteArray m_bytes;
    mutable std::mutex m_mutex;
    bool m_loaded = false;
    bool m_released = false;
    Mix_Music* m_music = nullptr;
    QString m_problem;
    double m_loadSeconds = 0.0;
};

} // namespace Platform
