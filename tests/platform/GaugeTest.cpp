/*
 * Checks a progress gauge by its numbers and by its drawing. The numeric test reads back the
 * stored progress and the percentage, while the drawing tests grab the widget into an image and
 * compare single pixels with the fill and background colours. Text is switched off where only the
 * fill matters.
 */
#include "platform/Gauge.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using Platform::Gauge;

TEST(Gauge, PercentageAndClamping)
{
    struct Case {
        int minimum, maximum, progress;
        int storedProgress, percent;
    };
    // The percentage counts from the minimum: 15 in 10..20 is 5 of 10, so 50.
    const Case cases[] = {
        {0, 10, 3, 3, 30},
        {0, 10, 10, 10, 100},
        {0, 10, 11, 10, 100}, // above the maximum: kept at the bound
        {0, 100, -5, 0, 0},   // below the minimum
        {0, 17, 5, 5, 29},    // 500 / 17 truncated
        {0, 100, 47, 47, 47},
        {5, 5, 5, 5, 0}, // an empty range shows 0 %
        {10, 20, 15, 15, 50},
    };
    for (const auto& c : cases) {
        Gauge gauge(nullptr);
        // The range comes first, so that the progress is clamped to the bounds of this case.
        gauge.SetRange(c.minimum, c.maximum);
        gauge.SetProgress(c.progress);
        EXPECT_EQ(gauge.Progress(), c.storedProgress) << c.minimum << ".." << c.maximum << " <- " << c.progress;
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.minimum << ".." << c.maximum << " <- " << c.progress;
    }
}

TEST(Gauge, FillsFromTheLeftOrFromTheBottom)
{
    Gauge bar(nullptr, Gauge::Kind::HorizontalBar);
    bar.resize(102, 20);
    bar.SetColors(Qt::blue, Qt::white);
    bar.SetShowText(false);
    bar.SetProgress(25);
    const QImage horizontal = bar.grab().toImage();
    EXPECT_EQ(horizontal.pixelColor(5, 10), QColor(Qt::blue));
    EXPECT_EQ(horizontal.pixelColor(90, 10), QColor(Qt::white));

    Gauge column(nullptr, Gauge::Kind::VerticalBar);
    column.resize(20, 102);
    column.SetColors(Qt::red, Qt::white);
    column.SetShowText(false);
    column.SetProgress(25);
    const QImage vertical = column.grab().toImage();
    // Image rows count downwards, so y = 95 of 102 lies near the bottom, where the fill starts.
    EXPECT_EQ(vertical.pixelColor(10, 95), QColor(Qt::red));
    EXPECT_EQ(vertical.pixelColor(10, 10), QColor(Qt::white));
}

TEST(Gauge, TheTextInvertsWhatLiesUnderIt)
{
    Gauge bar(nullptr);
    bar.resize(200, 25);
    bar.SetColors(Qt::blue, Qt::white);
    bar.SetProgress(50);
    const QImage image = bar.grab().toImage();
    // Somewhere in the middle the text must show: on the white half as a
    // dark pixel, on the blue half as a yellow (inverted blue) one.
    bool inverted = false;
    // Scans a block around the centre, x = 100, because the glyph positions depend on the font.
    // Only pure black or yellow counts, not the blended edge of a smoothed letter.
    for (int x = 80; x < 120; ++x)
        for (int y = 5; y < 20; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::black) || c == QColor(Qt::yellow))
                inverted = true;
        }
    EXPECT_TRUE(inverted);
}

} // namespace
