#pragma once

#include <memory>
#include <mutex>

namespace Platform {

class MidiSynthesizer;
struct SdlMixer;

// The music part of the audio output: SDL_mixer mixes what the one piece
// that plays renders, and the sounds over it. The audio thread renders the
// piece while the GUI thread starts and stops it; both go through here, one
// at a time. A piece that is replaced or halted is silent at once, as
// SDL_mixer's own music was.
class MusicStream {
public:
    static MusicStream& Instance();

    // Plays the piece from its beginning in place of any other; false when
    // the synthesizer refuses.
    bool Play(const SdlMixer& sdl, std::shared_ptr<MidiSynthesizer> piece, int channels);
    // Silences the piece, if it is the one that plays.
    void Halt(const MidiSynthesizer* piece);
    // Whether the piece plays (its notes, not their dying away).
    bool IsPlaying(const MidiSynthesizer* piece) const;
    // Before the output closes: the audio thread renders nothing more.
    void Detach(const SdlMixer& sdl);

private:
    MusicStream() = default;
    static void Mix(void* self, unsigned char* stream, int bytes);

    mutable std::mutex m_mutex;
    std::shared_ptr<MidiSynthesizer> m_piece;
    int m_channels = 2;
    bool m_hooked = false;
};

} // namespace Platform
