/*
 * Checks the two dialogs that guard leaving the program, and the motion of their icons.
 * ConfirmExit opens the exit question; a yes there opens the quit dialog, and only F10 in that one
 * confirms, which also terminates the application. Both dialogs are modal, so each test arms its
 * answers first and nests the quit dialog's answer inside the exit question's. The icon tests need
 * no window: they feed positions to the step functions and compare the results.
 */
#include "assets/Pictures.h"
#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellOfTest.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using TestSupport::WhenShown;

// Fresh exit and quit dialogs for each test, as the program body makes them.
class ExitDialogsTest : protected ShellOfTest, public TestSupport::ScreensTest {
protected:
    // The shell is the first base, so it is already built when the second base receives a
    // reference to it; swapping the bases would hand over an unbuilt object.
    ExitDialogsTest()
        : ScreensTest(static_cast<ShellOfTest&>(*this))
    {
    }

    // Opens the quit dialog from the exit dialog with `open`, then ends the
    // quit dialog with `answer`; returns what ConfirmExit said.
    bool ConfirmThrough(std::function<void(QWidget*)> open, std::function<void(QWidget*)> answer)
    {
        // The quit dialog's answer is armed before `open` runs, because `open` returns only after
        // that dialog has closed. ConfirmExit below in turn blocks until both are done.
        WhenShown("ExitForm", [=](QWidget* exitForm) {
            WhenShown("QuitForm", answer);
            open(exitForm);
        });
        return ExitForm->ConfirmExit();
    }
};

void PressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

TEST_F(ExitDialogsTest, EnterOpensTheQuitDialogWhoseEveryAnswerButF10IsNo)
{
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> answers = {
        {"Enter", [](QWidget* q) { QTest::keyClick(q, Qt::Key_Return); }},
        {"Esc", [](QWidget* q) { QTest::keyClick(q, Qt::Key_Escape); }},
        {"OK button", [](QWidget* q) { q->findChild<QPushButton*>("ButtonOk")->click(); }},
        {"window close", [](QWidget* q) { q->close(); }},
    };
    for (const auto& [name, answer] : answers) {
        // The init-capture gives the lambda a variable of its own, as C++17 does not let a lambda
        // capture a structured binding directly.
        WhenShown("ExitForm", [&, answer = answer](QWidget* exitForm) {
            WhenShown("QuitForm", answer);
            PressEnter(exitForm);
        });
        EXPECT_FALSE(ExitForm->ConfirmExit()) << name;
        EXPECT_FALSE(ExitForm->ExitConfirmed()) << name;
        EXPECT_FALSE(Platform::Terminated()) << name;
        EXPECT_NE(ExitForm->ModalResult(), Platform::mrYes) << name;
    }
}

TEST_F(ExitDialogsTest, EscAnswersNo)
{
    WhenShown("ExitForm", [](QWidget* exitForm) { QTest::keyClick(exitForm, Qt::Key_Escape); });
    EXPECT_FALSE(ExitForm->ConfirmExit());
    // Esc must give a real No and not merely close the window with some other result.
    EXPECT_EQ(ExitForm->ModalResult(), Platform::mrNo);
}

TEST_F(ExitDialogsTest, F10InTheQuitDialogConfirmsWhateverTheModifiers)
{
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
             Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::ControlModifier | Qt::AltModifier}) {
        // Takes back the confirmation left by the round before. Without it ConfirmExit would
        // return true at once, no dialog would open and the key would never be sent.
        ExitForm->ForceExit(false);
        // Each modifier in a run of its own.
        const Platform::ApplicationRun run;
        const bool answer = ConfirmThrough(PressEnter, [modifiers](QWidget* q) {
            // The key goes to the focused button; the dialog previews it.
            QTest::keyClick(q->findChild<QPushButton*>("ButtonOk"), Qt::Key_F10, modifiers);
        });
        EXPECT_FALSE(answer) << "the caller is ended by the termination, not by its own close";
        EXPECT_TRUE(ExitForm->ExitConfirmed());
        EXPECT_TRUE(Platform::Terminated());
        EXPECT_EQ(ExitForm->ModalResult(), Platform::mrYes);
    }
    // From now on every close is let through without a question.
    EXPECT_TRUE(ExitForm->ConfirmExit());
    EXPECT_FALSE(ExitForm->isVisible());
}

TEST_F(ExitDialogsTest, ForceExitConfirmsWithoutAsking)
{
    ExitForm->ForceExit(true);
    EXPECT_TRUE(Platform::Terminated());
    EXPECT_TRUE(ExitForm->ConfirmExit());
}

