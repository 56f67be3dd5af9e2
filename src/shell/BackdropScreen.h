#pragma once

#include "platform/app/Screen.h"

#include <functional>

class QLabel;
namespace Platform {
class Timer;
}

// The main form: a borderless window over the whole screen with a
// black-to-red gradient and the blinking "ИНСТАЛЛ" panel. Its first
// activation, once it is on the screen, is where the show begins.
class BackdropScreen : public Platform::Screen {
    Q_OBJECT
public:
    // The backdrop closes only when `confirmExit` says so.
    explicit BackdropScreen(std::function<bool()> confirmExit, QWidget* parent = nullptr);

    // Tick of the idle scheduler, every 700 ms.
    void BlinkInstallPanel(bool& done);

    bool FirstActivation() const { return m_firstActivation; }

signals:
    // Once, on the first activation, after the backdrop is painted and
    // covers the screen; the show runs inside it.
    void FirstActivated();

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool& canClose) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_firstActivation = true;
    QLabel* m_panelInstall = nullptr;
    Platform::Timer* m_timerMain = nullptr;
    std::function<bool()> m_confirmExit;
};

// The colour of one row of the backdrop, for a client area `height` rows high.
QColor GradientRowColor(int row, int height);
