/*
 * Converts text to a signed 32-bit number without throwing: the parsers return no value for bad
 * input, and StrToIntDef alone puts the default in its place. It skips leading blanks, then picks
 * the parser by the first character left. Trailing blanks are not skipped, so "12 " gives the
 * default.
 */
#include "StrToIntDef.h"

#include <optional>

namespace {

// Returns -1 for anything but 0-9, A-F and a-f, which ParseHex takes as the sign to give up.
int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The value counts, not the number of digits: leading zeros are harmless,
// as they were to the old conversion.
std::optional<int32_t> ParseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint32_t pattern = 0;
    for (const QChar c : digits) {
        const int digit = HexDigitValue(c);
        // Tested before the shift, which would push the top four bits out. Eight F digits pass, as
        // the pattern is 0x0FFFFFFF before the last one; a ninth is refused.
        if (digit < 0 || pattern > 0x0FFFFFFFu)
            return std::nullopt;
        pattern = (pattern << 4) | static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(pattern);
}

std::optional<int32_t> ParseDecimal(QStringView digits, bool negative)
{
    if (digits.isEmpty())
        return std::nullopt;
    // The magnitude may reach 2^31 only for a negative number.
    const int64_t limit = negative ? int64_t {1} << 31 : (int64_t {1} << 31) - 1;
    int64_t magnitude = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        // Checking after every digit keeps the magnitude at 2^31 or less, so the next
        // multiplication by ten cannot overflow 64 bits, however long the text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negated in 64 bits before narrowing, so "-2147483648" comes through, while the same digits
    // without the sign already failed the limit.
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

int32_t StrToIntDef(QStringView text, int32_t defaultValue)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    const QStringView rest = text.mid(pos);
    std::optional<int32_t> value;
    if (rest.startsWith(u'$'))
        value = ParseHex(rest.mid(1));
    else if (rest.startsWith(u'-') || rest.startsWith(u'+'))
        value = ParseDecimal(rest.mid(1), rest.startsWith(u'-'));
    else
        value = ParseDecimal(rest, false);
    return value.value_or(defaultValue);
}
