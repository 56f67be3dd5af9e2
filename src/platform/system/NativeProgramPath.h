#pragma once

#include <QByteArray>

namespace Platform {

// The path of the program's own file as the system keeps it, by its bytes,
// links resolved: the folder it lies in is where its sounds, music and
// temporary files belong. Qt's application path decodes the name as text,
// and a folder whose name is not UTF-8 (a Cyrillic name in an old code page,
// say) then names no folder at all. Empty when the system does not tell.
QByteArray NativeProgramPath();

// The folder part of such a path, with its trailing slash; empty for a path
// without one.
QByteArray NativeDirectoryPart(const QByteArray& path);

} // namespace Platform
