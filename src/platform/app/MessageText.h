#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace Platform {

// The lines of a message box's text as the old system set them. Lines end
// at CR LF, LF or CR. A line that is wider than `width` pixels is broken at
// its blanks, and every continuation begins with the blanks that its line
// began with, so that an indented block stays indented to its last word. A
// word wider than the width on its own is broken between two letters.
QStringList MessageLines(const QString& text, const QFontMetrics& metrics, int width);

} // namespace Platform
