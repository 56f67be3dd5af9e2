#pragma once

#include "GraveRun.h"
#include "finale/DosFuneral.h"
#include "finale/FinaleStage.h"
#include "finale/PromptHandOff.h"
#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "shell/FakeTickClock.h"
#include "shell/ShellStage.h"
#include "support/ModalDriver.h"

#include <QTimer>
#include <gtest/gtest.h>

// A hand-off that only counts; its prompt's window is what the test says.
class CountingHandOff final : public PromptHandOff {
public:
    int started = 0;
    int ended = 0;
    int fallbacks = 0;
    Platform::PromptWindow window = Platform::PromptWindow::Unwatched;
    void StartCommandPrompt() override { ++started; }
    void EndCommandPrompt() override { ++ended; }
    Platform::PromptWindow WatchPrompt() override { return window; }
    bool FellBack() const override { return fallbacks > 0; }
    void StartFallback() override { ++fallbacks; }
};

// The finale's screens with the shell behind them, as the program body
// creates them; the grave runs on a fake clock and hands off to a counter.
class FinaleScreensTest : public TestSupport::ScreensTest {
public:
    FinaleScreensTest()
        : ScreensTest(Platform::Concatenated({::ShellScreens(), FinaleStage().screens}))
    {
    }

    void SetUp() override
    {
        ScreensTest::SetUp();
        DOSForm->SetClock(m_clock);
        DOSForm->SetHandOff(m_handOff);
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
        Platform::ClearTerminatedForTests();
    }

    GraveRun Run()
    {
        return GraveRun(
            m_clock,
            [] {
                bool done = true;
                DOSForm->GraveStep(done);
            },
            []() -> const GraveState& { return DOSForm->Grave(); });
    }

    FakeTickClock m_clock;
    CountingHandOff m_handOff;

private:
};
