#pragma once

#include <QString>

class DesktopSession;

// Drives the infection show as a user would, from the moment its screen
// opens: answers the crash box, the double-crash box, presses OK in the
// disk-3 prompt (it must stay), leaves it with Esc, answers "Computer
// Destroyed" and waits for the screen to close. Saves a screenshot of each.
// `showTimeoutMs` bounds each wait for the reading to reach the next crash;
// small destination trees need only seconds. Returns an empty string on
// success, otherwise what went wrong.
QString DriveInfectionShow(DesktopSession& session, int showTimeoutMs = 60000);
