#include "NativeName.h"

namespace Platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(uchar byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start, or 0 when the first
// byte begins none: overlong forms, surrogates and code points beyond
// U+10FFFF are not valid.
int ValidSequenceLength(const uchar* bytes, qsizetype available, char32_t& codePoint)
{
    const uchar lead = bytes[0];
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i]))
            return 0;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

bool IsEscapedByte(const QString& name, qsizetype at)
{
    const char16_t unit = name[at].unicode();
    if (unit < kEscapeBase + 0x80 || unit > kEscapeBase + 0xFF)
        return false;
    // Half of a proper pair is not an escape.
    return at == 0 || !name[at - 1].isHighSurrogate();
}

} // namespace

QString DecodeNativeName(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype at = 0;
    while (at < bytes.size()) {
        char32_t codePoint = 0;
        const int length = ValidSequenceLength(data + at, bytes.size() - at, codePoint);
        if (length == 0) {
            name += QChar(char16_t(kEscapeBase + data[at]));
            ++at;
            continue;
        }
        // Unit by unit: Qt's conversions take U+FEFF for a byte-order mark
        // and drop it, and a name must keep every character it has.
        if (QChar::requiresSurrogates(codePoint)) {
            name += QChar(QChar::highSurrogate(codePoint));
            name += QChar(QChar::lowSurrogate(codePoint));
        } else {
            name += QChar(char16_t(codePoint));
        }
        at += length;
    }
    return name;
}

QByteArray EncodeNativeName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!IsEscapedByte(name, at))
            continue;
        bytes += QStringView(name).mid(runStart, at - runStart).toUtf8();
        bytes += char(name[at].unicode() - kEscapeBase);
        runStart = at + 1;
    }
    bytes += QStringView(name).mid(runStart).toUtf8();
    return bytes;
}

} // namespace Platform
