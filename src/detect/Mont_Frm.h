#pragma once

#include "platform/Screen.h"

// "Found" hardware, the first: a monitor, with a choice of its type that
// nobody reads.
class TMontForm : public Platform::Screen {
    Q_OBJECT
public:
    explicit TMontForm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

extern TMontForm* MontForm;
