#include "Desktop.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {
namespace {

class SystemScreens final : public Desktop {
public:
    QRect ShowArea() const override
    {
        // The toolkit takes the first screen for the primary one when the
        // display marks none, so every window agrees on the same screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
    }

    QList<QRect> OtherScreens() const override
    {
        QList<QRect> others;
        const QScreen* primary = QGuiApplication::primaryScreen();
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen != primary)
                others.append(screen->geometry());
        }
        return others;
    }

    bool Stacks() const override { return QGuiApplication::platformName() != QLatin1String("offscreen"); }
};

} // namespace

const Desktop& SystemDesktop()
{
    static const SystemScreens screens;
    return screens;
}

} // namespace Platform
