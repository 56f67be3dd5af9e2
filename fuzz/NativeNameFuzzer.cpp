// Fuzz target of the file names: any bytes as a name on disk come back to
// the very same bytes, and any text free of lone surrogates comes back to
// itself.
#include "platform/system/NativeName.h"

#include <cstdint>
#include <cstdlib>

using Platform::DecodeNativeName;
using Platform::EncodeNativeName;

namespace {

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text[at];
        if (unit.isHighSurrogate() && (at + 1 == text.size() || !text[at + 1].isLowSurrogate()))
            return true;
        if (unit.isLowSurrogate() && (at == 0 || !text[at - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = DecodeNativeName(bytes);
    Require(EncodeNativeName(name) == bytes);
    const QString text(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    if (!HasLoneSurrogate(text))
        Require(DecodeNativeName(EncodeNativeName(text)) == text);
    return 0;
}
