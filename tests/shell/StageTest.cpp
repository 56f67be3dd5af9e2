/*
 * Checks that a list of stages yields its ticks, screens and sequence in stage order, and that it
 * can be built before the screens exist. The stages refer to two global pointers that
 * CreateScreens fills and DestroyScreens clears, so each test destroys the screens it made.
 */
#include "shell/Stage.h"

#include <gtest/gtest.h>

namespace {

// A screen with a tick that counts its calls.
class CountingScreen : public Platform::Screen {
public:
    void Tick(bool& done)
    {
        ++ticks;
        // Tests set `done` to true beforehand, so false proves that the call reached a screen.
        done = false;
    }
    int ticks = 0;
};

CountingScreen* First = nullptr;
CountingScreen* Second = nullptr;

// Flattened, the ticks are 0: First at 700, 1: Second at 0, 2: First at 50. The last belongs to
// the second stage but drives the first stage's screen.
std::vector<Stage> TwoStages()
{
    return {
        {.screens = {Platform::ScreenOf(First)},
            .sequence = {Entered(First)},
            .ticks = {ScreenTick<&CountingScreen::Tick>(700, First)}},
        {.screens = {Platform::ScreenOf(Second)},
            .sequence = {Entered(Second)},
            .ticks = {ScreenTick<&CountingScreen::Tick>(0, Second), ScreenTick<&CountingScreen::Tick>(50, First)}},
    };
}

TEST(Stage, ATickWaitsHarmlesslyUntilItsScreenExistsAndAfterItIsGone)
{
    const IdleTable ticks = TicksOf(TwoStages());
    bool done = true;
    ticks[0].tick(done);
    EXPECT_TRUE(done) << "no screen, no step";

    const Platform::ScreenList screens = ScreensOf(TwoStages());
    Platform::CreateScreens(screens);
    ticks[0].tick(done);
    // Ticks 0 and 2 both act on First, which makes its count 2.
    ticks[2].tick(done);
    EXPECT_EQ(First->ticks, 2) << "a table built before the screens reaches them once they exist";
    EXPECT_FALSE(done);
    Platform::DestroyScreens(screens);
    EXPECT_EQ(First, nullptr);
    done = true;
    ticks[0].tick(done);
    EXPECT_TRUE(done);
}

TEST(Stage, TheListGivesTheScreensTicksAndSequenceStageByStage)
{
    const std::vector<Stage> stages = TwoStages();
    const IdleTable ticks = TicksOf(stages);
    std::vector<int32_t> intervals;
    for (const IdleRow& row : ticks)
        intervals.push_back(row.interval);
    EXPECT_EQ(intervals, (std::vector<int32_t> {700, 0, 50}));

    const Platform::ScreenList screens = ScreensOf(stages);
    ASSERT_EQ(screens.size(), 2u);
    Platform::CreateScreens(screens);
    // `stages` was built while both pointers were null, yet must give the live screens.
    EXPECT_EQ(SequenceOf(stages), (std::vector<Platform::Screen*> {First, Second}))
        << "the sequence is read once the screens exist";
    Platform::DestroyScreens(screens);
}

} // namespace
