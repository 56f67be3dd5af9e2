// The whole program as a user meets it: on a virtual display with a window
// manager, driven by keyboard, watched through screenshots.
#include "DesktopSession.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kSearch = QStringLiteral("Поиск установленного оборудования...");
const QString kFound = QStringLiteral("Найдено оборудование");
const QString kExit = QStringLiteral("Выход из программы");
const QString kQuit = QStringLiteral("Можно, конечно, просто F10 нажать...");

class ProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_session.Ready())
            GTEST_SKIP() << "no virtual display: " << m_session.Error().toStdString();
        ASSERT_TRUE(m_session.StartProgram());
        m_search = m_session.WaitForWindow(kSearch, 15000);
        ASSERT_FALSE(m_search.isEmpty()) << "the hardware search did not open";
    }

    // Opens the exit question over the search by the window manager's close.
    QString OpenExitQuestion()
    {
        m_session.Key(m_search, "alt+F4");
        return m_session.WaitForWindow(kExit, 5000);
    }

    DesktopSession m_session;
    QString m_search;
};

bool PanelShown(const QImage& screen)
{
    // The panel's grey face at its left edge, where the gradient is nearly black.
    return screen.pixelColor(20, 60) == QColor(192, 192, 192);
}

TEST_F(ProgramE2E, TheBackdropCoversTheScreenAndBlinks)
{
    const QImage screen = m_session.SaveScreenshot("backdrop");
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    EXPECT_EQ(screen.pixelColor(1000, 0), QColor(0, 0, 0));
    EXPECT_EQ(screen.pixelColor(1000, 767), QColor(255, 0, 0));
    EXPECT_EQ(screen.pixelColor(1000, 384), QColor(127, 0, 0));
    // Watch the panel for about three seconds: it changes every 700 ms.
    int changes = 0;
    bool shown = PanelShown(screen);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        QThread::msleep(50);
        const bool now = PanelShown(m_session.Screenshot());
        changes += now != shown;
        shown = now;
    }
    // A slow screenshot on a busy machine may miss a change, never add one.
    const int expected = static_cast<int>(clock.elapsed() / 700);
    EXPECT_GE(changes, 2);
    EXPECT_LE(changes, expected + 1);
    m_session.SaveScreenshot("backdrop-later");
}

TEST_F(ProgramE2E, RefusingTheExitLeavesTheSearchRunning)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.SaveScreenshot("exit-question");
    m_session.Key(exitQuestion, "Return");
    const QString quit = m_session.WaitForWindow(kQuit, 5000);
    ASSERT_FALSE(quit.isEmpty()) << "Enter presses Да, which opens the quit dialog";
    const QImage first = m_session.SaveScreenshot("quit-dialog");
    QThread::msleep(500);
    const QRect where = m_session.WindowGeometry(quit);
    ASSERT_FALSE(where.isEmpty()) << where.x() << "," << where.y() << " " << where.width() << "x" << where.height();
    const QImage later = m_session.SaveScreenshot("quit-dialog-later");
    EXPECT_NE(first.copy(where), later.copy(where)) << "the error icon moves";
    m_session.Key(quit, "Escape");
    EXPECT_TRUE(m_session.WaitForWindowGone(kQuit, 3000));
    EXPECT_TRUE(m_session.WaitForWindowGone(kExit, 3000)) << "the quit dialog's No closes the question";
    EXPECT_TRUE(m_session.ProgramRunning());
    EXPECT_FALSE(m_session.WaitForWindow(kSearch, 1000).isEmpty());
}

TEST_F(ProgramE2E, F10InTheQuitDialogEndsTheProgram)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.Key(exitQuestion, "shift+ctrl+alt+F4"); // the menu's OK&
    const QString quit = m_session.WaitForWindow(kQuit, 5000);
    ASSERT_FALSE(quit.isEmpty());
    m_session.Key(quit, "F10");
    EXPECT_EQ(m_session.WaitForProgramEnd(5000), 0);
}

TEST_F(ProgramE2E, CtrlBreakEndsTheProgramFromTheExitQuestion)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.Key(exitQuestion, "ctrl+Break");
    EXPECT_EQ(m_session.WaitForProgramEnd(5000), 0);
}

} // namespace
