#pragma once

#include "platform/app/Screen.h"

class QListWidget;

// The portable choice: thirteen absurdly old portable computers. Which one
// the user picks is never read; only OK or Cancel counts.
class PortableChoice : public Platform::Screen {
    Q_OBJECT
public:
    explicit PortableChoice(QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    QListWidget* m_listBoxCalcs = nullptr;
};
