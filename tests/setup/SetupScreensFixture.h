#pragma once

#include "platform/Application.h"
#include "platform/Sound.h"
#include "setup/Cmp_Frm.h"
#include "setup/Max_Frm.h"
#include "setup/MxWr_Frm.h"
#include "setup/Port_Frm.h"
#include "setup/PrNw_Frm.h"
#include "setup/SetupScreens.h"
#include "setup/Wiz_Frm.h"
#include "shell/Exit_Frm.h"
#include "shell/Quit_Frm.h"
#include "shell/ShellScreens.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The wizard and its dialogs, with the exit question behind them, created
// as the program body creates them, and the run-long state of the wizard's
// unit as it is at program start.
class SetupScreensTest : public TestSupport::ScreensTest {
public:
    SetupScreensTest()
        : ScreensTest(Platform::Concatenated({::ShellScreens(), ::SetupScreens()}))
    {
    }

    void SetUp() override
    {
        BlendFactor = kBlendFactorMax;
        BlendRising = false;
        BlendRow = 0;
        FirstTypical = true;
        ScreensTest::SetUp();
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
        Platform::ClearTerminatedForTests();
    }

    static void Click(QWidget* screen, const char* button)
    {
        screen->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

private:
};
