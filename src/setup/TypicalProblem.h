#pragma once

#include "platform/app/Screen.h"

#include <QString>

class QLabel;

class ShellStage;

// The typical problem of a typical installation, shown for the first typical
// choice of a run: it needs more than the target drive has free.
class TypicalProblem : public Platform::Screen {
    Q_OBJECT
public:
    // The problem names the installation's target drive.
    explicit TypicalProblem(const ShellStage& shell, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    QLabel* m_labelDiskNeed = nullptr;
    QLabel* m_labelDiskFree = nullptr;
    // The need label's creation text: the figure is appended to it on show,
    // so a second showing does not append a second figure.
    QString m_diskNeedText;
    const ShellStage& m_shell;
};
