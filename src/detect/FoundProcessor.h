#pragma once

#include "platform/app/Screen.h"

// "Found" hardware, the last: a processor, whose instruction set the user is
// asked to fill in. Nobody reads it.
class FoundProcessor : public Platform::Screen {
    Q_OBJECT
public:
    explicit FoundProcessor(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};
