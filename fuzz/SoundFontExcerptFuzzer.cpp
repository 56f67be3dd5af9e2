// Fuzz target of the soundfont excerpt: any bytes as a font, the first few
// as the notes a piece asks of it. Besides crashes it stops where an excerpt
// cannot be read back whole, or is no font its own reader takes.
#include "platform/audio/SoundFontExcerpt.h"

#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using Platform::SoundFontExcerpt;
using Platform::SoundFontRequest;

namespace {

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

// A head of four notes: bank (128 for the drums), program, key, velocity.
constexpr size_t kNoteBytes = 4;
constexpr size_t kNotes = 4;

QByteArray ReadAll(const SoundFontExcerpt& excerpt, QIODevice& font)
{
    QByteArray bytes(excerpt.Size(), '\0');
    Require(excerpt.Read(font, 0, bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kNoteBytes * kNotes)
        return 0;
    // Each note a part of its own, one instrument played once.
    SoundFontRequest request;
    for (size_t at = 0; at < kNotes; ++at) {
        const uint8_t* note = data + at * kNoteBytes;
        SoundFontRequest::Part part {{{note[0] & 0x80 ? 128 : note[0], note[1] & 0x7F}}, {}};
        part.notes.set(SoundFontRequest::Bit(note[2] & 0x7F, note[3] & 0x7F));
        request.parts.push_back(part);
    }
    QBuffer font;
    font.setData(
        reinterpret_cast<const char*>(data + kNoteBytes * kNotes), static_cast<qsizetype>(size - kNoteBytes * kNotes));
    font.open(QIODevice::ReadOnly);
    QString problem;
    const std::optional<SoundFontExcerpt> excerpt = SoundFontExcerpt::Make(font, request, problem);
    if (!excerpt) {
        Require(!problem.isEmpty());
        return 0;
    }
    // Sample points come from the font, so an excerpt may be as large as its
    // samples ask; only a small one is read back whole.
    if (excerpt->Size() > 4 * 1024 * 1024)
        return 0;
    QBuffer again;
    again.setData(ReadAll(*excerpt, font));
    again.open(QIODevice::ReadOnly);
    const std::optional<SoundFontExcerpt> second = SoundFontExcerpt::Make(again, request, problem);
    Require(second.has_value());
    Require(second->PresetCount() == excerpt->PresetCount());
    char byte = 0;
    Require(!excerpt->Read(font, excerpt->Size(), &byte, 1));
    return 0;
}
