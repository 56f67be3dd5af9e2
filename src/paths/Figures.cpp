/*
 * Formats whole numbers with a locale's thousands separator, working on a copy whose option to
 * omit it is cleared.
 */
#include "paths/Figures.h"

QString FormatFigure(int64_t value) { return FormatFigure(value, QLocale::system()); }

QString FormatFigure(int64_t value, const QLocale& locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(static_cast<qlonglong>(value));
}
