#pragma once

#include "IconMotion.h"
#include "platform/app/Screen.h"

#include <cstdint>

class QLabel;

// The bouncing icon's motion lives for the whole run, so it goes on where it
// stopped each time the dialog opens again; it starts falling straight down.
struct BounceMotion {
    int32_t speed = 100;
    int32_t dx = 0;
    int32_t dy = 20;
};

// The quit dialog behind the exit question: its big OK button answers No;
// only F10, which its caption hints at, really confirms.
class QuitAdvice : public Platform::Screen {
    Q_OBJECT
public:
    explicit QuitAdvice(QWidget* parent = nullptr);

    // Tick of the idle scheduler, every 100 ms: the error icon bounces.
    void BounceErrorIcon(bool& done);

protected:
    void FormShow() override;
    void FormKeyDown(QKeyEvent* key) override;

private:
    QLabel* m_imageError = nullptr;
    BounceMotion m_motion;
};

// One step of the bounce: the icon's next place, from its place and its
// motion, which a hit changes.
IconPos NextBouncePosition(IconPos icon, const IconArea& area, BounceMotion& motion);
