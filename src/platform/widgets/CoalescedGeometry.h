#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace Platform {

// A window's moves and resizes, handed to the window system at most once per
// display frame. An animation may set a new position on every idle pass
// (a hundred thousand times a second); sending each to the X server would
// flood it and the window manager, while the user only ever sees the newest
// one per frame. So the newest wins and goes out at the next frame boundary.
//
//  - Geometry() is what the program set last, applied or not: animations
//    read back their own figures, as they would from the window itself.
//  - Flush() hands the pending geometry over at once.
//  - Handed() counts the geometries actually handed to the window system.
class CoalescedGeometry : public QObject {
    Q_OBJECT
public:
    explicit CoalescedGeometry(QWidget* window);

    QRect Geometry() const;
    void SetGeometry(const QRect& geometry);
    void Flush();
    bool Pending() const { return m_pending; }
    int Handed() const { return m_handed; }

private:
    int FrameIntervalMs() const;

    QWidget* m_window;
    QRect m_wanted;
    bool m_pending = false;
    int m_handed = 0;
    QTimer m_frame;
    QElapsedTimer m_sinceHanded;
};

} // namespace Platform