TEST_F(ExitDialogsTest, MenuShortcutsActAsYesOrNo)
{
    struct Case {
        Qt::Key key;
        // True for the shortcuts that mean yes; they lead on to the quit dialog instead of closing
        // the question.
        bool opensQuitDialog;
    };
    const Case cases[] = {
        {Qt::Key_F1, true},
        {Qt::Key_F2, false},
        {Qt::Key_F3, false},
        {Qt::Key_F4, true},
        {Qt::Key_F5, false},
        {Qt::Key_F6, false},
        {Qt::Key_F7, true},
        {Qt::Key_F8, false},
        {Qt::Key_F9, false},
        {Qt::Key_F10, false},
    };
    const auto chord = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    for (const auto& c : cases) {
        // Stays false unless the quit dialog really opens, so a No shortcut that opened it by
        // mistake would have no answer waiting.
        bool quitShown = false;
        WhenShown("ExitForm", [&](QWidget* exitForm) {
            if (c.opensQuitDialog) {
                WhenShown("QuitForm", [&](QWidget* q) {
                    quitShown = true;
                    q->findChild<QPushButton*>("ButtonOk")->click();
                });
            }
            // The chord goes to the native window handle, not to a child widget, so it does not
            // depend on which button has the focus.
            QTest::keyClick(exitForm->windowHandle(), c.key, chord);
        });
        EXPECT_FALSE(ExitForm->ConfirmExit());
        EXPECT_EQ(quitShown, c.opensQuitDialog) << "F" << (c.key - Qt::Key_F1 + 1);
        // No is right even for the yes shortcuts, since the quit dialog was left with its OK
        // button, which does not confirm. The printed number counts from F1: F4 gives 3 + 1 = 4.
        EXPECT_EQ(ExitForm->ModalResult(), Platform::mrNo) << "F" << (c.key - Qt::Key_F1 + 1);
    }
}

TEST_F(ExitDialogsTest, EveryButtonActsAsYesOrNo)
{
    const std::pair<const char*, bool> buttons[] = {
        {"ButtonDa", true},
        {"ButtonNet", false},
        {"ButtonOtmena", false},
        {"ButtonOk", true},
        {"ButtonCancler", false},
        {"ButtonAny", false},
        {"ButtonYes", true},
        {"ButtonNo", false},
        {"ButtonIgnore", false},
        {"ButtonAlreadyNo", false},
    };
    for (const auto& [name, yes] : buttons) {
        bool quitShown = false;
        WhenShown("ExitForm", [&, name = name, yes = yes](QWidget* exitForm) {
            // Only a yes button gets a quit dialog to answer. Esc there refuses the exit, so every
            // button ends in false and only the showing tells them apart.
            if (yes)
                WhenShown("QuitForm", [&](QWidget* q) {
                    quitShown = true;
                    QTest::keyClick(q, Qt::Key_Escape);
                });
            exitForm->findChild<QPushButton*>(name)->click();
        });
        EXPECT_FALSE(ExitForm->ConfirmExit());
        EXPECT_EQ(quitShown, yes) << name;
    }
}

TEST_F(ExitDialogsTest, DialogsBeepOnShow)
{
    // The beep is read while the quit dialog is open, when its error beep has followed the
    // question beep of the dialog before it.
    ConfirmThrough(PressEnter, [this](QWidget* q) {
        EXPECT_EQ(sounds.LastBeepKind(), int(Platform::kBeepError));
        QTest::keyClick(q, Qt::Key_Escape);
    });
    // The last beep is now the quit dialog's, so finding the question kind here proves that the
    // exit question beeped anew.
    WhenShown("ExitForm", [this](QWidget* exitForm) {
        EXPECT_EQ(sounds.LastBeepKind(), int(Platform::kBeepQuestion));
        QTest::keyClick(exitForm, Qt::Key_Escape);
    });
    ExitForm->ConfirmExit();
}

// The bounce, as a pure step: the icon falls 20 px a tick from 16,16, hits
// the bottom and turns upwards with a random horizontal step.
TEST_F(ExitDialogsTest, TheMenuWritesItsShortcutsShiftFirst)
{
    const char* items[] = {"MenuItemDa", "MenuItemNet", "MenuItemOtmena", "MenuItemOK", "MenuItemCancler",
        "MenuItemAny", "MenuItemYes", "MenuItemNo", "MenuItemIgnore", "MenuItemAlreadyNo"};
    // The names stand in menu order, so the running number must give F1 for the first and F10 for
    // the tenth.
    int number = 1;
    for (const char* name : items) {
        SCOPED_TRACE(name);
        auto* item = ExitForm->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        // The menu shows what follows the tab in place of Qt's own wording.
        EXPECT_EQ(item->text().section(QLatin1Char('\t'), 1), QStringLiteral("Shift+Ctrl+Alt+F%1").arg(number++));
    }
}

