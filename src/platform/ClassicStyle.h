#pragma once

#include <QFont>

class QApplication;

namespace Platform {

// The look of a mid-1990s Windows program: Qt's "Windows" style, the classic
// grey palette and the classic fonts, mapped onto free fonts that render
// Cyrillic with the metrics the screens were laid out for.
void ApplyClassicLook(QApplication& application);

// "MS Sans Serif" (or its stand-in) at the given character height in pixels.
QFont SansSerifFont(int pixelHeight);
// "Times New Roman" (or its metric-compatible stand-in).
QFont TimesFont(int pixelHeight);

} // namespace Platform
