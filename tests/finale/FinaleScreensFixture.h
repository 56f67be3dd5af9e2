#pragma once

#include "GraveRun.h"
#include "finale/ClosingScreen.h"
#include "finale/DosFuneral.h"
#include "finale/PromptHandOff.h"
#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "shell/FakeTickClock.h"
#include "shell/ShellOfTest.h"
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
// hands off to a counter.
struct FinaleStageOfTest : ShellOfTest {
    void Make() override
    {
        ShellOfTest::Make();
        dosForm = std::make_unique<DosFuneral>(*ExitForm, m_clock, m_handOff);
        infoForm = std::make_unique<ClosingScreen>(*MainForm);
        DOSForm = dosForm.get();
        InfoForm = infoForm.get();
    }
    void Unmake() override
    {
        infoForm.reset();
        dosForm.reset();
        ShellOfTest::Unmake();
    }

    FakeTickClock m_clock;
    CountingHandOff m_handOff;
    std::unique_ptr<DosFuneral> dosForm;
    std::unique_ptr<ClosingScreen> infoForm;
    DosFuneral* DOSForm = nullptr;
    ClosingScreen* InfoForm = nullptr;
};

class FinaleScreensTest : protected FinaleStageOfTest, public TestSupport::ScreensTest {
public:
    FinaleScreensTest()
        : ScreensTest(static_cast<FinaleStageOfTest&>(*this))
    {
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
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

    // The grave's slot of the idle table, for a test that runs it in the
    // idle loop.
    void RunTicks() { shell.scheduler.AddTask(0, TickOf(&DosFuneral::GraveStep, dosForm)); }
};
