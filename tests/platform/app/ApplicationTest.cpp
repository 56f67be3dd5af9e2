/*
 * Exercises the application services that Qt does not give in the wanted form, among them key
 * codes, message boxes, the screen cursor and immediate painting. Tests that expect a modal box
 * register a callback first; it reads the box and clicks OK, which lets the waiting code go on.
 * The key hook and the cursor belong to the whole application, so the tests that set them also
 * reset them.
 */
#include "platform/app/Application.h"
#include "platform/app/KeyCodes.h"
#include "platform/app/MessageBox.h"
#include "platform/app/Random.h"
#include "platform/app/TickCount.h"
#include "platform/system/Error.h"
#include "support/EventLoop.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <set>

namespace {

// The expected numbers are Windows virtual key codes: F10 is 0x70 + 9 = 0x79, with or without
// Shift. Ctrl turns Pause (0x13) into Cancel (3) but leaves C as plain 'C'.
TEST(KeyCodes, OldVirtualKeyCodes)
{
    struct Case {
        QKeyEvent event;
        int expected;
    };
    const Case cases[] = {
        // X11 turns Ctrl+Pause into Break; Qt gives key 0 and the Break keysym.
        {QKeyEvent(QEvent::KeyPress, 0, Qt::ControlModifier, 0, 0xff6b, 0), 3},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_Cancel, Qt::NoModifier), 3},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_Pause, Qt::ControlModifier), 3},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_Pause, Qt::NoModifier), 0x13},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier), 0x70},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier), 0x79},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), 'A'},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier), 0x1B},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier), 0x0D},
        {QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier), 'C'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::VirtualKeyOf(c.event), c.expected) << "key " << c.event.key();
}

TEST(KeyHook, SeesEachKeyPressOnceAndCanSwallowIt)
{
    std::vector<int> seen;
    // Returning true swallows the key, so here only Cancel is kept from the edit.
    Platform::SetKeyDownHook([&](int key) {
        seen.push_back(key);
        return key == Platform::kVirtualKeyCancel;
    });
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Through the window, as real key presses come: window, then focus widget.
    for (const auto& [key, text] : {std::pair {Qt::Key_B, "b"}, {Qt::Key_Cancel, ""}, {Qt::Key_C, "c"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(window.windowHandle(), &press);
        QCoreApplication::sendEvent(window.windowHandle(), &release);
    }
    // The hook refers to the local vector, so it is removed before that goes out of scope.
    Platform::SetKeyDownHook({});
    // Six events give three entries: releases are not reported, and a press that passes the window
    // and then the focus widget is reported once.
    EXPECT_EQ(seen, (std::vector<int> {'B', 3, 'C'}));
    EXPECT_EQ(edit->text(), QStringLiteral("bc")) << "the swallowed key never reached the edit";
}

TEST(ErrorReport, AnErrorFromAnEventHandlerIsShownAndTheProgramGoesOn)
{
    Platform::SetTitle(QStringLiteral("Заголовок"));
    QString caption;
    QString text;
    TestSupport::WhenShown("MessageBox", [&](QWidget* box) {
        caption = box->windowTitle();
        text = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // The zero timer fires only inside the event loop, so the error is thrown from a handler and
    // not from the test body.
    QTimer::singleShot(0, [] { throw Platform::Error(QStringLiteral("Ошибка устройства")); });
    // Coming back from this loop is itself part of the check: the exception has not ended it.
    RunLoopUntil([&] { return !text.isEmpty(); });
    EXPECT_EQ(caption, QStringLiteral("Заголовок"));
    EXPECT_EQ(text, QStringLiteral("Ошибка устройства"));
}

TEST(MessageBox, KeepsTheTextExactlyWithLeadingBlanks)
{
    const QString message = QStringLiteral("   Первая строка\n  вторая");
    QString shown;
    // Set up beforehand because the modal box holds up ShowMessageBox until OK is clicked.
    TestSupport::WhenShown("MessageBox", [&](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    Platform::ShowMessageBox("Caption", message, Platform::MessageIcon::Exclamation);
    EXPECT_EQ(shown, message);
}

TEST(TickCount, IsLargeAtStartAndMonotonic)
{
    const Platform::TickClock& clock = Platform::SystemTickClock();
    const int32_t first = clock.Now();
    EXPECT_GE(first, Platform::kTickCountAtStart);
    int32_t previous = first;
    for (int i = 0; i < 1000; ++i) {
        const int32_t now = clock.Now();
        // Equal readings are allowed, since many of the thousand calls fall within one tick.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(Random, CoversItsWholeRangeAndNothingElse)
{
    // With 2000 draws from seven values, the chance that an even generator misses one is
    // negligible, so a missing value means a wrong range.
    std::set<int> values;
    for (int i = 0; i < 2000; ++i) {
        const int value = Platform::Random(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        values.insert(value);
    }
    EXPECT_EQ(values.size(), 7u);
    // An empty range must give 0 too, without dividing by it.
    EXPECT_EQ(Platform::Random(0), 0);
    EXPECT_EQ(Platform::Random(1), 0);
}

TEST(Cursor, HourGlassAndBack)
{
    Platform::SetScreenCursor(Platform::Cursor::HourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The program's own hourglass, not the toolkit's spinner.
    const QCursor* hourGlass = QGuiApplication::overrideCursor();
    EXPECT_EQ(hourGlass->shape(), Qt::BitmapCursor);
    EXPECT_EQ(hourGlass->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(hourGlass->hotSpot(), QPoint(15, 15));
    EXPECT_EQ(hourGlass->pixmap().toImage().pixelColor(15, 15), Qt::black) << "the hot spot lies on the glass";
    Platform::SetScreenCursor(Platform::Cursor::HourGlass); // no second layer
    Platform::SetScreenCursor(Platform::Cursor::Default);
    // Qt stacks override cursors. Had the second HourGlass call pushed another, one Default would
    // have left the first in place and this would not be null.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Counts its paints and what each covered.
class PaintCounter final : public QWidget {
public:
    int paints = 0;
    // Replaced at each paint, so it describes the latest one only.
    QRegion lastPainted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        lastPainted = event->region();
    }
};

TEST(ShowPaintedNow, PaintsWhatIsStillToPaintAndNothingTwice)
{
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Shown but perhaps not yet painted: it is painted now, whole.
    Platform::ShowPaintedNow(window);
    // Exactly one paint is right in both cases: if the window system has already had it painted,
    // the call adds none, otherwise the call does it.
    ASSERT_EQ(window.paints, 1);
    EXPECT_EQ(window.lastPainted, QRegion(window.rect()));
    // Painted: not again.
    Platform::ShowPaintedNow(window);
    EXPECT_EQ(window.paints, 1);
    // A change: that part alone, at once, also asked through a child.
    auto* child = new QWidget(&window);
    child->setGeometry(10, 10, 20, 20);
    child->show();
    // update() only marks the area; nothing is drawn until the next call.
    window.update(QRect(50, 20, 10, 10));
    Platform::ShowPaintedNow(*child);
    // The new child and the marked rectangle are served by one paint of the window. (55, 25) lies
    // inside the rectangle, while (150, 80) lies outside both.
    EXPECT_EQ(window.paints, 2);
    EXPECT_FALSE(window.lastPainted.contains(QPoint(150, 80)));
    EXPECT_TRUE(window.lastPainted.contains(QPoint(55, 25)));
}

} // namespace
