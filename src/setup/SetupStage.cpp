/*
 * Describes the setup stage as data: its screens, the wizard as its entry in the sequence, and two
 * periodic ticks.
 */
#include "SetupStage.h"

#include "CompactInstall.h"
#include "PortableChoice.h"
#include "PortableWarning.h"
#include "SetupWizard.h"
#include "TypicalProblem.h"
#include "TypicalResult.h"

Stage SetupStage::Parts()
{
    // The wizard and the typical problem need constructor arguments, hence their own factories.
    // These capture this, so the stage must outlive their use.
    return {
        .screens =
            {
                Platform::ScreenOf<SetupWizard>(WizForm, [this] { return new SetupWizard(*this); }),
                Platform::ScreenOf<TypicalProblem>(MaxForm, [this] { return new TypicalProblem(shell); }),
                Platform::ScreenOf(MxWrForm),
                Platform::ScreenOf(PortForm),
                Platform::ScreenOf(PrNwForm),
                Platform::ScreenOf(CmpForm),
            },
        .sequence = {Entered(WizForm)},
        .ticks =
            {
                ScreenTick<&SetupWizard::BlendSkeletonRow>(500, WizForm),
                ScreenTick<&TypicalResult::BlinkNoSpaceLabel>(700, MxWrForm),
            },
    };
}
