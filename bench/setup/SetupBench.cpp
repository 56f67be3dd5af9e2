// What the wizard's fade costs the GUI thread: one call of BlendSkeletonRow
// (one row of 77 pixels), the call that ends a pass and puts the blended
// piece on screen, a whole pass, and the repaint that follows it.
#include "setup/SetupStage.h"
#include "setup/SetupWizard.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kSkullRows = 91;
// Hold the wizard, which main makes once the application exists.
SetupStage g_setup;

void BlendCall(benchmark::State& state, int32_t row)
{
    g_setup.WizForm->RunState().blendFactor = 25;
    for (auto _ : state) {
        g_setup.WizForm->RunState().blendRow = row;
        bool done = true;
        g_setup.WizForm->BlendSkeletonRow(done);
        benchmark::DoNotOptimize(done);
    }
}

// A row inside a pass: the tick asks to be called again at once.
void BM_BlendSkeletonRow(benchmark::State& state) { BlendCall(state, kSkullRows / 2); }
BENCHMARK(BM_BlendSkeletonRow);

// The last row of a pass: its blend plus the picture update, once per pass.
void BM_BlendSkeletonRowLastRow(benchmark::State& state) { BlendCall(state, kSkullRows - 1); }
BENCHMARK(BM_BlendSkeletonRowLastRow);

// Everything a pass does, 91 calls, without the repaint.
void BM_BlendPass(benchmark::State& state)
{
    for (auto _ : state) {
        g_setup.WizForm->RunState().blendRow = 0;
        bool done = false;
        while (!done) {
            done = true;
            g_setup.WizForm->BlendSkeletonRow(done);
        }
    }
    state.counters["factor"] = g_setup.WizForm->RunState().blendFactor;
}
BENCHMARK(BM_BlendPass);

// The picture update and the repaint of ImageWiz that it causes.
void BM_PictureUpdateWithRepaint(benchmark::State& state)
{
    auto* image = g_setup.WizForm->findChild<QLabel*>(QStringLiteral("ImageWiz"));
    g_setup.WizForm->RunState().blendFactor = 25;
    for (auto _ : state) {
        g_setup.WizForm->RunState().blendRow = kSkullRows - 1;
        bool done = true;
        g_setup.WizForm->BlendSkeletonRow(done);
        image->repaint();
    }
}
BENCHMARK(BM_PictureUpdateWithRepaint);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QuitAdvice quitForm;
    ExitQuestion exitForm(quitForm);
    g_setup.WizForm = std::make_unique<SetupWizard>(g_setup, exitForm);
    g_setup.WizForm->show();
    QApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_setup.WizForm.reset();
    return 0;
}
