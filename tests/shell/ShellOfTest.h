#pragma once

#include "paths/InstallState.h"
#include "shell/Shell.h"
#include "support/ModalDriver.h"

// The shell a test's screens play in front of, built afresh for each test,
// with its screens made as the program body makes them and held under the
// names the program gives them. A fixture takes it as its first base, so that
// the shell exists before the screens that play in front of it.
struct ShellOfTest : TestSupport::ScreensOfTest {
    void Make() override
    {
        shell.plan = PlannedInstallation();
        shell.MainForm = std::make_unique<BackdropScreen>([this] { return shell.ConfirmExit(); });
        shell.QuitForm = std::make_unique<QuitAdvice>();
        shell.ExitForm = std::make_unique<ExitQuestion>(*shell.QuitForm);
        MainForm = shell.MainForm.get();
        QuitForm = shell.QuitForm.get();
        ExitForm = shell.ExitForm.get();
    }
    void Unmake() override
    {
        shell.ExitForm.reset();
        shell.QuitForm.reset();
        shell.MainForm.reset();
    }

    Shell shell;
    BackdropScreen* MainForm = nullptr;
    ExitQuestion* ExitForm = nullptr;
    QuitAdvice* QuitForm = nullptr;
};
