/*
 * Draws a progress gauge as a bar that fills from the left or, for any other kind, from the
 * bottom, with an optional percentage on top. The setters store their values and request a
 * repaint; paintEvent works out the filled part from the range and the progress, which is kept
 * inside that range.
 */
#include "Gauge.h"

#include <QPainter>
#include <algorithm>

namespace Platform {

Gauge::Gauge(QWidget* parent, Kind kind)
    : QWidget(parent)
    , m_kind(kind)
{
}

void Gauge::SetProgress(int progress)
{
    // std::clamp needs its bounds in order, so a maximum below the minimum counts as equal to it:
    // 10 to 5 acts as 10 to 10.
    progress = std::clamp(progress, m_minimum, std::max(m_minimum, m_maximum));
    // Setting the value it already has repaints nothing: callers set their
    // gauges on every step, and repaint storms would follow.
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

void Gauge::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // The old progress is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    m_progress = std::clamp(m_progress, m_minimum, std::max(m_minimum, m_maximum));
    update();
}

void Gauge::SetColors(const QColor& fore, const QColor& back)
{
    m_fore = fore;
    m_back = back;
    update();
}

void Gauge::SetShowText(bool show)
{
    m_showText = show;
    update();
}

int Gauge::PercentDone() const
{
    // Widened before subtracting, since the difference of two ints can overflow an int.
    const long long range = static_cast<long long>(m_maximum) - m_minimum;
    if (range <= 0)
        return 0;
    // Division drops the fraction: 2 of 3 shows 66, and 100 appears only at the maximum.
    return static_cast<int>(100LL * (m_progress - m_minimum) / range);
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
    // reduction to keep it inside the widget.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, m_back);

    const long long range = static_cast<long long>(m_maximum) - m_minimum;
    const long long done = range > 0 ? m_progress - m_minimum : 0;
    QRect filled = inner;
    if (m_kind == Kind::HorizontalBar) {
        filled.setWidth(range > 0 ? static_cast<int>(inner.width() * done / range) : 0);
    } else {
        const int height = range > 0 ? static_cast<int>(inner.height() * done / range) : 0;
        // bottom() is the last row inside the rectangle, so the + 1 makes the count exact: a
        // height of 50 fills 50 rows, and 0 gives an empty rectangle.
        filled.setTop(inner.bottom() - height + 1);
    }
    painter.fillRect(filled, m_fore);

    if (!m_showText)
        return;
    // Inverting the pixels under the text: white text in Difference mode.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(inner, Qt::AlignCenter, QStringLiteral("%1%").arg(PercentDone()));
}

} // namespace Platform
