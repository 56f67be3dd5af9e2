#include "detect/StrToIntDef.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>

namespace {

constexpr int32_t kDefault = -99; // tells a failed conversion from a 0

struct Conversion {
    const char* text;
    int32_t expected;
};

// The texts are UTF-8, so the fullwidth digits below reach the conversion as
// the characters a user could paste.
const Conversion kConversions[] = {
    // Decimal numbers, with blanks before them and a sign.
    {"0", 0},
    {"104", 104},
    {"  104", 104},
    {"007", 7},
    {"+7", 7},
    {"-5", -5},
    {"-0", 0},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    // Out of the signed 32-bit range.
    {"2147483648", kDefault},
    {"-2147483649", kDefault},
    {"99999999999", kDefault},
    // Hexadecimal patterns of 32 bits; the top bit makes them negative.
    {"$FF", 255},
    {"$ff", 255},
    {"  $1a", 26},
    {"$7FFFFFFF", INT32_MAX},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$000000001", 1},
    {"$100000000", kDefault},
    {"$", kDefault},
    {"$G", kDefault},
    // No sign before the dollar, and no other prefixes.
    {"-$FF", kDefault},
    {"+$FF", kDefault},
    {"0x10", kDefault},
    // Nothing but digits after the optional sign.
    {"", kDefault},
    {"   ", kDefault},
    {"abc", kDefault},
    {"12 ", kDefault},
    {"1 2", kDefault},
    {"+", kDefault},
    {"-", kDefault},
    {"+-1", kDefault},
    {"1.5", kDefault},
    {"1e3", kDefault},
    {"\t5", kDefault},
    {"１２", kDefault},
};

TEST(StrToIntDef, ConvertsAsTheOldClassLibraryDid)
{
    for (const auto& conversion : kConversions) {
        SCOPED_TRACE(conversion.text);
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(conversion.text), kDefault), conversion.expected);
    }
}

} // namespace
