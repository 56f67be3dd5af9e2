#pragma once

#include <QString>

// The texts of the infection show's message boxes, line for line: three
// leading blanks on every line but the empty ones and the rule of 70
// hyphen-minus signs, lines joined by CR LF.

QString HangErrorCaption();
QString HangErrorText();

// The support phone's caption is shortened on screens below 800 pixels wide.
QString DoubleHangErrorCaption(int screenWidth);
QString DoubleHangErrorText();

QString ComputerDestroyedCaption();
QString ComputerDestroyedText();