TEST_F(ExitDialogsTest, TheQuitDialogShowsTheProgramsErrorPicture)
{
    const QPixmap shown = QuitForm->findChild<QLabel*>("ImageError")->pixmap();
    EXPECT_EQ(shown.toImage(), Pictures::ErrorIcon().toImage());
}

// Traces the default motion of 0 across and 20 down. Thirteen ticks take the top from 16 to 276;
// the next would reach 296, but the lowest place is 312 - 32 = 280, so the icon stops there and
// new steps are drawn.
TEST(BounceErrorIcon, FallsAndBouncesOffTheBottom)
{
    BounceMotion motion;
    const IconArea area {423, 312, 32, 32};
    IconPos icon {16, 16};
    for (int top = 36; top <= 276; top += 20) {
        icon = NextBouncePosition(icon, area, motion);
        ASSERT_EQ(icon.left, 16);
        ASSERT_EQ(icon.top, top);
    }
    icon = NextBouncePosition(icon, area, motion);
    EXPECT_EQ(icon.left, 16) << "the old horizontal step still applies in the tick of the hit";
    EXPECT_EQ(icon.top, 280);
    EXPECT_GE(motion.dx, 1);
    EXPECT_LE(motion.dx, 99);
    EXPECT_LT(motion.dy, 0) << "reflected upwards";
    // The two steps are the legs of a right triangle with the speed, 100, as its longest side: a
    // horizontal step of 60 goes with a vertical one of 80. The range 1 to 99 keeps either from
    // taking it all.
    EXPECT_EQ(-motion.dy, std::lround(std::sqrt(10000.0 - motion.dx * motion.dx)));
}

TEST(BounceErrorIcon, StaysInsideTheDialogForever)
{
    BounceMotion motion; // whatever the draws, the clamp holds
    const IconArea area {423, 312, 32, 32};
    IconPos icon {16, 16};
    for (int i = 0; i < 20000; ++i) {
        icon = NextBouncePosition(icon, area, motion);
        ASSERT_GE(icon.left, 0);
        // The icon's left edge may reach 423 - 32 = 391 and its top 312 - 32 = 280; beyond that a
        // part of it would leave the area.
        ASSERT_LE(icon.left, 391);
        ASSERT_GE(icon.top, 0);
        ASSERT_LE(icon.top, 280);
    }
}

TEST(BounceErrorIcon, MagnitudesFollowTheSpeed)
{
    // A touch exactly on the edge draws new magnitudes but reflects nothing.
    BounceMotion motion {.speed = 100, .dx = -5, .dy = 5};
    // The step leads to 5 - 5 = 0 across, exactly the left edge, and to 105 down, far from any
    // edge. A sign turns only when the icon would pass the edge, so both signs must stay.
    const IconPos icon = NextBouncePosition({5, 100}, IconArea {423, 312, 32, 32}, motion);
    EXPECT_EQ(icon.left, 0);
    EXPECT_LT(motion.dx, 0) << "sign kept: not beyond the edge";
    EXPECT_GT(motion.dy, 0);
}

// The two draws become steps of a - 1 across and b - 2 down, so 1 and 2 stand still while 0 and 0
// move from 100,100 to 99,98. A step that leaves the area is knocked back by 5: -1 becomes 4. The
// limits are 311 - 32 = 279 across and 232 - 32 = 200 down, so 280 becomes 275 and 201 becomes
// 196.
TEST(JitterConfirmIcon, StepsAndEdgeKnocks)
{
    struct Case {
        IconPos from;
        int a, b;
        IconPos to;
    };
    const IconArea area {311, 232, 32, 32};
    const Case cases[] = {
        {{100, 100}, 1, 2, {100, 100}}, {{100, 100}, 0, 0, {99, 98}}, {{100, 100}, 2, 3, {101, 101}},
        {{0, 100}, 0, 2, {4, 100}},     // to left -1: knocked to 4
        {{279, 100}, 2, 2, {275, 100}}, // to left 280: knocked to 275
        {{100, 0}, 1, 1, {100, 4}},     // to top -1: 4
        {{100, 0}, 1, 0, {100, 3}},     // to top -2: 3
        {{100, 200}, 1, 3, {100, 196}}, // to top 201: 196
    };
    for (const auto& c : cases) {
        const IconPos to = JitterStep(c.from, c.a, c.b, area);
        EXPECT_EQ(to.left, c.to.left) << c.from.left << "," << c.from.top << " a=" << c.a << " b=" << c.b;
        EXPECT_EQ(to.top, c.to.top) << c.from.left << "," << c.from.top << " a=" << c.a << " b=" << c.b;
    }
}

} // namespace
