#pragma once

#include "FrameGeometry.h"

#include <QWidget>

namespace Platform {

// The frame a screen draws around its client area itself, so that it looks
// the same under every window manager (they ignore the hints that would take
// the minimize and maximize boxes off their own frames): the raised border,
// the caption bar with the window's title in the classic colours, and the
// close box when the screen has one.
//
//  - It covers its whole window, below every other child, and follows the
//    window's size and title; it paints nothing over the client area.
//  - Dragging the caption moves the window through the window system.
//  - A click on the close box closes the window the way the window manager's
//    close command does, so the screen's close query decides.
class WindowFrame : public QWidget {
    Q_OBJECT
public:
    explicit WindowFrame(QWidget* window);

    void SetFrame(Frame frame, BorderIcons icons);
    // Where the parts lie in the window as it is sized now.
    FrameLayout Layout() const;

    // The narrowest window of the frame whose caption shows the whole title.
    static int WidthForTitle(Frame frame, BorderIcons icons, const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintCaption(QPainter& painter, const FrameLayout& layout);
    void PaintCloseBox(QPainter& painter, const QRect& box);

    Frame m_frame = Frame::Borderless;
    BorderIcons m_icons = BorderIcons::None;
    bool m_closeBoxHeld = false; // the press began on the close box
    bool m_closeBoxDown = false; // and the mouse is still on it: drawn pushed in
    bool m_movingByHand = false; // the window system cannot move it: we do
    QPoint m_grabOffset;         // from the window's corner to the mouse
};

} // namespace Platform
