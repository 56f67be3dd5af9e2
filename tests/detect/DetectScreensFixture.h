#pragma once

#include "detect/DetectStage.h"
#include "detect/FoundKeyboard.h"
#include "detect/FoundMonitor.h"
#include "detect/FoundProcessor.h"
#include "detect/HardwareSearch.h"
#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/audio/Sound.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellStage.h"
#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The four screens of the hardware search, with the exit question behind
// them, created as the program body creates them.
class DetectScreensTest : public TestSupport::ScreensTest {
public:
    DetectScreensTest()
        : ScreensTest(Platform::Concatenated({::ShellScreens(), DetectStage().screens}))
    {
    }

    void SetUp() override { ScreensTest::SetUp(); }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
        Platform::SetScreenCursor(Platform::Cursor::Default);
        Platform::ClearTerminatedForTests();
    }

    static void ClickOk(QWidget* screen) { screen->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click(); }

    static QLineEdit* EditKeybOf(QWidget* screen) { return screen->findChild<QLineEdit*>(QStringLiteral("EditKeyb")); }

    static QLineEdit* EditKeyb() { return EditKeybOf(KeybForm); }

    static Platform::Timer* TimerWait() { return DetcForm->findChild<Platform::Timer*>(QStringLiteral("TimerWait")); }

    static QString WaitingSound() { return Platform::ProgramFile(QStringLiteral("Inst_Kox.dat")); }

private:
};
