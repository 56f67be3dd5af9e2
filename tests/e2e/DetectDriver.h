#pragma once

#include <QString>

class DesktopSession;

// Drives the hardware search as a user would, from the moment the program
// starts: the monitor dialog, the keyboard dialog answered first with no
// number (it stays) and then with a right one, and the processor dialog.
// Saves a screenshot of each. Returns an empty string on success, otherwise
// what went wrong.
QString DriveHardwareSearch(DesktopSession& session);
