#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The screens of a virtual display: where each lies on it, which one is the
// primary, and the resolution the desktop announces to programs (Xft.dpi,
// as GNOME and KDE set it: 192 for 200 %).
struct ScreenLayout {
    QList<QRect> screens {QRect(0, 0, 1024, 768)};
    int primary = 0; // index into screens; -1: no screen is marked primary
    int dpi = 96;

    // The display that holds every screen, from its top left corner.
    QSize DisplaySize() const;
    // The primary screen, or the first where none is marked (as the toolkit
    // takes it).
    QRect ShowScreen() const;
    // Display pixels per pixel of a program at this resolution (2 at 192 dpi).
    qreal Scale() const { return dpi / 96.0; }
    bool operator==(const ScreenLayout&) const = default;
};

// "1920x1080": one screen of that size.
std::optional<QSize> ReadScreenSize(const QString& text);
// "1280x1024+0+0,*1920x1080+1280+0": the screens by size and position, the
// primary one marked with "*" (none marked: no primary). Screens must not
// overlap or lie at negative positions, and the display they make must stay
// within 8192 x 8192.
std::optional<ScreenLayout> ReadScreenList(const QString& text);
// "2", "1.25": the scale, as the resolution a desktop announces for it
// (96 dpi is 100 %); from 1 to 4.
std::optional<int> ReadScaleDpi(const QString& text);
