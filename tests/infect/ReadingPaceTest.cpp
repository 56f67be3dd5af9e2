#include "infect/ReadingPace.h"
#include "FakeTickClock.h"

#include <gtest/gtest.h>

namespace {

// How many steps follow at once before one has to wait for the next frame.
int StepsAtOnce(ReadingPace& pace)
{
    int steps = 0;
    while (pace.StepDone() && steps < 100000)
        ++steps;
    return steps;
}

struct PaceCase {
    const char* what;
    int32_t quietMs; // since the last step
    int stepsAtOnce;
};

const PaceCase kCases[] = {
    // 17000 / 640 steps, less the first one and the one that waits
    {"a 60 Hz frame", 17, 25}, {"a 144 Hz frame", 7, 9}, {"no time at all", 0, 0}, // the machine outruns the pace
    {"after a crash box", 10000, 78},                                              // no more than 50 ms saved up
};

TEST(ReadingPace, StepsKeepTheOldPaceBetweenFrames)
{
    for (const PaceCase& c : kCases) {
        SCOPED_TRACE(c.what);
        FakeTickClock clock;
        ReadingPace pace(clock);
        EXPECT_FALSE(pace.StepDone()) << "the first step has no time saved up";
        clock.Advance(c.quietMs);
        EXPECT_EQ(StepsAtOnce(pace), c.stepsAtOnce);
    }
}

TEST(ReadingPace, AThousandFramesReadAsManyStepsAsTheOldScreen)
{
    FakeTickClock clock;
    ReadingPace pace(clock);
    int steps = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        clock.Advance(16);
        steps += StepsAtOnce(pace) + 1;
    }
    // 16 s at a step every 0.64 ms, less the first frame's worth: the pace
    // starts with the first step.
    const int frameWorth = 16 * 1000 / ReadingPace::kStepMicroseconds;
    EXPECT_NEAR(steps, 16000 * 1000 / ReadingPace::kStepMicroseconds - frameWorth, 2);
}

} // namespace
