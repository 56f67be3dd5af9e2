/*
 * Describes the shell's screens and ticks as lists tied to this object's pointers. The factories
 * and ticks refer to this object, so it must outlive the lists.
 */
#include "ShellStage.h"

#include "BackdropScreen.h"
#include "ExitQuestion.h"
#include "QuitAdvice.h"

Platform::ScreenList ShellStage::BackdropScreens()
{
    return {Platform::ScreenOf<BackdropScreen>(MainForm, [this] { return new BackdropScreen(*this); })};
}

Stage ShellStage::Parts()
{
    // MainForm has its tick here but is absent from the screens, because BackdropScreens lists it
    // separately.
    return {
        .screens = {Platform::ScreenOf<ExitQuestion>(ExitForm, [this] { return new ExitQuestion(*this); }),
            Platform::ScreenOf(QuitForm)},
        .ticks =
            {
                ScreenTick<&BackdropScreen::BlinkInstallPanel>(700, MainForm),
                ScreenTick<&ExitQuestion::JitterConfirmIcon>(100, ExitForm),
                ScreenTick<&QuitAdvice::BounceErrorIcon>(100, QuitForm),
            },
    };
}

Platform::ScreenList ShellStage::Screens() { return Platform::Concatenated({BackdropScreens(), Parts().screens}); }
