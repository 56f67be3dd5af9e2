#pragma once

#include "platform/app/Screen.h"

#include <QString>

class QLabel;

struct Installation;

// The typical problem of a typical installation, shown for the first typical
// choice of a run: it needs more than the target drive has free.
class TypicalProblem : public Platform::Screen {
    Q_OBJECT
public:
    // The problem names the installation's target drive.
    explicit TypicalProblem(const Installation& plan, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    QLabel* m_labelDiskNeed = nullptr;
    QLabel* m_labelDiskFree = nullptr;
    // The need label's creation text: the figure is appended to it on show,
    // so a second showing does not append a second figure.
    QString m_diskNeedText;
    const Installation& m_plan;
};
