#pragma once

#include "shell/BackdropScreen.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellStage.h"

// The shell a test's screens play in front of, built afresh for each test,
// with its screens under the names the program gives them. A fixture takes
// it as its first base, so that the shell exists before its screens are
// listed.
struct ShellOfTest {
    ShellStage shell;
    BackdropScreen*& MainForm = shell.MainForm;
    ExitQuestion*& ExitForm = shell.ExitForm;
    QuitAdvice*& QuitForm = shell.QuitForm;
};
