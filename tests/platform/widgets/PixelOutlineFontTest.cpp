/*
 * Checks that the outline font made from a bitmap font draws the same pixels as the bitmap font
 * itself, and square blocks of those pixels at whole screen scales. Both fonts are registered with
 * QFontDatabase, the same text is drawn with each into an image, and the images are compared for
 * exact equality. The bitmap font's drawing at scale 1 is the reference, enlarged by plain pixel
 * repetition for scales 2 and 3.
 */
#include "platform/widgets/PixelOutlineFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct FontCase {
    const char* file;
    const char* family;
    int pixelHeight;
};

// Mixes Cyrillic and Latin letters, digits, quotes and signs, so that one drawing compares glyphs
// from several ranges.
const QString kText = QStringLiteral("Щелкните вид установки: Kox v.1.0 rus, \"TM\"... №1 ёЁ");

QFont FontOf(const QString& family, int pixelHeight)
{
    // The images are compared pixel for pixel, so smoothing, hinting, shaping and kerning are
    // turned off: each could shift or blend pixels differently in the two fonts.
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// The text as a screen at `ratio` shows it, in the screen's own pixels.
QImage Drawn(const QFont& font, qreal ratio)
{
    // The image grows with the ratio while the painter keeps logical coordinates: at ratio 2 it
    // has 1040x40 pixels, and the text still starts at (2, 15).
    QImage image(QSize(520, 20) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(2, 15), kText);
    return image;
}

QImage Upscaled(const QImage& image, int factor)
{
    // FastTransformation repeats pixels without blending, so at factor 3 each one becomes a 3x3
    // block of its own colour.
    QImage scaled = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(factor);
    return scaled.convertToFormat(QImage::Format_RGB32);
}

class PixelOutlineFont : public testing::TestWithParam<FontCase> { };

// The outlines draw the bitmap's very pixels at its own height, and at 200 %
// and 300 % each of them as a square block: the 100 % look, scaled.
TEST_P(PixelOutlineFont, DrawsTheBitmapsPixelsAtEveryWholeScale)
{
    const FontCase c = GetParam();
    QFile file(QStringLiteral("/usr/share/wine/fonts/") + QString::fromLatin1(c.file));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "Wine's bitmap fonts (fonts-wine) are not installed";
    const QByteArray bitmap = file.readAll();
    // A family name of its own lets both fonts be registered at once and asked for separately.
    const QString outlineFamily = QStringLiteral("Kox Outline %1").arg(QString::fromLatin1(c.family));
    const QByteArray outlines = Platform::PixelOutlineFont(bitmap, c.pixelHeight, outlineFamily);
    ASSERT_FALSE(outlines.isEmpty());
    const int outlineId = QFontDatabase::addApplicationFontFromData(outlines);
    ASSERT_GE(outlineId, 0) << "the toolkit reads the font made";
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(outlineId).contains(outlineFamily));
    const int bitmapId = QFontDatabase::addApplicationFontFromData(bitmap);
    ASSERT_GE(bitmapId, 0);

    const QImage original = Drawn(FontOf(QString::fromLatin1(c.family), c.pixelHeight), 1);
    EXPECT_EQ(Drawn(FontOf(outlineFamily, c.pixelHeight), 1), original);
    for (const int factor : {2, 3}) {
        SCOPED_TRACE(factor);
        EXPECT_EQ(Drawn(FontOf(outlineFamily, c.pixelHeight), factor), Upscaled(original, factor));
    }
    // Application fonts belong to the whole process, so they are taken out again before the next
    // case.
    QFontDatabase::removeApplicationFont(outlineId);
    QFontDatabase::removeApplicationFont(bitmapId);
}

INSTANTIATE_TEST_SUITE_P(WineFonts, PixelOutlineFont,
    testing::Values(
        FontCase {"ms_sans_serif.ttf", "MS Sans Serif", 13}, FontCase {"small_fonts.ttf", "Small Fonts", 11}));

TEST(PixelOutlineFontInput, NoFontGivesNothing)
{
    EXPECT_TRUE(Platform::PixelOutlineFont(QByteArray("not a font"), 13, QStringLiteral("X")).isEmpty());
}

} // namespace
