/*
 * Creates the quit dialog control by control and animates its error icon. Each tick passes the
 * label's current place and the form's size to NextBouncePosition, then moves the label to the
 * result. The velocity is held in the globals below, outside the dialog object, so it does not
 * depend on the dialog's lifetime.
 */
#include "Quit_Frm.h"

#include "assets/Pictures.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

// Stays null until the code that creates the screens assigns it; the constructor does not register
// the dialog here.
TQuitForm* QuitForm = nullptr;

// Length of a step in pixels after the first touch; until then the icon moves by the initial
// BounceDX and BounceDY.
int32_t BounceSpeed = 100;
int32_t BounceDX = 0;
int32_t BounceDY = 20;

namespace {

int32_t WithSignOf(int32_t magnitude, int32_t old) { return old < 0 ? -magnitude : magnitude; }

} // namespace

IconPos NextBouncePosition(IconPos icon, const IconArea& area)
{
    int x = icon.left + BounceDX;
    int y = icon.top + BounceDY;
    const int maxX = area.clientWidth - area.iconWidth;
    const int maxY = area.clientHeight - area.iconHeight;
    // Touching an edge counts as a hit, so new magnitudes are drawn even when the position needs
    // no correction.
    const bool hit = x <= 0 || x >= maxX || y <= 0 || y >= maxY;
    if (!hit)
        return {x, y};

    // New magnitudes on every touch; only a position beyond an edge is
    // reflected and clamped.
    const int32_t horizontal = Platform::Random(BounceSpeed - 1) + 1;
    // The old direction is kept here, and the reflection below flips it only after an overshoot.
    // Both components change on a hit, whichever edge was met.
    BounceDX = WithSignOf(horizontal, BounceDX);
    const double vertical = std::sqrt(double(BounceSpeed) * BounceSpeed - double(BounceDX) * BounceDX);
    BounceDY = WithSignOf(static_cast<int32_t>(std::lround(vertical)), BounceDY);
    // From left 20 with a BounceDX of -30, x is -10. If the new magnitude is 28, BounceDX becomes
    // -28, is flipped to 28, and x is set to 0; the matching vertical magnitude is 96.
    if (x < 0 || x > maxX) {
        BounceDX = -BounceDX;
        x = x < 0 ? 0 : maxX;
    }
    if (y < 0 || y > maxY) {
        BounceDY = -BounceDY;
        y = y < 0 ? 0 : maxY;
    }
    return {x, y};
}

TQuitForm::TQuitForm(QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("QuitForm"));
    SetFrame(Platform::Frame::ToolWindow, QStringLiteral("Можно, конечно, просто F10 нажать..."));
    SetClientSize(423, 312);
    // Lets FormKeyDown see F10 although the focus is on a control.
    SetKeyPreview(true);

    auto* label = Platform::MakeLabel(this, "LabelQuit", {64, 16, 345, 233},
        QStringLiteral("Для выхода из программы завершите все приложения и перезагрузите компьютер"));
    Platform::SetFont(label, 30);
    m_imageError = Platform::MakeImage(this, "ImageError", {16, 16, 32, 32}, Pictures::ErrorIcon());
    auto* ok = Platform::MakeButton(this, "ButtonOk", {24, 216, 377, 73}, QStringLiteral("&OK"));
    Platform::SetFont(ok, 30);
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(Platform::mrNo); });
    SetDefaultButton(ok);
    SetCancelButton(ok);
    CenterOnScreen();
}

void TQuitForm::FormShow() { Platform::MessageBeep(Platform::kBeepError); }

void TQuitForm::FormKeyDown(QKeyEvent* key)
{
    // No modifier is looked at, and the key goes on to the focused control.
    if (key->key() == Qt::Key_F10)
        SetModalResult(Platform::mrYes);
}

void TQuitForm::BounceErrorIcon(bool&)
{
    // A hidden dialog leaves the globals untouched, so the motion pauses with it.
    if (!isVisible())
        return;
    const QRect icon = m_imageError->geometry();
    const IconPos next
        = NextBouncePosition({icon.left(), icon.top()}, {width(), height(), icon.width(), icon.height()});
    m_imageError->move(next.left, next.top);
}
