/*
 * Tests small widgets by what they paint and how they react. Shapes and the stretched image are
 * grabbed into pictures and compared pixel by pixel, at points chosen just inside or outside an
 * edge. The header bar is shown in a window and given mouse events, to tell a user's drag from a
 * width set by the program. Child widgets are made with a parent on the stack, which deletes them
 * at the end of each test.
 */
#include "platform/widgets/HeaderBar.h"
#include "platform/widgets/Shape.h"
#include "platform/widgets/Widgets.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A shape on a black ground, drawn as the screen would draw it.
QImage Drawn(Platform::Shape::Kind kind, const QColor& pen)
{
    QWidget ground;
    ground.setAutoFillBackground(true);
    QPalette palette = ground.palette();
    palette.setColor(QPalette::Window, Qt::black);
    ground.setPalette(palette);
    ground.resize(120, 80);
    auto* shape = new Platform::Shape(&ground, kind);
    // The box covers columns 10 to 109 and rows 10 to 69 of the ground, and its middle is near
    // (60, 40).
    shape->setGeometry(10, 10, 100, 60);
    shape->SetBrushColor(Qt::white);
    shape->SetPenColor(pen);
    // grab() paints the ground and its child into a pixmap without the window being shown.
    return ground.grab().toImage();
}

TEST(Shape, EllipseFillsItsBoxWithoutCorners)
{
    // An invalid colour as the pen stands for no outline.
    const QImage ellipse = Drawn(Platform::Shape::Kind::Ellipse, QColor());
    EXPECT_EQ(ellipse.pixelColor(60, 40), QColor(Qt::white));
    EXPECT_EQ(ellipse.pixelColor(11, 11), QColor(Qt::black)) << "corner of the box stays ground";
    EXPECT_EQ(ellipse.pixelColor(60, 11), QColor(Qt::white)) << "no outline at the top";
    EXPECT_EQ(ellipse.pixelColor(5, 40), QColor(Qt::black)) << "nothing outside the box";
}

TEST(Shape, OutlineAndRectangle)
{
    const QImage outlined = Drawn(Platform::Shape::Kind::Ellipse, Qt::red);
    // Smoothed edges: the outline pixel is red, give or take a shade.
    const QColor top = outlined.pixelColor(60, 10);
    // Limits in place of an exact colour, because smoothing mixes the outline with the black
    // ground and the white fill.
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.green(), 40);
    EXPECT_EQ(outlined.pixelColor(60, 40), QColor(Qt::white));
    const QImage rectangle = Drawn(Platform::Shape::Kind::Rectangle, QColor());
    EXPECT_EQ(rectangle.pixelColor(11, 11), QColor(Qt::white));
    // The last column and row of the box, so the fill has to reach the far edge.
    EXPECT_EQ(rectangle.pixelColor(109, 69), QColor(Qt::white));
}

TEST(HeaderBar, ShowsItsSectionsSideBySideAndTheUserCannotResizeThem)
{
    QWidget window;
    window.resize(300, 40);
    auto* header
        = new Platform::HeaderBar(&window, {{QStringLiteral("Компонент"), 84}, {QStringLiteral("Размер"), 100}});
    header->setGeometry(0, 0, 300, 25);
    window.show();
    // Ends the test early if a section is missing, since the lines below ask for sections 0 and 1.
    ASSERT_EQ(header->SectionCount(), 2);
    EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Компонент"));
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Размер"));
    EXPECT_EQ(header->SectionWidth(0), 84);
    // The second section begins where the first ends, so its position equals the first one's
    // width.
    EXPECT_EQ(header->sectionPosition(1), 84);

    // A drag at the border between the sections changes nothing.
    QWidget* area = header->viewport();
    // Column 83 is the last of the first section, right at the border where a header that allowed
    // resizing would take hold of it.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(83, 12));
    QTest::mouseMove(area, QPoint(150, 12));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_EQ(header->SectionWidth(0), 84);

    // Setting the width from code still works, even to more than the header's own 300 pixels, and
    // moves the next section along.
    header->SetSectionWidth(0, 313);
    EXPECT_EQ(header->SectionWidth(0), 313);
    EXPECT_EQ(header->sectionPosition(1), 313);
    window.hide();
}

} // namespace

namespace {

// A 3 x 2 picture of six distinct colours.
QPixmap SixColours()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb colours[]
        = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
    // Fills row by row: colour 4 goes to column 1 of row 1.
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, colours[i]);
    return QPixmap::fromImage(picture);
}

} // namespace

// The old image control's Stretch: each pixel becomes a sharp block filling
// the control, the same as the picture scaled without smoothing.
TEST(StretchedImage, DrawsEachPixelAsASharpBlock)
{
    QWidget ground;
    ground.resize(40, 30);
    // 3 x 2 pixels stretched to 30 x 20 make blocks of 10 x 10.
    QLabel* image = Platform::MakeStretchedImage(&ground, "ImageTest", {5, 5, 30, 20}, SixColours());
    EXPECT_EQ(image->objectName(), QStringLiteral("ImageTest"));
    // Both pictures are brought to one format, because QImage counts images of different formats
    // as unequal.
    const QImage drawn = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = SixColours()
                                .scaled(30, 20, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(30, 20));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawn.pixel(9, 9), qRgb(255, 0, 0)) << "the block's far corner keeps the pixel's colour";
    // The first pixel of the block for column 1, row 1, which is colour 4. With (9, 9) above, it
    // shows that the edge between blocks is sharp.
    EXPECT_EQ(drawn.pixel(10, 10), qRgb(0, 255, 255));
}
