#pragma once

#include "IconMotion.h"
#include "platform/app/Screen.h"

#include <cstdint>

class QLabel;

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
};

extern QuitAdvice* QuitForm;

// The bouncing icon's motion lives for the whole run, so it goes on where it
// stopped each time the dialog opens again.
extern int32_t BounceSpeed;
extern int32_t BounceDX;
extern int32_t BounceDY;

// One step of the bounce: the icon's next place, from its place and the
// motion state above, which it updates on a hit.
IconPos NextBouncePosition(IconPos icon, const IconArea& area);
