#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

// A figure shown to the user: a whole number grouped in thousands with the
// separator of the user's locale. Figures are always grouped, also where the
// locale would leave them bare (Qt's C locale does so by default).
QString FormatFigure(int64_t value);
QString FormatFigure(int64_t value, const QLocale& locale);
