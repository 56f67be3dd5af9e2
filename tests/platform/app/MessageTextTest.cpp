/*
 * Checks how Platform::MessageLines splits a message into lines no wider than a given number of
 * pixels. Each case gives its limit as a sample text, which is measured in the same font as the
 * message, so the expected breaks don't hang on the font's pixel sizes.
 */
#include "platform/app/MessageText.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct LinesCase {
    const char* what;
    QString text;
    QString widest; // the widest text that fits
    QStringList lines;
};

TEST(MessageText, BreaksOnlyWhatIsTooWideAndKeepsTheIndent)
{
    const QFontMetrics metrics(QApplication::font());
    const LinesCase cases[] = {
        {"whole lines stay whole", QStringLiteral("   one two\r\n\r\nthree"), QStringLiteral("   one two"),
            {QStringLiteral("   one two"), QString(), QStringLiteral("three")}},
        {"LF and CR end lines too", QStringLiteral("a\nb\rc"), QStringLiteral("a"),
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"a continuation begins with the line's blanks", QStringLiteral("   one two three four"),
            QStringLiteral("   one two"),
            {QStringLiteral("   one two"), QStringLiteral("   three"), QStringLiteral("   four")}},
        {"blanks inside a line stay, those at a break go", QStringLiteral("  one   two   three"),
            QStringLiteral("  one   two"), {QStringLiteral("  one   two"), QStringLiteral("  three")}},
        {"a word too wide on its own is broken between letters", QStringLiteral(" abcdabcd"), QStringLiteral(" abcd"),
            {QStringLiteral(" abcd"), QStringLiteral(" abcd")}},
        {"no indent", QStringLiteral("one two three"), QStringLiteral("one two"),
            {QStringLiteral("one two"), QStringLiteral("three")}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // In the third case the limit is the width of "   one two", so "three" moves to a new line
        // behind the same three blanks, and "four" follows on another.
        EXPECT_EQ(Platform::MessageLines(c.text, metrics, metrics.horizontalAdvance(c.widest)), c.lines);
    }
}

} // namespace
