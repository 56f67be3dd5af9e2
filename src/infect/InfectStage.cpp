/*
 * Describes the infection part of the show as data: two screens with their factories, a sequence
 * that enters only CopyForm, and four ticks aimed at that screen.
 */
#include "InfectStage.h"

#include "Disk3Prompt.h"
#include "InfectionScreen.h"

Stage InfectStage::Parts()
{
    // The factories capture this, so the stage must stay alive and in place while they can still
    // be called.
    return {
        .screens =
            {
                Platform::ScreenOf<InfectionScreen>(CopyForm, [this] { return new InfectionScreen(*this); }),
                Platform::ScreenOf<Disk3Prompt>(Dsk3Form, [this] { return new Disk3Prompt(shell); }),
            },
        .sequence = {Entered(CopyForm)},
        .ticks =
            {
                ScreenTick<&InfectionScreen::KeepMusicPlaying>(50, CopyForm),
                ScreenTick<&InfectionScreen::SpinGaugeN2>(50, CopyForm),
                ScreenTick<&InfectionScreen::SpinGaugeN3>(50, CopyForm),
                ScreenTick<&InfectionScreen::InfectionStep>(0, CopyForm),
            },
    };
}
