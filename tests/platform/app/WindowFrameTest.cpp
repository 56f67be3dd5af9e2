// The frame the screens draw themselves: its figures, what a click lands on,
// and how it looks and behaves on a real window.
#include "platform/app/WindowFrame.h"
#include "platform/app/Application.h"
#include "platform/app/Desktop.h"
#include "platform/app/FrameGeometry.h"
#include "platform/app/Screen.h"
#include "support/EventLoop.h"
#include "support/ModalDriver.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Platform::BorderIcons;
using Platform::Frame;
using Platform::FramePart;

// Frame, icons and client size go in; the four rectangles are what must come out, in window
// coordinates. For the dialog of 421 x 66 the width is 3 + 421 + 3 = 427 and the height 3 + 18 + 1
// + 66 + 3 = 91, and the client starts at 3 + 18 + 1 = 22. Its close box starts at 3 + 421 - 2 -
// 16 = 406.
struct LayoutCase {
    const char* what;
    Frame frame;
    BorderIcons icons;
    QSize client;
    QRect window;
    QRect clientRect;
    QRect caption;
    // Empty where there is no close box, which includes a borderless frame that asks for one: it
    // has no caption to put it in.
    QRect closeBox;
};

// The Windows 95 figures: a 3-pixel fixed frame, a caption of 18 (tool
// windows 15) plus one line, caption buttons of 16 x 14 (11 x 11) two pixels
// in from the caption's top right corner.
const LayoutCase kLayouts[] = {
    {"dialog", Frame::Dialog, BorderIcons::None, {421, 66}, {0, 0, 427, 91}, {3, 22, 421, 66}, {3, 3, 421, 18}, {}},
    {"single with close box", Frame::Single, BorderIcons::Close, {593, 391}, {0, 0, 599, 416}, {3, 22, 593, 391},
        {3, 3, 593, 18}, {578, 5, 16, 14}},
    {"dialog with close box", Frame::Dialog, BorderIcons::Close, {421, 66}, {0, 0, 427, 91}, {3, 22, 421, 66},
        {3, 3, 421, 18}, {406, 5, 16, 14}},
    {"tool window", Frame::ToolWindow, BorderIcons::None, {311, 232}, {0, 0, 317, 254}, {3, 19, 311, 232},
        {3, 3, 311, 15}, {}},
    {"tool window with close box", Frame::ToolWindow, BorderIcons::Close, {311, 232}, {0, 0, 317, 254},
        {3, 19, 311, 232}, {3, 3, 311, 15}, {301, 5, 11, 11}},
    {"borderless", Frame::Borderless, BorderIcons::Close, {640, 480}, {0, 0, 640, 480}, {0, 0, 640, 480}, {}, {}},
};

TEST(FrameGeometry, PartsLieWhereWindows95PutThem)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        // Parts that a frame lacks are compared with a default QRect, so the layout must leave
        // them exactly so; another empty rectangle would not be equal.
        const Platform::FrameLayout layout = Platform::LayOutFrame(c.frame, c.icons, c.client);
        EXPECT_EQ(layout.window, c.window);
        EXPECT_EQ(layout.client, c.clientRect);
        EXPECT_EQ(layout.caption, c.caption);
        EXPECT_EQ(layout.closeBox, c.closeBox);
    }
}

struct HitCase {
    QPoint point;
    FramePart part;
};

