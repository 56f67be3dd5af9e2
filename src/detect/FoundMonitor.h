#pragma once

#include "platform/app/Screen.h"

// "Found" hardware, the first: a monitor, with a choice of its type that
// nobody reads.
class FoundMonitor : public Platform::Screen {
    Q_OBJECT
public:
    explicit FoundMonitor(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};
