// File names as bytes and as text: every name the file system can hold
// comes back to its very bytes, and every character a name can hold comes
// back to itself.
#include "platform/system/NativeName.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

using Platform::DecodeNativeName;
using Platform::EncodeNativeName;

namespace {

// Keeps failure messages readable, since the names hold bytes that are not valid text.
QString Hex(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex(' ')); }

// Goes by whole code points, not UTF-16 units, so a surrogate pair prints as one number and a lone
// half as its own.
QString CodePoints(const QString& text)
{
    QStringList points;
    for (const char32_t point : text.toUcs4())
        points << QString::number(point, 16);
    return points.join(QLatin1Char(' '));
}

struct NameCase {
    const char* what;
    QByteArray bytes;
    QString text; // as the program shows it
};

TEST(NativeName, TableOfNamesRoundTrips)
{
    // A byte that is not part of valid UTF-8 is shown as a lone low surrogate, 0xDC00 plus the
    // byte: 0x80 becomes U+DC80.
    const auto escaped = [](uchar byte) { return QString(QChar(char16_t(0xDC00 + byte))); };
    // Some literals are split because a hex escape takes in every hex digit that follows: the d of
    // "dir" would otherwise join \xBF. U+10080 is the pair D800 DC80, whose second half equals the
    // escape for byte 0x80, so encoding has to look at the unit before it.
    const NameCase cases[] = {
        {"plain", "kox.exe", QStringLiteral("kox.exe")},
        {"a byte-order mark inside",
            "kox\xEF\xBB\xBF"
            "dir",
            QStringLiteral("kox\uFEFFdir")},
        {"a byte-order mark first", "\xEF\xBB\xBFkox", QStringLiteral("\uFEFFkox")},
        {"a byte-order mark last", "kox\xEF\xBB\xBF", QStringLiteral("kox\uFEFF")},
        {"only byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF", QStringLiteral("\uFEFF\uFEFF")},
        {"the non-characters at the end of a plane", "\xEF\xBF\xBE\xEF\xBF\xBF", QStringLiteral("\uFFFE\uFFFF")},
        {"the replacement character", "\xEF\xBF\xBD", QStringLiteral("\uFFFD")},
        {"Cyrillic", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB", QString::fromUtf8("файл")},
        {"beyond the first plane", "\xF0\x9F\x92\x80", QString::fromUcs4(U"\U0001F480", 1)},
        {"the last code point", "\xF4\x8F\xBF\xBF", QString::fromUcs4(U"\U0010FFFF", 1)},
        {"a pair whose low half looks like an escape", "\xF0\x90\x82\x80", QString::fromUcs4(U"\U00010080", 1)},
        {"a lone continuation byte",
            "a\x80"
            "b",
            QStringLiteral("a") + escaped(0x80) + QStringLiteral("b")},
        {"code page 1251", "\xE0\xE1", escaped(0xE0) + escaped(0xE1)},
        {"an overlong slash", "\xC0\xAF", escaped(0xC0) + escaped(0xAF)},
        {"an encoded surrogate", "\xED\xA0\x80", escaped(0xED) + escaped(0xA0) + escaped(0x80)},
        {"past U+10FFFF", "\xF4\x90\x80\x80", escaped(0xF4) + escaped(0x90) + escaped(0x80) + escaped(0x80)},
        {"a cut sequence at the end", "ok\xE2\x82", QStringLiteral("ok") + escaped(0xE2) + escaped(0x82)},
        {"an escape after a character beyond the first plane", "\xF0\x9F\x92\x80\xFF",
            QString::fromUcs4(U"\U0001F480", 1) + escaped(0xFF)},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString decoded = DecodeNativeName(c.bytes);
        // The text is checked as well as the bytes, since a wrong decoding that the encoder
        // happens to undo would pass on the bytes alone.
        EXPECT_EQ(CodePoints(decoded).toStdString(), CodePoints(c.text).toStdString());
        EXPECT_EQ(Hex(EncodeNativeName(decoded)).toStdString(), Hex(c.bytes).toStdString());
    }
}

TEST(NativeName, EveryCharacterRoundTrips)
{
    // Starts at 1 because a file name cannot hold a zero character.
    for (char32_t point = 1; point <= 0x10FFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF)
            continue; // halves of pairs, no characters
        // Unit by unit: fromUcs4 would drop U+FEFF itself.
        QString name = QStringLiteral("x");
        // Characters past U+FFFF take two units: U+1F480 becomes D83D DC80.
        if (QChar::requiresSurrogates(point)) {
            name += QChar(QChar::highSurrogate(point));
            name += QChar(QChar::lowSurrogate(point));
        } else {
            name += QChar(char16_t(point));
        }
        name += QStringLiteral("x");
        // Two letters and at least one unit between them make 3. Had the character been lost while
        // building the name, "xx" would come back as itself and the check would pass without
        // testing anything.
        if (name.size() < 3) {
            ADD_FAILURE() << "U+" << QString::number(point, 16).toStdString() << " cannot be made";
            return;
        }
        const QByteArray bytes = EncodeNativeName(name);
        const QString back = DecodeNativeName(bytes);
        // Stops at the first failure, as one mistake could otherwise report over a million
        // characters.
        if (back != name) {
            ADD_FAILURE() << "U+" << QString::number(point, 16).toStdString() << " comes back as "
                          << CodePoints(back).toStdString() << " from " << Hex(bytes).toStdString();
            return;
        }
    }
}

// Every sequence of one and two bytes, and of three bytes from every lead
// byte of a longer sequence.
TEST(NativeName, EveryShortByteSequenceRoundTrips)
{
    // Gives false after a failure so that the loops can stop at the first one.
    const auto check = [](const QByteArray& bytes) {
        const QByteArray back = EncodeNativeName(DecodeNativeName(bytes));
        if (back == bytes)
            return true;
        ADD_FAILURE() << Hex(bytes).toStdString() << " comes back as " << Hex(back).toStdString();
        return false;
    };
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            // The array has no terminator and may hold zero bytes, so its length is passed along.
            const char bytes[] = {char(first), char(second)};
            if (!check(QByteArray(bytes, 2)))
                return;
        }
    }
    // Lead bytes run from 0xC0 to 0xFF. The other two run from 0x70 to 0xCF, which covers the
    // continuation bytes 0x80 to 0xBF and 16 values on either side, so both edges of the valid
    // range are crossed.
    for (int lead = 0xC0; lead < 256; ++lead) {
        for (int second = 0x70; second < 0xD0; ++second) {
            for (int third = 0x70; third < 0xD0; ++third) {
                // The closing x cuts a four-byte sequence short: F0 90 82 followed by x must come
                // back as those same bytes.
                const char bytes[] = {char(lead), char(second), char(third), 'x'};
                if (!check(QByteArray(bytes, 4)))
                    return;
            }
        }
    }
}

} // namespace
