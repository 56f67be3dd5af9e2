#pragma once

#include <QString>

class DesktopSession;

// Drives the started program through the whole show as a user would, stage
// by stage, saving a screenshot of every screen, until the program ends.
// Returns an empty string on success, otherwise where and how it went wrong.
QString DriveWholeShow(DesktopSession& session);
