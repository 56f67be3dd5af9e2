// The program body's one list of stages gives the show as it always was: the
// idle table's slots and intervals, the screens in the order they are made,
// and the sequence the main form leads the user through.
#include "ProgramBody.h"

#include "custom/CustomInstall.h"
#include "detect/HardwareSearch.h"
#include "finale/ClosingScreen.h"
#include "finale/DosFuneral.h"
#include "infect/InfectionScreen.h"
#include "setup/SetupWizard.h"
#include "shell/BackdropScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramBody, TheIdleTableKeepsItsSlotsInTheirOrder)
{
    std::vector<int32_t> intervals;
    for (const IdleRow& row : TicksOf(Show()))
        intervals.push_back(row.interval);
    // The backdrop's blink, the exit and quit icons; the wizard's blend, the
    // no-space banner; the countdown; the music, two gauges and the
    // infection's step; the grave.
    EXPECT_EQ(intervals, (std::vector<int32_t> {700, 100, 100, 500, 700, 0, 50, 50, 50, 0, 0}));
}

TEST(ProgramBody, TheShowEntersItsScreensInOrder)
{
    EXPECT_EQ(ProgramScreens().size(), 18u) << "the main form and the seventeen screens of the stages";
    Platform::CreateScreens(ProgramScreens());
    EXPECT_EQ(SequenceOf(Show()),
        (std::vector<Platform::Screen*> {Stages().detect.DetcForm, Stages().setup.WizForm, Stages().custom.CustForm,
            Stages().infect.CopyForm, Stages().finale.DOSForm, Stages().finale.InfoForm}));
    Platform::DestroyScreens(ProgramScreens());
    EXPECT_EQ(Stages().shell.MainForm, nullptr);
    EXPECT_EQ(Stages().finale.InfoForm, nullptr);
}

} // namespace
