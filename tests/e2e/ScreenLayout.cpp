/*
 * Turns text for a virtual display's screen size, screen list and scale into checked values, and
 * works out the display a list of screens needs. The readers return nullopt for refused text,
 * never a partial result. The list reader passes each screen's size through the single-size
 * reader, then measures the finished layout.
 */
#include "ScreenLayout.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int kLargestDisplay = 8192;

} // namespace

QSize ScreenLayout::DisplaySize() const
{
    QRect all;
    for (const QRect& screen : screens)
        all = all.united(screen);
    // QRect's right and bottom are the last pixels inside: 1280x1024+0+0 with 1920x1080+1280+0
    // ends at x 3199, so the width is 3200.
    return {all.right() + 1, all.bottom() + 1};
}

QRect ScreenLayout::ShowScreen() const
{
    if (screens.isEmpty())
        return {};
    // A primary of -1 is out of range, so value() falls back to the first screen.
    return screens.value(primary, screens.first());
}

std::optional<QSize> ReadScreenSize(const QString& text)
{
    static const QRegularExpression size(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize result(match.captured(1).toInt(), match.captured(2).toInt());
    if (result.width() > kLargestDisplay || result.height() > kLargestDisplay)
        return std::nullopt;
    return result;
}

std::optional<ScreenLayout> ReadScreenList(const QString& text)
{
    static const QRegularExpression screen(
        QStringLiteral("^(\\*?)([1-9][0-9]{0,4}x[1-9][0-9]{0,4})\\+([0-9]{1,5})\\+([0-9]{1,5})$"));
    ScreenLayout layout;
    layout.screens.clear();
    layout.primary = -1;
    // An empty part, as after a trailing comma, fails the match and refuses the whole list.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = screen.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        const std::optional<QSize> size = ReadScreenSize(match.captured(2));
        if (!size)
            return std::nullopt;
        const QRect place(QPoint(match.captured(3).toInt(), match.captured(4).toInt()), *size);
        for (const QRect& other : layout.screens) {
            if (other.intersects(place))
                return std::nullopt;
        }
        if (!match.captured(1).isEmpty()) {
            if (layout.primary >= 0)
                return std::nullopt; // two primaries
            layout.primary = static_cast<int>(layout.screens.size());
        }
        layout.screens.append(place);
    }
    // Offsets count too: 1920x1080+7000+0 passes the size check but needs 8920 pixels.
    const QSize display = layout.DisplaySize();
    if (display.width() > kLargestDisplay || display.height() > kLargestDisplay)
        return std::nullopt;
    return layout;
}

std::optional<int> ReadScaleDpi(const QString& text)
{
    static const QRegularExpression scale(QStringLiteral("^[0-9](\\.[0-9]{1,3})?$"));
    if (!scale.match(text).hasMatch())
        return std::nullopt;
    const double factor = text.toDouble();
    if (factor < 1 || factor > 4)
        return std::nullopt;
    // Rounded, not cut: 1.333 gives 127.968, so 128.
    return static_cast<int>(std::lround(factor * 96));
}
