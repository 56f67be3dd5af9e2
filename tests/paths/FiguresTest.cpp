// Figures grouped in thousands with the locale's separator.
#include "paths/Figures.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected text with the locale's own separator, so the tests do not depend on which
// character the locale data holds: {"1", "000"} becomes "1,000" in the C locale.
QString Grouped(const QLocale& locale, std::initializer_list<const char*> groups)
{
    QStringList parts;
    for (const char* group : groups)
        parts.append(QString::fromLatin1(group));
    return parts.join(locale.groupSeparator());
}

TEST(FormatFigure, GroupsWithTheLocaleSeparator)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia),
             QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // With an empty separator, grouped and ungrouped digits would look the same and the checks
        // below would prove nothing.
        ASSERT_FALSE(locale.groupSeparator().isEmpty());
        EXPECT_EQ(FormatFigure(0, locale), "0");
        EXPECT_EQ(FormatFigure(999, locale), "999");
        EXPECT_EQ(FormatFigure(1000, locale), Grouped(locale, {"1", "000"}));
        EXPECT_EQ(FormatFigure(3141592, locale), Grouped(locale, {"3", "141", "592"}));
        // This value does not fit in 32 bits, so a narrowing on the way would show here.
        EXPECT_EQ(FormatFigure(5368709120, locale), Grouped(locale, {"5", "368", "709", "120"}));
        // The sign also comes from the locale, as it need not be the ASCII hyphen.
        EXPECT_EQ(FormatFigure(-1234, locale), locale.negativeSign() + Grouped(locale, {"1", "234"}));
    }
    EXPECT_EQ(FormatFigure(1234567, QLocale::c()), "1,234,567");
    EXPECT_EQ(FormatFigure(1234567, QLocale(QLocale::German, QLocale::Germany)), "1.234.567");
}

TEST(FormatFigure, UsesTheUsersLocale)
{
    // Without a locale argument the result has to equal the one for the system locale, whatever
    // that is on the machine running the test.
    EXPECT_EQ(FormatFigure(81920000001), FormatFigure(81920000001, QLocale::system()));
    EXPECT_TRUE(FormatFigure(81920000001).contains(QLocale::system().groupSeparator()));
}

} // namespace
