#pragma once

#include <QObject>

class QWidget;

namespace Platform {

// Keeps every open modal window on the screen. A modal screen blocks all
// the program's other windows; when the window manager minimizes or hides
// it (its keyboard shortcut, a task bar, "xdotool windowminimize"), nothing
// would be left to take a key or a click. So it comes back at once, and the
// innermost modal window takes the focus again.
class ModalWindowKeeper : public QObject {
    Q_OBJECT
public:
    explicit ModalWindowKeeper(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void BringBack(QWidget* window);
};

} // namespace Platform
