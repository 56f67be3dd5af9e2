#pragma once

#include <QFont>

class QApplication;

namespace Platform {

// The look of a mid-1990s Windows program: Qt's "Windows" style, the classic
// grey palette and the classic fonts: Wine's free bitmap "MS Sans Serif"
// when it is installed (fonts-wine), else free outline fonts that render
// Cyrillic with the metrics the screens were laid out for. Where a screen is
// scaled (125 %, 200 %, 300 %), the bitmap fonts come as their own pixels in
// outlines (PixelOutlineFont.h), so that every text keeps its 100 % look at
// the screen's scale; at 100 % they are the bitmap fonts themselves.
void ApplyClassicLook(QApplication& application);

// Every font below draws its text letter by letter, as the old system did:
// whatever face ends up in use, no ligature, no other substitution of the
// font's and no kerning changes what the user reads ("TM" stays two letters,
// "..." three dots).

// "MS Sans Serif" (or its stand-in) at the given character height in pixels.
QFont SansSerifFont(int pixelHeight);
// "Times New Roman" (or its metric-compatible stand-in).
QFont TimesFont(int pixelHeight);

// The bold font of window captions: "MS Sans Serif" at 13 pixels, or
// "Small Fonts" at 11 on the small caption of tool windows (or stand-ins).
struct CaptionFace {
    QFont font;
    // Drawn bold by striking each glyph twice, a pixel apart, as bitmap
    // fonts were; otherwise the font is bold itself.
    bool overstrike;
};
CaptionFace CaptionFont(bool small);

} // namespace Platform
