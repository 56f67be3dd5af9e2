#pragma once

#include "detect/Detc_Frm.h"
#include "detect/DetectScreens.h"
#include "detect/Keyb_Frm.h"
#include "detect/Mont_Frm.h"
#include "detect/Prcs_Frm.h"
#include "platform/Application.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "shell/Exit_Frm.h"
#include "shell/Quit_Frm.h"
#include "shell/ShellScreens.h"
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
        : ScreensTest(Platform::Concatenated({::ShellScreens(), ::DetectScreens()}))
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
