#pragma once

#include "GraveRun.h"
#include "finale/DosFuneral.h"
#include "finale/FinaleStage.h"
#include "finale/PromptHandOff.h"
#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "shell/FakeTickClock.h"
#include "shell/ShellOfTest.h"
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
// creates them, afresh for each test; the grave runs on a fake clock and
// hands off to a counter. The stage comes first, so that its screens exist
// to be listed.
struct FinaleStageOfTest : ShellOfTest {
    FinaleStage finale {shell};
};

class FinaleScreensTest : protected FinaleStageOfTest, public TestSupport::ScreensTest {
public:
    FinaleScreensTest()
        : ScreensTest(Platform::Concatenated({shell.Screens(), finale.Parts().screens}))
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
            [this] {
                bool done = true;
                DOSForm->GraveStep(done);
            },
            [this]() -> const GraveState& { return DOSForm->Grave(); });
    }

    // The finale's ticks, for a test that runs them in the idle loop.
    IdleTable Ticks() { return finale.Parts().ticks; }

    DosFuneral*& DOSForm = finale.DOSForm;
    ClosingScreen*& InfoForm = finale.InfoForm;
    FakeTickClock m_clock;
    CountingHandOff m_handOff;
};
