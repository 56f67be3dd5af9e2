/*
 * Opens a real message box for each icon on a made-up desktop and checks where the box, its text
 * and its icon stand. ShowBox takes the measurements while the box is open, closes it and hands
 * them back, so the test itself compares plain rectangles.
 */
#include "platform/app/MessageBox.h"
#include "platform/app/Desktop.h"
#include "platform/app/FrameGeometry.h"
#include "support/FixedDesktop.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class MessageBoxPlacement : public TestSupport::WidgetTest { };

// The box is in desktop coordinates, the text and icon in the box's own. A rectangle stays null
// when its label isn't found or, for the icon, isn't visible.
struct Placed {
    QRect box;
    QRect text;
    QRect icon;
};

Placed ShowBox(Platform::MessageIcon icon, const Platform::Desktop& desktop)
{
    Placed placed;
    // Registered before the box opens, because ShowMessageBox blocks until the click at the end of
    // this callback.
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
        const auto* text = box->findChild<QLabel*>(QStringLiteral("MessageText"));
        const auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        placed.box = box->geometry();
        if (text != nullptr)
            placed.text = QRect(text->mapTo(box, QPoint(0, 0)), text->size());
        if (icon != nullptr && icon->isVisible())
            placed.icon = QRect(icon->mapTo(box, QPoint(0, 0)), icon->size());
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    Platform::ShowMessageBox(QStringLiteral("Caption"), QStringLiteral("A line\r\nand another"), icon, desktop);
    return placed;
}

// Whatever its icon, the box's content lies inside its own frame, below the
// caption, and the box stands in the middle of the show's screen, wherever
// that screen lies among the others.
TEST_F(MessageBoxPlacement, ContentStandsInsideTheFrameAndTheBoxOnTheShowsScreen)
{
    // The area starts at x = 1280, so its centre is (2239, 539), while the neighbour's is (639,
    // 511); a box centred on the wrong screen fails clearly.
    const QRect showArea(1280, 0, 1920, 1080);
    const TestSupport::FixedDesktop desktop(showArea, {QRect(0, 0, 1280, 1024)});
    const QMargins frame = Platform::FrameMargins(Platform::Frame::Dialog);
    for (const auto icon : {Platform::MessageIcon::None, Platform::MessageIcon::Error,
             Platform::MessageIcon::Exclamation, Platform::MessageIcon::Question, Platform::MessageIcon::Information}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const Placed placed = ShowBox(icon, desktop);
        ASSERT_FALSE(placed.text.isNull());
        EXPECT_EQ(placed.icon.isNull(), icon == Platform::MessageIcon::None);
        EXPECT_GE(placed.text.top(), frame.top()) << "the text below the caption";
        EXPECT_GE(placed.text.left(), frame.left());
        if (!placed.icon.isNull()) {
            EXPECT_GE(placed.icon.top(), frame.top()) << "the icon below the caption";
        }
        // Halving odd and even sizes can shift a centre by a pixel; x and y together may be off by
        // one.
        EXPECT_LE((placed.box.center() - showArea.center()).manhattanLength(), 1);
    }
}

} // namespace
