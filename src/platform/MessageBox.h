#pragma once

#include <QString>

namespace Platform {

enum class MessageIcon { None, Error, Exclamation, Question, Information };

// A system message box with one OK button. The text is shown exactly as
// given, line breaks and leading blanks included. While the box is open no
// idle pass runs. After the application was told to terminate it returns at
// once without showing anything.
void ShowMessageBox(const QString& caption, const QString& text, MessageIcon icon);

} // namespace Platform
