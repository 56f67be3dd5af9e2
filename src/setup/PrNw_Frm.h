#pragma once

#include "platform/Screen.h"

// The verdict on the portable choice: the computer is too old. The wizard
// shows it again after every OK, until the user gives up with Cancel.
class TPrNwForm : public Platform::Screen {
    Q_OBJECT
public:
    explicit TPrNwForm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

extern TPrNwForm* PrNwForm;
