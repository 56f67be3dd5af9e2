// The file list of the infection screen grows by one line per file and
// shrinks by one per cured file. The time per line must not grow with the
// number of lines the view holds: compare the per-line figures of the sizes.

#include "platform/widgets/RichEditView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QString FileLine(int i) { return QStringLiteral("C:\\USR\\BIN\\PROGRAM-NUMBER-%1").arg(i); }

// Adding `lines` lines one by one, each then replaced by itself with its
// ending, then removing them one by one, on a shown view: the screen's
// changes at their finest, one line per display frame.
void BM_AddThenRemoveLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    Platform::RichEditView view;
    view.resize(449, 233);
    view.show();
    for (auto _ : state) {
        for (int i = 0; i < lines; ++i) {
            view.ReplaceLastLines(0, {FileLine(i)});
            view.ReplaceLastLines(1, {FileLine(i) + QStringLiteral(" - заражен успешно")});
        }
        for (int i = 0; i < lines; ++i)
            view.ReplaceLastLines(1, {});
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_AddThenRemoveLines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One line added and removed at the end of a view that already holds many:
// the cost of a step of the show deep into a long list.
void BM_OneLineAtTheEndOf(benchmark::State& state)
{
    Platform::RichEditView view;
    view.resize(449, 233);
    view.show();
    for (int i = 0; i < state.range(0); ++i)
        view.ReplaceLastLines(0, {FileLine(i)});
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.ReplaceLastLines(0, {FileLine(0)});
        view.ReplaceLastLines(1, {});
    }
}
BENCHMARK(BM_OneLineAtTheEndOf)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
