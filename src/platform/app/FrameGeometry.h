#pragma once

#include "Screen.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Platform {

// The figures of a window frame as Windows 95 drew it with its default
// metrics at 96 dots per inch. The screens' client sizes and the places of
// their controls were made for these figures, so the frame lies around the
// client area exactly as it did there. A borderless frame has all of them 0.
struct FrameMetrics {
    // The fixed frame of dialogs, single borders and tool windows
    // (SM_CXFIXEDFRAME = SM_CYFIXEDFRAME = 3): a two-pixel raised edge and one
    // line of the face colour inside it.
    int border = 0;
    // The caption bar: SM_CYCAPTION = 19 for dialogs and single borders and
    // SM_CYSMCAPTION = 16 for tool windows, each counting the line of the
    // face colour between the bar and the client area (18 + 1, 15 + 1).
    int captionHeight = 0;
    int captionLine = 0;
    // A caption button: SM_CXSIZE x SM_CYSIZE = 18 x 18 drawn 2 narrower and
    // 4 lower (16 x 14); small ones SM_CXSMSIZE x SM_CYSMSIZE = 13 x 15 drawn
    // as 11 x 11.
    QSize button = {};
    // From the caption bar's top and right edges to the button.
    int buttonMargin = 0;
};

FrameMetrics MetricsOf(Frame frame);

// How far the client area lies inside the window on each side.
QMargins FrameMargins(Frame frame);

// The parts of a window of the given client size, in window coordinates
// (the window's top left corner is 0, 0). Empty rectangles for the parts a
// frame does not have.
struct FrameLayout {
    QRect window;
    QRect caption;  // the caption bar, inside the border
    QRect closeBox; // at the caption's right end, when the frame has one
    QRect client;
};

FrameLayout LayOutFrame(Frame frame, BorderIcons icons, QSize clientSize);

enum class FramePart { Outside, Border, Caption, CloseBox, Client };

// What a mouse press at the point (window coordinates) lands on.
FramePart HitTest(const FrameLayout& layout, QPoint point);

} // namespace Platform
