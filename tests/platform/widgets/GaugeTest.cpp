#include "platform/widgets/Gauge.h"

#include <QCoreApplication>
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
    for (int x = 80; x < 120; ++x)
        for (int y = 5; y < 20; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::black) || c == QColor(Qt::yellow))
                inverted = true;
        }
    EXPECT_TRUE(inverted);
}

TEST(Gauge, SingleBorderAndExactFill)
{
    struct Case {
        Gauge::Kind kind;
        int width, height, maximum, progress;
        QPoint lastFilled, firstEmpty; // inside the border
    };
    // 100 inner pixels: a quarter fills exactly 25 of them.
    const Case cases[] = {
        {Gauge::Kind::HorizontalBar, 102, 20, 100, 25, {25, 10}, {26, 10}},
        {Gauge::Kind::VerticalBar, 20, 102, 100, 25, {10, 76}, {10, 75}},
        {Gauge::Kind::VerticalBar, 33, 345, 17, 17, {16, 1}, {-1, -1}}, // full: no empty pixel
    };
    for (const Case& c : cases) {
        Gauge gauge(nullptr, c.kind);
        gauge.resize(c.width, c.height);
        gauge.SetRange(0, c.maximum);
        gauge.SetColors(Qt::green, Qt::white);
        gauge.SetShowText(false);
        gauge.SetProgress(c.progress);
        const QImage image = gauge.grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(c.width - 1, c.height - 1), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(c.lastFilled), QColor(Qt::green)) << c.width << "x" << c.height;
        if (c.firstEmpty.x() >= 0) {
            EXPECT_EQ(image.pixelColor(c.firstEmpty), QColor(Qt::white)) << c.width << "x" << c.height;
        }
    }
}

TEST(Gauge, WritesThePercentageInTheMiddle)
{
    // The text's pixels are exactly those that differ from a gauge without
    // text; they must lie around the centre, and a black gauge on white shows
    // them black on the empty part.
    Gauge plain(nullptr);
    Gauge written(nullptr);
    for (Gauge* gauge : {&plain, &written}) {
        gauge->resize(449, 25);
        gauge->SetColors(QColor(0, 255, 0), Qt::white);
        gauge->SetProgress(0);
    }
    plain.SetShowText(false);
    const QImage without = plain.grab().toImage();
    const QImage with = written.grab().toImage();
    int left = with.width(), right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixelColor(x, y) != without.pixelColor(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                EXPECT_EQ(with.pixelColor(x, y), QColor(Qt::black));
            }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_NEAR((left + right) / 2.0, 449 / 2.0, 3.0);
}

// Counts its paints.
class CountingGauge : public Gauge {
public:
    using Gauge::Gauge;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        Gauge::paintEvent(event);
    }
};

TEST(Gauge, RepaintsOnlyWhenWhatItShowsChanges)
{
    CountingGauge gauge(nullptr);
    gauge.resize(52, 20); // 50 inner pixels
    gauge.SetRange(0, 1000);
    gauge.show();
    QCoreApplication::processEvents();
    const auto paintsAfter = [&](int progress) {
        gauge.paints = 0;
        gauge.SetProgress(progress);
        QCoreApplication::processEvents();
        return gauge.paints;
    };
    EXPECT_EQ(paintsAfter(0), 0);    // the same value
    EXPECT_EQ(paintsAfter(5), 0);    // still 0 % and 0 pixels
    EXPECT_EQ(paintsAfter(10), 1);   // 1 %
    EXPECT_EQ(paintsAfter(19), 0);   // still 1 %, still no pixel
    EXPECT_EQ(paintsAfter(20), 1);   // 2 % and the first pixel
    EXPECT_EQ(paintsAfter(5000), 1); // kept at the maximum: 100 %
    EXPECT_EQ(paintsAfter(1000), 0);
    gauge.hide();
}

} // namespace
