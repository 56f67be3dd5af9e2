#pragma once

#include <QString>

class DesktopSession;

// Drives the started program through the whole show as a user would, stage
// by stage, saving a screenshot of every screen, until the program ends.
// Returns an empty string on success, otherwise where and how it went wrong.
// `patienceMs` bounds each wait for the infection show to reach its next
// message; a traced or slow machine needs more than the default.
QString DriveWholeShow(DesktopSession& session, int patienceMs = 60000);
