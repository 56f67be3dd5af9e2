/*
 * Flattens the stages into single lists, keeping the order of the stages and the order within each
 * one.
 */
#include "Stage.h"

Platform::ScreenList ScreensOf(const std::vector<Stage>& stages)
{
    Platform::ScreenList screens;
    for (const Stage& stage : stages)
        screens.insert(screens.end(), stage.screens.begin(), stage.screens.end());
    return screens;
}

IdleTable TicksOf(const std::vector<Stage>& stages)
{
    IdleTable ticks;
    for (const Stage& stage : stages)
        ticks.insert(ticks.end(), stage.ticks.begin(), stage.ticks.end());
    return ticks;
}

// Calls each getter now and stores the pointer it returns, so the screens must have been created
// before.
std::vector<Platform::Screen*> SequenceOf(const std::vector<Stage>& stages)
{
    std::vector<Platform::Screen*> sequence;
    for (const Stage& stage : stages)
        for (const auto& screen : stage.sequence)
            sequence.push_back(screen());
    return sequence;
}
