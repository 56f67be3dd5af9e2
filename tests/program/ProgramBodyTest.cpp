// The program body plays the show as it always was: its idle table is the
// design's, slot by slot, and its sequence goes on only while each screen
// returns OK, and ends the program whatever way it ends.
#include "ProgramBody.h"

#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The design's idle table, in the order of every pass.
struct DesignSlot {
    const char* tick;
    const char* screen;
    int32_t interval;
};
const DesignSlot kDesignTable[] = {
    {.tick = "BlinkInstallPanel", .screen = "MainForm", .interval = 700},
    {.tick = "JitterConfirmIcon", .screen = "ExitForm", .interval = 100},
    {.tick = "BounceErrorIcon", .screen = "QuitForm", .interval = 100},
    {.tick = "BlendSkeletonRow", .screen = "WizForm", .interval = 500},
    {.tick = "BlinkNoSpaceLabel", .screen = "MxWrForm", .interval = 700},
    {.tick = "UpdateCountdown", .screen = "CustForm", .interval = 0},
    {.tick = "KeepMusicPlaying", .screen = "CopyForm", .interval = 50},
    {.tick = "SpinGaugeN2", .screen = "CopyForm", .interval = 50},
    {.tick = "SpinGaugeN3", .screen = "CopyForm", .interval = 50},
    {.tick = "InfectionStep", .screen = "CopyForm", .interval = 0},
    {.tick = "GraveStep", .screen = "DOSForm", .interval = 0},
};

TEST(ProgramBody, TheIdleTableIsTheDesignsSlotBySlot)
{
    Show show;
    WriteIdleTable(show);
    ASSERT_EQ(show.shell.scheduler.TaskCount(), std::size(kDesignTable));
    for (size_t slot = 0; slot < std::size(kDesignTable); ++slot) {
        const DesignSlot& design = kDesignTable[slot];
        SCOPED_TRACE(std::string(design.screen) + "::" + design.tick);
        EXPECT_EQ(show.shell.scheduler.Task(slot).interval, design.interval);
        EXPECT_EQ(show.shell.scheduler.Task(slot).dueTime, 0) << "every slot starts due";
    }
}

TEST(ProgramBody, EveryTickWaitsHarmlesslyUntilItsScreenIsMade)
{
    Show show;
    WriteIdleTable(show);
    bool done = true;
    show.shell.scheduler.RunIdleTasks(done);
    EXPECT_TRUE(done) << "no screen, no step";
}

// The screens of the sequence, by object name, in the design's order.
const char* const kSequence[] = {"DetcForm", "WizForm", "CustForm", "CopyForm", "DOSForm", "InfoForm"};

class ProgramBodySequence : public TestSupport::WidgetTest {
protected:
    void TearDown() override
    {
        TestSupport::WidgetTest::TearDown();
        Platform::StopSound();
    }

    // Answers each screen of the sequence as it comes up: OK, except the
    // one at `cancelAt`, which a confirmed exit ends with Cancel. Returns
    // the screens shown.
    static std::vector<std::string> Drive(size_t cancelAt)
    {
        Show show;
        MakeMainForm(show);
        MakeScreens(show);
        std::vector<std::string> shown;
        std::function<void(size_t)> answer = [&](size_t index) {
            if (index >= std::size(kSequence) || index > cancelAt)
                return;
            TestSupport::WhenShown(QString::fromLatin1(kSequence[index]), [&, index](QWidget* widget) {
                shown.emplace_back(kSequence[index]);
                auto* screen = static_cast<Platform::Screen*>(widget);
                if (index == cancelAt) {
                    show.shell.ForceExit();
                    return;
                }
                answer(index + 1);
                screen->SetModalResult(Platform::mrOk);
            });
        };
        answer(0);
        RunSequence(show);
        EXPECT_TRUE(Platform::Terminated()) << "the end of the sequence ends the program";
        return shown;
    }
};

TEST_F(ProgramBodySequence, EachScreenGoesOnOnlyAfterOk)
{
    struct Case {
        size_t cancelAt;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {.cancelAt = 0, .shown = {"DetcForm"}},
        {.cancelAt = 1, .shown = {"DetcForm", "WizForm"}},
        {.cancelAt = 4, .shown = {"DetcForm", "WizForm", "CustForm", "CopyForm", "DOSForm"}},
        {.cancelAt = 5, .shown = {"DetcForm", "WizForm", "CustForm", "CopyForm", "DOSForm", "InfoForm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        const Platform::ApplicationRun run;
        EXPECT_EQ(Drive(c.cancelAt), c.shown);
    }
}

} // namespace
