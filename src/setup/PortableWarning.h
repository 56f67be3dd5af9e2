#pragma once

#include "platform/app/Screen.h"

// The verdict on the portable choice: the computer is too old. The wizard
// shows it again after every OK, until the user gives up with Cancel.
class PortableWarning : public Platform::Screen {
    Q_OBJECT
public:
    explicit PortableWarning(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};
