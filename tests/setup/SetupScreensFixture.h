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
#include "shell/ShellOfTest.h"
#include "shell/ShellStage.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The wizard and its dialogs, with the exit question behind them, created
// afresh for each test as the program body creates them, so the wizard's
// run-long state is as it is at program start.
// The stage comes first, so that its screens exist to be listed.
struct SetupStageOfTest : ShellOfTest {
    SetupStage setup {shell};
};

class SetupScreensTest : protected SetupStageOfTest, public TestSupport::ScreensTest {
public:
    SetupScreensTest()
        : ScreensTest(Platform::Concatenated({shell.Screens(), setup.Parts().screens}))
    {
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
        Platform::ClearTerminatedForTests();
    }

    WizardRunState& Run() { return WizForm->RunState(); }
    // The ticks of the stage, for a test that runs them in the idle loop.
    IdleTable Ticks() { return setup.Parts().ticks; }

    SetupWizard*& WizForm = setup.WizForm;
    TypicalProblem*& MaxForm = setup.MaxForm;
    TypicalResult*& MxWrForm = setup.MxWrForm;
    PortableChoice*& PortForm = setup.PortForm;
    PortableWarning*& PrNwForm = setup.PrNwForm;
    CompactInstall*& CmpForm = setup.CmpForm;

    static void Click(QWidget* screen, const char* button)
    {
        screen->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};
