/*
 * Builds a dialog from a declarative form description and moves its error icon one step per tick.
 * BounceErrorIcon reads the icon's place from the widget, lets NextBouncePosition work out the
 * next one and moves the widget there. Only the velocity is kept between ticks, in m_motion; the
 * position lives in the label itself.
 */
#include "QuitAdvice.h"

#include "assets/Pictures.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/Random.h"
#include "platform/audio/Sound.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

// A zero old value counts as positive, so the initial dx of 0 turns into a move to the right at
// the first touch.
int32_t WithSignOf(int32_t magnitude, int32_t old) { return old < 0 ? -magnitude : magnitude; }

} // namespace

// The step uses the motion as it was on entry; magnitudes drawn here take effect at the next call.
IconPos NextBouncePosition(IconPos icon, const IconArea& area, BounceMotion& motion)
{
    int x = icon.left + motion.dx;
    int y = icon.top + motion.dy;
    // The largest left and top that keep the icon fully inside: a client height of 312 and an icon
    // height of 32 give a maxY of 280.
    const int maxX = area.clientWidth - area.iconWidth;
    const int maxY = area.clientHeight - area.iconHeight;
    const bool hit = x <= 0 || x >= maxX || y <= 0 || y >= maxY;
    if (!hit)
        return {x, y};

    // New magnitudes on every touch; only a position beyond an edge is
    // reflected and clamped.
    const int32_t horizontal = Platform::Random(motion.speed - 1) + 1;
    motion.dx = WithSignOf(horizontal, motion.dx);
    // Keeps the step length near speed: with speed 100 and a dx of 60, dy becomes 80. The root
    // needs dx no larger than speed.
    const double vertical = std::sqrt(double(motion.speed) * motion.speed - double(motion.dx) * motion.dx);
    motion.dy = WithSignOf(static_cast<int32_t>(std::lround(vertical)), motion.dy);
    if (x < 0 || x > maxX) {
        motion.dx = -motion.dx;
        x = x < 0 ? 0 : maxX;
    }
    // With maxY 280, a top of 276 and a dy of 20 give 296: the icon is put at 280 and the new dy
    // turns negative. Landing exactly on 280 keeps the sign, so the following step overshoots and
    // is reflected then.
    if (y < 0 || y > maxY) {
        motion.dy = -motion.dy;
        y = y < 0 ? 0 : maxY;
    }
    return {x, y};
}

namespace {

using Platform::ControlKind;

Platform::FormSpec QuitFormSpec()
{
    return {.name = "QuitForm",
        .frame = Platform::Frame::ToolWindow,
        .caption = QT_TRANSLATE_NOOP("QuitForm", "Можно, конечно, просто F10 нажать..."),
        .clientWidth = 423,
        .clientHeight = 312,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelQuit",
                .place = {64, 16, 345, 233},
                .text = QT_TRANSLATE_NOOP(
                    "QuitForm", "Для выхода из программы завершите все приложения и перезагрузите компьютер"),
                .font = {.pixelHeight = 30}},
            {.kind = ControlKind::Image,
                .name = "ImageError",
                .place = {16, 16, 32, 32},
                .picture = &Pictures::ErrorIcon},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {24, 216, 377, 73},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel,
                .font = {.pixelHeight = 30},
                .modalResult = Platform::mrNo},
        },
        .keyPreview = true};
}

} // namespace

QuitAdvice::QuitAdvice(QWidget* parent)
    : Screen(parent)
{
    // Must come before the lookup below, which finds the label by the name given in the form
    // description.
    Platform::BuildForm(*this, QuitFormSpec());
    m_imageError = Platform::Find<QLabel>(*this, "ImageError");
}

void QuitAdvice::FormShow() { Platform::MessageBeep(Platform::kBeepError); }

void QuitAdvice::FormKeyDown(QKeyEvent* key)
{
    // No modifier is looked at, and the key goes on to the focused control.
    if (key->key() == Qt::Key_F10)
        SetModalResult(Platform::mrYes);
}

void QuitAdvice::BounceErrorIcon(bool&)
{
    // While the dialog is hidden neither the icon nor m_motion changes. The done flag stays true,
    // so the slot waits for its next interval.
    if (!isVisible())
        return;
    const QRect icon = m_imageError->geometry();
    const IconPos next = NextBouncePosition({icon.left(), icon.top()},
        {ClientArea()->width(), ClientArea()->height(), icon.width(), icon.height()}, m_motion);
    m_imageError->move(next.left, next.top);
}
