#pragma once

#include "IdleScheduler.h"
#include "paths/InstallState.h"
#include "platform/app/Screen.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class ShellStage;
namespace Platform {
class Timer;
}

// The main form: a borderless window over the whole screen with a
// black-to-red gradient and the blinking "ИНСТАЛЛ" panel. It owns the
// installation state, runs the idle scheduler and, on its first activation,
// the sequence of screens that makes up the whole show.
class BackdropScreen : public Platform::Screen {
    Q_OBJECT
public:
    // The backdrop asks its stage's exit question before the program ends.
    explicit BackdropScreen(const ShellStage& shell, QWidget* parent = nullptr);

    // Tick of the idle scheduler, every 700 ms.
    void BlinkInstallPanel(bool& done);

    // The application's idle handler and key hook.
    void RunIdleTasks(bool& done);
    bool HandleAppMessage(int virtualKey);

    // The screens shown one after the other on the first activation; the
    // program body sets them. Each goes on only when the one before
    // returned OK; the last is shown only when all before it did, and its
    // own result is not looked at.
    void SetScreenSequence(std::vector<Platform::Screen*> screens);
    // Work that can wait until the backdrop is on the screen, such as
    // creating the later screens and setting the sequence: it runs once, on
    // the first activation, after the backdrop is painted and before the
    // sequence starts.
    void SetShowPreparation(std::function<void()> prepare);
    // The idle table, in the order of every pass; the program body gives
    // the rows of every screen. Rows are appended to the slots already set.
    void SetIdleTable(const IdleTable& rows);

    IdleScheduler& Scheduler() { return m_scheduler; }
    // Where the installation pretends to go; every later screen reads it,
    // the custom installation changes it.
    Installation& InstallationPlan() { return m_installation; }
    bool FirstActivation() const { return m_firstActivation; }

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool& canClose) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void RunScreenSequence();

    IdleScheduler m_scheduler;
    Installation m_installation;
    bool m_firstActivation = false;
    QLabel* m_panelInstall = nullptr;
    Platform::Timer* m_timerMain = nullptr;
    std::vector<Platform::Screen*> m_sequence;
    std::function<void()> m_prepareShow;
    const ShellStage& m_shell;
};

// The colour of one row of the backdrop, for a client area `height` rows high.
QColor GradientRowColor(int row, int height);
