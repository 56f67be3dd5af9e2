#pragma once

#include "platform/app/Screen.h"

class QComboBox;

struct Installation;

// The disk-3 prompt: it asks for a third installation disk that never turns
// up. OK searches the chosen drive or directory, beeps and stays; only
// Cancel, Esc or closing the window end it.
class Disk3Prompt : public Platform::Screen {
    Q_OBJECT
public:
    // The prompt offers the installation's source drive.
    explicit Disk3Prompt(const Installation& plan, QWidget* parent = nullptr);

    void ButtonOkClick();
    // The search mask of the last OK, for tests.
    const QString& LastSearchMask() const { return m_lastSearchMask; }

protected:
    void FormShow() override;

private:
    QComboBox* m_comboBoxDrive = nullptr;
    QString m_lastSearchMask;
    const Installation& m_plan;
};
