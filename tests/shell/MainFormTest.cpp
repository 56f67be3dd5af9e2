/*
 * Drives the backdrop through painting, blinking, closing and ending the program, with modal
 * screens in front of it. In the tests that play a sequence, showing the backdrop brings its first
 * activation, whose handler blocks in ShowModal. Actions left with WhenShown run inside that
 * nested loop and have to close the screen, so they are registered before the loop that needs them
 * is entered. ForceExit at the end of the handler makes Terminated() true, and that lets
 * RunLoopUntil return.
 */
#include "platform/app/Application.h"
#include "platform/app/Desktop.h"
#include "platform/app/Screen.h"
#include "shell/BackdropScreen.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellOfTest.h"
#include "support/EventLoop.h"
#include "support/ModalDriver.h"

#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSupport::WhenShown;

// A screen of the sequence that the test ends with a chosen result.
class StubScreen : public Platform::Screen {
public:
    explicit StubScreen(const QString& name)
    {
        // WhenShown finds the screen by this object name.
        setObjectName(name);
        SetClientSize(200, 100);
    }
    int shows = 0;

protected:
    void FormShow() override { ++shows; }
};

// The window must have been shown before, since windowHandle() is null until the native window
// exists. sendEvent delivers at once, so a caller may check the outcome without running a loop.
void PressCtrlBreak(QWidget* window)
{
    // As X11 delivers it: key 0, Ctrl, and the Break keysym as native key.
    // It reaches the window first, which hands it on to its focus widget.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::ControlModifier, 0x6e, 0xff6b, 0x4);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::ControlModifier, 0x6e, 0xff6b, 0x4);
    QCoreApplication::sendEvent(window->windowHandle(), &press);
    QCoreApplication::sendEvent(window->windowHandle(), &release);
}

class MainFormTest : protected ShellOfTest, public TestSupport::ScreensTest {
protected:
    MainFormTest()
        : ScreensTest(static_cast<ShellOfTest&>(*this))
    {
    }
    void SetUp() override
    {
        // Must come first: it calls Make, and until then the three screens handed to the ticks
        // below do not exist.
        ScreensTest::SetUp();
        shell.scheduler.AddTasks({
            {.interval = 700, .tick = TickOf(&BackdropScreen::BlinkInstallPanel, shell.MainForm)},
            {.interval = 100, .tick = TickOf(&ExitQuestion::JitterConfirmIcon, shell.ExitForm)},
            {.interval = 100, .tick = TickOf(&QuitAdvice::BounceErrorIcon, shell.QuitForm)},
        });
    }
    // What the first activation starts: the screens shown one after
    // another while they return OK, then the end of the program.
    void OnFirstActivation(std::vector<Platform::Screen*> screens)
    {
        // The list is copied into the handler because the signal comes after this function has
        // returned. The screens themselves are only pointed to and must outlive the run. ForceExit
        // also follows an early break, so the waiting loop ends either way.
        QObject::connect(MainForm, &BackdropScreen::FirstActivated, MainForm, [this, screens] {
            for (Platform::Screen* screen : screens) {
                if (screen->ShowModal() != Platform::mrOk)
                    break;
            }
            shell.ForceExit();
        });
    }
};

TEST(Gradient, RowColours)
{
    struct Case {
        int row, height, red;
    };
    // Red is row * 255 / (height - 1), rounded down: row 384 of 768 gives 97920 / 767 = 127.66, so
    // 127, and row 4 gives 1020 / 767, the first that is not black. A height of 1 would make the
    // divisor 0, hence its own case.
    const Case cases[] = {
        {0, 768, 0}, {767, 768, 255}, {384, 768, 127},  // 384 * 255 / 767
        {1, 768, 0}, {3, 768, 0},                       // 765 / 767
        {4, 768, 1}, {0, 2, 0}, {1, 2, 255}, {0, 1, 0}, // one row: no gradient, black
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientRowColor(c.row, c.height), QColor(c.red, 0, 0)) << c.row << " of " << c.height;
}

TEST_F(MainFormTest, CoversTheScreenWithTheGradient)
{
    const QSize screen = Platform::SystemDesktop().ShowArea().size();
    EXPECT_EQ(MainForm->pos(), QPoint(0, 0));
    EXPECT_EQ(MainForm->size(), screen);
    // The label would cover part of the gradient in the picture.
    MainForm->findChild<QLabel*>("PanelInstall")->hide();
    const QImage image = MainForm->grab().toImage();
    const int last = screen.height() - 1;
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(screen.width() - 1, last), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, last / 2), GradientRowColor(last / 2, screen.height()));
}

