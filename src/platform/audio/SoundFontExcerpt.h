#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <bitset>
#include <optional>
#include <stop_token>
#include <vector>

namespace Platform {

// What a piece asks of a soundfont, part by part: the instruments (bank and
// program) of one channel, and every key and velocity that channel sounds.
// A part's notes are asked of each of its instruments, without the product
// ever being made.
struct SoundFontRequest {
    using Notes = std::bitset<128 * 128>;
    static constexpr size_t Bit(int key, int velocity)
    {
        const int index = key * 128 + velocity;
        return static_cast<size_t>(index);
    }
    struct Part {
        std::vector<std::pair<int, int>> instruments;
        Notes notes;
    };
    std::vector<Part> parts;
};

// The part of a SoundFont 2 file that a piece sounds: the presets its
// notes ask for, of each the zones the notes reach, and the samples of
// those zones. A General MIDI set holds many samples per instrument, one for
// every few keys and loudness, and a synthesizer that loads an instrument
// loads them all: 26 MB for the funeral march from the usual 148 MB set,
// where its notes sound a fifth of that.
//
// The excerpt is read as a file: its structure is made anew in memory and
// its sample points are read from the font as they are asked for, so making
// one costs no more memory than the font's structure.
class SoundFontExcerpt {
public:
    // Null, with the reason, when `font` is no plain SoundFont 2 file (a
    // compressed SF3 set among them) or is damaged. A preset the font lacks
    // is replaced as FluidSynth replaces it on a program change: a drum kit
    // by bank 128's first, any other by the same program of bank 0.
    // Gives up, as damaged, when `stop` is asked for meanwhile.
    static std::optional<SoundFontExcerpt> Make(
        QIODevice& font, const SoundFontRequest& request, QString& problem, const std::stop_token& stop = {});

    qint64 Size() const;
    // Reads `count` bytes of the excerpt at `offset` into `out`, its sample
    // points from `font`, the file it was made of; false when the font
    // cannot be read there or the range passes the excerpt's end.
    bool Read(QIODevice& font, qint64 offset, char* out, qint64 count) const;

    int PresetCount() const { return m_presets; }
    int SampleCount() const { return m_samples; }
    // The bytes of sample points it holds, padding included.
    qint64 SampleBytes() const { return m_sampleBytes; }

    // A stretch of the excerpt: bytes of its own, zeros (no bytes and no
    // offset in the font), or bytes of the font.
    struct Piece {
        qint64 start = 0;
        qint64 length = 0;
        qint64 fontOffset = -1;
        QByteArray bytes;
    };

private:
    // Adds a piece after the last; one of bytes is as long as they are.
    void Append(Piece piece);

    std::vector<Piece> m_pieces;
    int m_presets = 0;
    int m_samples = 0;
    qint64 m_sampleBytes = 0;
};

} // namespace Platform
