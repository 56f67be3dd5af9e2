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
#include "shell/BackdropScreen.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellStage.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The wizard and its dialogs, with the exit question behind them, created
// afresh for each test as the program body creates them, so the wizard's
// run-long state is as it is at program start.
class SetupScreensTest : public TestSupport::ScreensTest {
public:
    SetupScreensTest()
        : ScreensTest(Platform::Concatenated({::ShellScreens(), SetupStage().screens}))
    {
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
        Platform::ClearTerminatedForTests();
    }

    static WizardRunState& Run() { return WizForm->RunState(); }

    static void Click(QWidget* screen, const char* button)
    {
        screen->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};
