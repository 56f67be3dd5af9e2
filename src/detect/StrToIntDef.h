#pragma once

#include <QStringView>

#include <cstdint>

// The old class library's text-to-integer conversion with a default:
// leading blanks, then an optional sign and decimal digits, or "$" and
// hexadecimal digits taken as a 32-bit pattern (so "$FFFFFFFF" is -1).
// Anything else, an empty text, a decimal value outside the signed 32-bit
// range or a hexadecimal one beyond 32 bits gives the default.
int32_t StrToIntDef(QStringView text, int32_t defaultValue);
