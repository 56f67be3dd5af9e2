// Plays the infection screen alone over real directories and reports how
// long the show took and how long one call of InfectionStep takes (median,
// 99th percentile, largest). The message boxes and the disk-3 prompt are
// answered as a user would. Calls that showed a box are left out of the
// figures: they wait for the user, not for the disk.
//
//   infect_show_run [DOS directory ...]      (default C:\USR\BIN)
//
// Run it under strace to see that every file is opened for reading only:
//   strace -f -e trace=%file -o trace.txt infect_show_run

#include "infect/Disk3Prompt.h"
#include "infect/InfectStage.h"
#include "infect/InfectionScreen.h"
#include "paths/InstallState.h"
#include "platform/app/Application.h"
#include "shell/BackdropScreen.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

int g_answered = 0;

// Clicks OK in any message box and leaves the disk-3 prompt, after one OK
// in it, with Cancel.
void AnswerLikeAUser(const Disk3Prompt* prompt)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            std::printf("  box \"%s\"\n", qPrintable(box->windowTitle()));
            ++g_answered;
            box->button(QMessageBox::Ok)->click();
        } else if (widget == prompt) {
            ++g_answered;
            prompt->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            prompt->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
        }
    }
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    Platform::Application application(argc, argv);
    Shell shell;
    shell.plan = PlannedInstallation();
    shell.MainForm = std::make_unique<BackdropScreen>([&shell] { return shell.ConfirmExit(); });
    shell.QuitForm = std::make_unique<QuitAdvice>();
    shell.ExitForm = std::make_unique<ExitQuestion>(*shell.QuitForm);
    InfectStage infect;
    infect.CopyForm = std::make_unique<InfectionScreen>(infect, shell.plan, *shell.ExitForm);
    infect.Dsk3Form = std::make_unique<Disk3Prompt>(shell.plan);

    std::vector<double> stepMs;
    // The infection's step, the last of its ticks, timed.
    std::vector<IdleTask> table {
        {.interval = 700, .tick = TickOf(&BackdropScreen::BlinkInstallPanel, shell.MainForm)},
        {.interval = 100, .tick = TickOf(&ExitQuestion::JitterConfirmIcon, shell.ExitForm)},
        {.interval = 100, .tick = TickOf(&QuitAdvice::BounceErrorIcon, shell.QuitForm)},
        {.interval = 50, .tick = TickOf(&InfectionScreen::KeepMusicPlaying, infect.CopyForm)},
        {.interval = 50, .tick = TickOf(&InfectionScreen::SpinGaugeN2, infect.CopyForm)},
        {.interval = 50, .tick = TickOf(&InfectionScreen::SpinGaugeN3, infect.CopyForm)},
        {.interval = 0, .tick = nullptr},
    };
    table.back().tick = [&stepMs, &infect](bool& done) {
        const int answeredBefore = g_answered;
        const auto start = std::chrono::steady_clock::now();
        infect.CopyForm->InfectionStep(done);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (g_answered == answeredBefore && infect.CopyForm->isVisible())
            stepMs.push_back(took.count());
    };
    shell.scheduler.AddTasks(table);

    TDirStringList& destinations = shell.plan.destinationDirs;
    destinations.Clear();
    QStringList directories = application.arguments().mid(1);
    if (directories.isEmpty())
        directories.append(QStringLiteral("C:\\USR\\BIN"));
    for (const QString& directory : directories)
        destinations.Add(directory);

    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &answers, [&infect] { AnswerLikeAUser(infect.Dsk3Form.get()); });
    answers.start(20);

    QElapsedTimer show;
    show.start();
    const int result = infect.CopyForm->ShowModal();
    const double seconds = static_cast<double>(show.elapsed()) / 1000.0;
    const InfectionEngine& engine = infect.CopyForm->Engine();
    std::printf("files %d, bytes %lld, result %d, answered %d\n", engine.Files().Count(),
        static_cast<long long>(engine.TotalBytes()), result, g_answered);
    std::printf("show took %.2f s; %zu InfectionStep calls: median %.3f ms, p99 %.3f ms, max %.3f ms\n", seconds,
        stepMs.size(), Percentile(stepMs, 0.5), Percentile(stepMs, 0.99), Percentile(stepMs, 1.0));
    const auto over = std::count_if(stepMs.begin(), stepMs.end(), [](double ms) { return ms > 16.0; });
    std::printf("calls over 16 ms: %lld\n", static_cast<long long>(over));
    return result == Platform::mrOk ? 0 : 1;
}
