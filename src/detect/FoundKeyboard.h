#pragma once

#include "platform/app/Screen.h"

class QLineEdit;

// "Found" hardware, the second: a keyboard. It lets the user on only with a
// positive whole number of white keys.
class FoundKeyboard : public Platform::Screen {
    Q_OBJECT
public:
    explicit FoundKeyboard(QWidget* parent = nullptr);

    // Enter and Esc run it as well: OK is both default and cancel button.
    void ButtonOkClick();

protected:
    void FormShow() override;

private:
    QLineEdit* m_editKeyb = nullptr;
};
