#pragma once

#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "setup/CompactInstall.h"
#include "setup/PortableChoice.h"
#include "setup/PortableWarning.h"
#include "setup/SetupStage.h"
#include "setup/SetupWizard.h"
#include "setup/TypicalProblem.h"
#include "setup/TypicalResult.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellStage.h"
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
        : ScreensTest(Platform::Concatenated({::ShellScreens(), SetupStage().screens}))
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