TEST(FrameGeometry, HitTestFindsEachPart)
{
    // A dialog with a close box, client 421 x 66: window 427 x 91.
    const Platform::FrameLayout layout = Platform::LayOutFrame(Frame::Dialog, BorderIcons::Close, {421, 66});
    // The points sit on both sides of the edges. QRect's right and bottom are inclusive: the
    // caption covers x 3 to 423 and y 3 to 20, the close box x 406 to 421 and y 5 to 18, the
    // client y 22 to 87. The close box lies inside the caption, so it has to win there, while
    // (423, 20), to its right, is caption again.
    const HitCase cases[] = {
        {{-1, 10}, FramePart::Outside},
        {{427, 10}, FramePart::Outside},
        {{0, 0}, FramePart::Border},
        {{2, 40}, FramePart::Border},
        {{200, 21}, FramePart::Border}, // the line under the caption
        {{426, 90}, FramePart::Border},
        {{3, 3}, FramePart::Caption},
        {{405, 10}, FramePart::Caption},
        {{423, 20}, FramePart::Caption},
        {{406, 5}, FramePart::CloseBox},
        {{421, 18}, FramePart::CloseBox},
        {{3, 22}, FramePart::Client},
        {{423, 87}, FramePart::Client},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(Platform::HitTest(layout, c.point), c.part);
    }
}

// A framed screen whose close query the test decides.
class FramedScreen : public Platform::Screen {
public:
    FramedScreen(const QString& name, Frame frame, BorderIcons icons, QSize client = {200, 100})
    {
        setObjectName(name);
        // The short title gives the caption tests some letters to find and leaves the right end
        // free, where they read the bare caption colour.
        SetFrame(frame, QStringLiteral("Ab"), icons);
        SetClientSize(client.width(), client.height());
    }
    std::function<void(bool&)> closeQuery;
    // Lets a test tell a close that was refused from one that was never tried.
    int queries = 0;

protected:
    void FormCloseQuery(bool& canClose) override
    {
        ++queries;
        if (closeQuery)
            closeQuery(canClose);
    }
};

// Navy is the active caption; grey is the inactive one and also the inner shadow of the border;
// silver is the face of the close box and the inactive title.
const QColor kNavy(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);

