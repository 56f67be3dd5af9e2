/*
 * Draws a progress bar and repaints it sparingly. SetProgress clamps the value and compares the
 * outcome of WhatIsShown before and after storing it. The paint uses the same PercentDone and
 * FilledExtent, so that comparison covers both things a step can change on screen. Range, colour
 * and text changes skip the comparison and always ask for a repaint.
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
    // std::clamp needs its lower bound not above its upper one; with a reversed range the inner
    // max makes both the minimum.
    progress = std::clamp(progress, m_minimum, std::max(m_minimum, m_maximum));
    // Setting a value that shows the same repaints nothing: callers set their
    // gauges on every step, and repaint storms would follow.
    if (progress == m_progress)
        return;
    // Must be taken before m_progress changes, or both sides would be equal and nothing would
    // repaint.
    const Shown before = WhatIsShown();
    m_progress = progress;
    if (WhatIsShown() != before)
        update();
}

Gauge::Shown Gauge::WhatIsShown() const { return {PercentDone(), FilledExtent(Inner())}; }

QRect Gauge::Inner() const { return rect().adjusted(1, 1, -1, -1); }

int Gauge::FilledExtent(const QRect& inner) const
{
    const long long range = static_cast<long long>(m_maximum) - m_minimum;
    if (range <= 0)
        return 0;
    const long long whole = m_kind == Kind::HorizontalBar ? inner.width() : inner.height();
    // Multiplying before dividing keeps the fraction: 200 pixels at 33 of 0..100 give 6600 / 100 =
    // 66.
    return static_cast<int>(whole * (m_progress - m_minimum) / range);
}

void Gauge::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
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
    const long long range = static_cast<long long>(m_maximum) - m_minimum;
    if (range <= 0)
        return 0;
    return static_cast<int>(100LL * (m_progress - m_minimum) / range);
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inner = Inner();
    painter.fillRect(inner, m_back);

    const int extent = FilledExtent(inner);
    QRect filled = inner;
    if (m_kind == Kind::HorizontalBar)
        filled.setWidth(extent);
    else
        filled.setTop(inner.bottom() - extent + 1);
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