TEST_F(MainFormTest, APartialRepaintMatchesAFullOne)
{
    MainForm->findChild<QLabel*>("PanelInstall")->hide();
    const QImage full = MainForm->grab().toImage();
    const QRect strip(37, 200, 300, 41);
    QImage partial(MainForm->size(), QImage::Format_RGB32);
    // The gradient holds no green, so a pixel that is still green was not painted.
    partial.fill(Qt::green);
    // The offset equals the strip's corner because render moves the region's top left to it. This
    // way a pixel has the same coordinates in both images.
    MainForm->render(&partial, strip.topLeft(), QRegion(strip));
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            ASSERT_EQ(partial.pixel(x, y), full.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(partial.pixelColor(5, 5), QColor(Qt::green)) << "nothing painted outside the strip";
}

TEST_F(MainFormTest, ThePanelBlinksEvery700MsWhileTheFirstScreenIsOpen)
{
    StubScreen first("First");
    OnFirstActivation({&first});
    std::vector<qint64> toggles;
    WhenShown("First", [&](QWidget*) {
        auto* panel = MainForm->findChild<QLabel*>("PanelInstall");
        auto* watch = new QTimer(&first);
        auto* clock = new QElapsedTimer;
        clock->start();
        bool shown = panel->isVisible();
        // The label, timer, clock and last state are copied, since the action that declares them
        // has returned when the timer fires. `mutable` lets the copy of `shown` carry over from
        // one look to the next.
        QObject::connect(watch, &QTimer::timeout, &first, [&, panel, clock, watch, shown]() mutable {
            if (panel->isVisible() != shown) {
                shown = panel->isVisible();
                toggles.push_back(clock->elapsed());
            }
            // The screen is closed on success and on timeout alike, as ShowModal returns only
            // then. The timer stops before the clock it reads is deleted.
            if (toggles.size() >= 4 || clock->elapsed() > TestSupport::kPatienceMs) {
                watch->stop();
                delete clock;
                first.SetModalResult(Platform::mrOk);
            }
        });
        watch->start(5);
    });
    MainForm->show();
    RunLoopUntil(Platform::Terminated);
    EXPECT_TRUE(Platform::Terminated()) << "the end of the sequence ends the program";
    ASSERT_GE(toggles.size(), 4u);
    for (size_t i = 1; i < toggles.size(); ++i) {
        // Never faster than every 700 ms, less the scheduler's 55 ms step; a
        // busy machine may only make it later. The exact due times are the
        // scheduler's, tested on a fake clock.
        EXPECT_GE(toggles[i] - toggles[i - 1], 600) << "toggle " << i;
    }
}

TEST_F(MainFormTest, TheFirstActivationComesOnceOnTheShownBackdrop)
{
    std::unique_ptr<StubScreen> first;
    int activations = 0;
    bool backdropVisible = false;
    QObject::connect(MainForm, &BackdropScreen::FirstActivated, MainForm, [&] {
        ++activations;
        backdropVisible = MainForm->isVisible();
        first = std::make_unique<StubScreen>("First");
        first->ShowModal();
        shell.ForceExit();
    });
    WhenShown("First", [&](QWidget*) {
        // A second activation must not start the show again.
        MainForm->activateWindow();
        // Handles what the call above has posted while the screen is still open, so that a
        // repeated activation would be counted.
        QCoreApplication::sendPostedEvents();
        first->SetModalResult(Platform::mrOk);
    });
    MainForm->show();
    RunLoopUntil(Platform::Terminated);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(backdropVisible);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shows, 1);
    EXPECT_FALSE(MainForm->FirstActivation());
}

TEST_F(MainFormTest, ClosingTheBackdropAsksAndStaysOnNo)
{
    StubScreen first("First");
    OnFirstActivation({&first});
    MainForm->show();
    WhenShown("First", [&](QWidget*) {
        // Registered before close(), which asks its question in a nested loop and returns only
        // after the answer.
        WhenShown("ExitForm", [&](QWidget* exitForm) {
            QTest::keyClick(exitForm, Qt::Key_Escape);
            // The delay lets the question close and close() return before the state is checked.
            // The first screen then has to be ended here, or the sequence would never finish.
            QTimer::singleShot(50, &first, [&] {
                EXPECT_TRUE(MainForm->isVisible());
                EXPECT_FALSE(Platform::Terminated());
                first.SetModalResult(Platform::mrOk);
            });
        });
        MainForm->close();
    });
    RunLoopUntil(Platform::Terminated);
    EXPECT_EQ(first.shows, 1);
}

TEST_F(MainFormTest, CtrlBreakEndsTheProgramFromInsideTheQuitDialog)
{
    StubScreen first("First");
    OnFirstActivation({&first});
    int exitResult = -1;
    WhenShown("First", [&](QWidget*) {
        WhenShown("ExitForm", [&](QWidget* exitForm) {
            // Three modal screens are now stacked: First, ExitForm and QuitForm. The key has to
            // unwind all their loops, and ConfirmExit returns only after the inner two have ended.
            WhenShown("QuitForm", [&](QWidget* quitForm) { PressCtrlBreak(quitForm); });
            QTest::keyClick(exitForm, Qt::Key_Return);
        });
        ExitForm->ConfirmExit();
        exitResult = ExitForm->ModalResult();
    });
    MainForm->show();
    RunLoopUntil(Platform::Terminated);
    EXPECT_TRUE(Platform::Terminated());
    EXPECT_TRUE(ExitForm->ExitConfirmed());
    // The question's own result is mrCancel, although the exit counts as confirmed; the two are
    // separate answers.
    EXPECT_EQ(exitResult, Platform::mrCancel);
    EXPECT_FALSE(QuitForm->isVisible());
    EXPECT_FALSE(first.isVisible());
}

TEST_F(MainFormTest, CtrlBreakEndsTheProgramFromTheBackdrop)
{
    MainForm->show();
    PressCtrlBreak(MainForm);
    EXPECT_TRUE(Platform::Terminated());
    EXPECT_TRUE(ExitForm->ExitConfirmed());
}

TEST_F(MainFormTest, CtrlBreakEndsTheProgramBeforeTheDialogsExist)
{
    // ExitForm goes first because it was built with a reference to QuitForm. The fixture's plain
    // pointers to both now dangle, so this test must not use them.
    shell.ExitForm.reset();
    shell.QuitForm.reset();
    MainForm->show();
    PressCtrlBreak(MainForm);
    EXPECT_TRUE(Platform::Terminated());
}

TEST_F(MainFormTest, OtherKeysPassTheHook)
{
    // True means that the hook has taken the message. The code it passes on is tried first, while
    // the program still runs, so that Terminated() can show it had no effect.
    EXPECT_FALSE(shell.HandleAppMessage(0x79));
    EXPECT_FALSE(Platform::Terminated());
    EXPECT_TRUE(shell.HandleAppMessage(3));
    EXPECT_TRUE(Platform::Terminated());
}

} // namespace