// Looks for an exact match, so a blended edge pixel of a letter does not count; at least one pixel
// must have the full colour. The area must lie within the image, and an empty one gives false.
bool Has(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

class WindowFrameTest : public TestSupport::WidgetTest {
protected:
    // For screens with a drawn frame, as it reads the layout from their WindowFrame child.
    static Platform::FrameLayout LayoutOf(Platform::Screen& screen)
    {
        return screen.findChild<Platform::WindowFrame*>()->Layout();
    }

    // The caption's colours depend on activation, so showing alone is not enough. A failed ASSERT
    // leaves this helper but not the test that called it.
    static void ShowActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(WindowFrameTest, TheClientAreaIsExactlyTheClientSizeInsideTheFrame)
{
    FramedScreen screen("Framed", Frame::Dialog, BorderIcons::None, {421, 66});
    EXPECT_EQ(screen.size(), QSize(427, 91));
    EXPECT_EQ(screen.ClientArea()->geometry(), QRect(3, 22, 421, 66));
    // Controls belong to the client area, not to the screen: position (0, 0) then falls inside the
    // frame, at (3, 22) of the window.
    auto* button = new QPushButton(screen.ClientArea());
    button->move(0, 0);
    EXPECT_EQ(button->mapTo(&screen, QPoint(0, 0)), QPoint(3, 22));

    screen.SetClientSize(300, 200); // a later size keeps the frame around it
    // 300 + 2 * 3 = 306 wide and 200 + 3 + 18 + 1 + 3 = 225 high.
    EXPECT_EQ(screen.size(), QSize(306, 225));
    EXPECT_EQ(screen.ClientArea()->geometry(), QRect(3, 22, 300, 200));
}

TEST_F(WindowFrameTest, ABorderlessScreenIsItsOwnClientArea)
{
    FramedScreen screen("Bare", Frame::Borderless, BorderIcons::None, {320, 240});
    // Code that puts its controls into ClientArea() therefore works with and without a frame.
    EXPECT_EQ(screen.ClientArea(), &screen);
    EXPECT_EQ(screen.size(), QSize(320, 240));
    EXPECT_TRUE(screen.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(WindowFrameTest, NoWindowManagerFrameAndTheWindowTypeKept)
{
    FramedScreen dialog("Dialog", Frame::Dialog, BorderIcons::Close);
    FramedScreen tool("Tool", Frame::ToolWindow, BorderIcons::None);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    // The frameless hint is a flag beside the window type; replacing the flags instead of adding
    // to them would lose the type.
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_TRUE(tool.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tool.windowType(), Qt::Tool);
}

TEST_F(WindowFrameTest, CenteringCentresTheWholeWindow)
{
    FramedScreen screen("Centred", Frame::Dialog, BorderIcons::None, {421, 66});
    screen.CenterOnScreen();
    const QSize desktop = Platform::SystemDesktop().ShowArea().size();
    // Half of what the window of 427 x 91 leaves free, not the client of 421 x 66. On a desktop of
    // 800 x 600 that is (186, 254), rounded down.
    EXPECT_EQ(screen.pos(), QPoint((desktop.width() - 427) / 2, (desktop.height() - 91) / 2));
}

TEST_F(WindowFrameTest, TheActiveCaptionIsNavyWithWhiteText)
{
    FramedScreen screen("Active", Frame::Dialog, BorderIcons::None);
    ShowActive(screen);
    const QImage image = screen.grab().toImage();
    const QRect caption = LayoutOf(screen).caption;
    // Near the right end, clear of the title; with no border icons there is no box in the way.
    EXPECT_EQ(image.pixelColor(caption.right() - 1, caption.center().y()), kNavy);
    EXPECT_TRUE(Has(image, caption, Qt::white)) << "the title in white";
    EXPECT_FALSE(Has(image, caption, kGrey));
    screen.hide();
}

TEST_F(WindowFrameTest, AnInactiveCaptionIsGreyWithSilverText)
{
    FramedScreen screen("Inactive", Frame::ToolWindow, BorderIcons::None);
    ShowActive(screen);
    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    ShowActive(other);
    // If the other window had not taken the activation, the colours below would say nothing about
    // an inactive caption.
    ASSERT_FALSE(screen.isActiveWindow());
    // Lets the screen deal with the loss of activation before its picture is taken.
    QApplication::processEvents();
    const QImage image = screen.grab().toImage();
    const QRect caption = LayoutOf(screen).caption;
    EXPECT_EQ(image.pixelColor(caption.right() - 1, caption.center().y()), kGrey);
    EXPECT_TRUE(Has(image, caption, kSilver)) << "the title in silver";
    EXPECT_FALSE(Has(image, caption, kNavy));
    EXPECT_FALSE(Has(image, caption, Qt::white));
    other.hide();
    screen.hide();
}

TEST_F(WindowFrameTest, TheBorderIsRaised)
{
    FramedScreen screen("Raised", Frame::Single, BorderIcons::None);
    // grab() paints the widget into an image even though it was never shown.
    const QImage image = screen.grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // On the lit sides white is read one pixel in. On the shadowed sides black is the outermost
    // line, with grey just inside it. Position 40 keeps away from the corners, where the edges
    // meet.
    EXPECT_EQ(image.pixelColor(1, 40), Qt::white) << "lit from the top left";
    EXPECT_EQ(image.pixelColor(40, 1), Qt::white);
    EXPECT_EQ(image.pixelColor(right, 40), Qt::black) << "in shadow at the bottom right";
    EXPECT_EQ(image.pixelColor(40, bottom), Qt::black);
    EXPECT_EQ(image.pixelColor(right - 1, 40), kGrey);
    EXPECT_EQ(image.pixelColor(40, bottom - 1), kGrey);
}

struct IconCase {
    const char* what;
    Frame frame;
    BorderIcons icons;
    bool closeBox;
};

TEST_F(WindowFrameTest, TheCaptionHoldsExactlyTheBorderIconsNamed)
{
    const IconCase cases[] = {
        {"dialog", Frame::Dialog, BorderIcons::None, false},
        {"single", Frame::Single, BorderIcons::Close, true},
        {"tool window", Frame::ToolWindow, BorderIcons::None, false},
        {"tool window with close box", Frame::ToolWindow, BorderIcons::Close, true},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.what);
        FramedScreen screen("Icons", c.frame, c.icons);
        ShowActive(screen);
        const QImage image = screen.grab().toImage();
        const Platform::FrameLayout layout = LayoutOf(screen);
        const QSize button = Platform::MetricsOf(c.frame).button;
        // The middle row of a caption button, which starts two pixels below the caption's top: 3 +
        // 2 + 7 = 12 for a button 14 high, 3 + 2 + 5 = 10 for one 11 high.
        const int row = layout.caption.top() + 2 + button.height() / 2;
        // The close box, when there is one, takes the caption's right end;
        // where a minimize or maximize box would stand there is only caption.
        const int boxes = c.closeBox ? 1 : 0;
        // For the single frame the caption ends at x 202, so this is 202 - 2 - 16 = 184, the pixel
        // just left of the close box at 185. Without a box it is 200.
        const int firstFree = layout.caption.right() - 2 - boxes * button.width();
        EXPECT_EQ(!layout.closeBox.isEmpty(), c.closeBox);
        if (c.closeBox) {
            EXPECT_EQ(image.pixelColor(layout.closeBox.left() + 2, row), kSilver) << "the box's face";
            EXPECT_EQ(image.pixelColor(layout.closeBox.center()), Qt::black) << "its cross";
        }
        // Three button widths to the left leave no room for a box to go unseen: x 184 down to 137
        // in the single frame. The title must not reach this far.
        for (int x = firstFree; x > firstFree - 3 * button.width(); --x)
            ASSERT_EQ(image.pixelColor(x, row), kNavy) << "at " << x;
        screen.hide();
    }
}

TEST_F(WindowFrameTest, TheCloseBoxClosesThroughTheCloseQuery)
{
    FramedScreen screen("Closable", Frame::Single, BorderIcons::Close);
    int attempts = 0;
    screen.closeQuery = [&](bool& canClose) { canClose = ++attempts > 1; };
    TestSupport::WhenShown("Closable", [&](QWidget*) {
        auto* frame = screen.findChild<Platform::WindowFrame*>();
        const QPoint box = frame->Layout().closeBox.center();
        QTest::mouseClick(frame, Qt::LeftButton, {}, box); // refused: stays
        // frame and box are copied because they are locals of the callback, which has returned by
        // the time the timer fires; screen belongs to the test and is still there.
        QTimer::singleShot(50, &screen, [&, frame, box] {
            EXPECT_TRUE(screen.isVisible());
            QTest::mouseClick(frame, Qt::LeftButton, {}, box);
        });
    });
    // Closing by the box counts as Cancel, and the refused first click has not ended the loop.
    EXPECT_EQ(screen.ShowModal(), Platform::mrCancel);
    EXPECT_EQ(attempts, 2);
}

TEST_F(WindowFrameTest, ReleasingOffTheCloseBoxDoesNotClose)
{
    FramedScreen screen("Kept", Frame::Dialog, BorderIcons::Close);
    ShowActive(screen);
    auto* frame = screen.findChild<Platform::WindowFrame*>();
    const Platform::FrameLayout layout = frame->Layout();
    // The press lands on the box but the release does not, so this is a click taken back.
    QTest::mousePress(frame, Qt::LeftButton, {}, layout.closeBox.center());
    QTest::mouseMove(frame, layout.client.center());
    QTest::mouseRelease(frame, Qt::LeftButton, {}, layout.client.center());
    // Gives a close that was merely queued the time to happen before the checks.
    RunLoopFor(20);
    EXPECT_TRUE(screen.isVisible());
    // The close was not even asked about.
    EXPECT_EQ(screen.queries, 0);
    screen.hide();
}

} // namespace
