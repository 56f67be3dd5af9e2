/*
 * Works out a window's parts from the client area outwards and tells which part a point falls on.
 * LayOutFrame builds its rectangles from MetricsOf and FrameMargins, and HitTest needs only that
 * finished layout.
 */
#include "FrameGeometry.h"

namespace Platform {

FrameMetrics MetricsOf(Frame frame)
{
    switch (frame) {
    case Frame::Borderless:
        return {};
    case Frame::Dialog:
    case Frame::Single:
        return {.border = 3, .captionHeight = 18, .captionLine = 1, .button = {16, 14}, .buttonMargin = 2};
    case Frame::ToolWindow:
        return {.border = 3, .captionHeight = 15, .captionLine = 1, .button = {11, 11}, .buttonMargin = 2};
    }
    return {};
}

QMargins FrameMargins(Frame frame)
{
    const FrameMetrics metrics = MetricsOf(frame);
    // A dialog has 3 + 18 + 1 = 22 above and 3 elsewhere, so a 200 x 100 client needs a 206 x 125
    // window.
    const int top = metrics.border + metrics.captionHeight + metrics.captionLine;
    return {metrics.border, top, metrics.border, metrics.border};
}

FrameLayout LayOutFrame(Frame frame, BorderIcons icons, QSize clientSize)
{
    const FrameMetrics metrics = MetricsOf(frame);
    const QMargins margins = FrameMargins(frame);
    FrameLayout layout;
    layout.window = QRect(QPoint(0, 0), clientSize.grownBy(margins));
    layout.client = QRect(QPoint(margins.left(), margins.top()), clientSize);
    if (frame == Frame::Borderless)
        return layout;
    layout.caption
        = QRect(metrics.border, metrics.border, layout.window.width() - 2 * metrics.border, metrics.captionHeight);
    if (icons == BorderIcons::Close) {
        const QPoint topRight = layout.caption.topRight() + QPoint(-metrics.buttonMargin, metrics.buttonMargin);
        // QRect's right edge is its last pixel, hence the + 1. In that dialog the caption ends at
        // 202, and the box covers 185 to 200.
        layout.closeBox = QRect(
            topRight.x() - metrics.button.width() + 1, topRight.y(), metrics.button.width(), metrics.button.height());
    }
    return layout;
}

FramePart HitTest(const FrameLayout& layout, QPoint point)
{
    if (!layout.window.contains(point))
        return FramePart::Outside;
    if (layout.client.contains(point))
        return FramePart::Client;
    // Must precede the caption test, since the box lies inside the caption.
    if (layout.closeBox.contains(point))
        return FramePart::CloseBox;
    if (layout.caption.contains(point))
        return FramePart::Caption;
    return FramePart::Border;
}

} // namespace Platform
