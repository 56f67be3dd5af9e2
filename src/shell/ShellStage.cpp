#include "ShellStage.h"

#include "BackdropScreen.h"
#include "ExitQuestion.h"
#include "QuitAdvice.h"

Platform::ScreenList BackdropScreens() { return {Platform::ScreenOf(MainForm)}; }

Stage ShellStage()
{
    return {
        .screens = {Platform::ScreenOf(ExitForm), Platform::ScreenOf(QuitForm)},
        .ticks =
            {
                ScreenTick<&BackdropScreen::BlinkInstallPanel>(700, MainForm),
                ScreenTick<&ExitQuestion::JitterConfirmIcon>(100, ExitForm),
                ScreenTick<&QuitAdvice::BounceErrorIcon>(100, QuitForm),
            },
    };
}

Platform::ScreenList ShellScreens() { return Platform::Concatenated({BackdropScreens(), ShellStage().screens}); }
