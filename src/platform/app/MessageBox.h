#pragma once

#include <QString>

namespace Platform {

class Desktop;

enum class MessageIcon { None, Error, Exclamation, Question, Information };

// A system message box with one OK button. The text is shown exactly as
// given, line breaks and leading blanks included, and the box is as wide as
// its longest line needs (and its caption), up to the screen's width less a
// margin on either side; only a line that would make it wider is broken, and
// each continuation begins with the blanks that its line began with. While
// the box is open no idle pass runs. After the application was told to
// terminate it returns at once without showing anything.
//
// The box is centred on the show's screen of the screen that opens it (the
// modal screen in front, Screen::ScreenDesktop), or of `desktop`.
void ShowMessageBox(const QString& caption, const QString& text, MessageIcon icon);
void ShowMessageBox(const QString& caption, const QString& text, MessageIcon icon, const Desktop& desktop);

} // namespace Platform
