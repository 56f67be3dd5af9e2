#pragma once

#include <QCoreApplication>
#include <QString>

// A text of the program as the drivers look for it: its Russian source, or
// its translation when the driver plays the show in another language (the
// autopilot's --lang installs the program's own translation beside it). The
// context is the name of the form that shows it, as in the program.
inline QString Shown(const char* form, const char* source) { return QCoreApplication::translate(form, source); }
