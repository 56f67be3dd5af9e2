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
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The wizard and its dialogs, with the exit question behind them, created
// afresh for each test as the program body creates them, so the wizard's
// run-long state is as it is at program start.
// The stage comes first, so that its screens exist to be listed.
struct SetupStageOfTest : ShellOfTest {
    void Make() override
    {
        ShellOfTest::Make();
        setup.WizForm = std::make_unique<SetupWizard>(setup, *ExitForm);
        setup.MaxForm = std::make_unique<TypicalProblem>(shell.plan);
        setup.MxWrForm = std::make_unique<TypicalResult>();
        setup.PortForm = std::make_unique<PortableChoice>();
        setup.PrNwForm = std::make_unique<PortableWarning>();
        setup.CmpForm = std::make_unique<CompactInstall>();
        WizForm = setup.WizForm.get();
        MaxForm = setup.MaxForm.get();
        MxWrForm = setup.MxWrForm.get();
        PortForm = setup.PortForm.get();
        PrNwForm = setup.PrNwForm.get();
        CmpForm = setup.CmpForm.get();
    }
    void Unmake() override
    {
        setup = SetupStage {};
        ShellOfTest::Unmake();
    }

    SetupStage setup;
    SetupWizard* WizForm = nullptr;
    TypicalProblem* MaxForm = nullptr;
    TypicalResult* MxWrForm = nullptr;
    PortableChoice* PortForm = nullptr;
    PortableWarning* PrNwForm = nullptr;
    CompactInstall* CmpForm = nullptr;
};

class SetupScreensTest : protected SetupStageOfTest, public TestSupport::ScreensTest {
public:
    SetupScreensTest()
        : ScreensTest(static_cast<SetupStageOfTest&>(*this))
    {
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
    }

    WizardRunState& Run() { return WizForm->RunState(); }
    // The stage's slots of the idle table, for a test that runs them in the
    // idle loop.
    void RunTicks()
    {
        shell.scheduler.AddTasks({
            {.interval = 500, .tick = TickOf(&SetupWizard::BlendSkeletonRow, setup.WizForm)},
            {.interval = 700, .tick = TickOf(&TypicalResult::BlinkNoSpaceLabel, setup.MxWrForm)},
        });
    }

    static void Click(QWidget* screen, const char* button)
    {
        screen->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};
