#pragma once

#include "FileIo.h"

#include <QString>

namespace Platform {

// The files and directories this run made that must not outlive it. They go
// when the caller removes them, when the program ends, and when SIGTERM,
// SIGINT or SIGHUP ends it at once: the handler removes them and then lets
// the signal end the program as it would have. A signal that was ignored
// when the program started (nohup) stays ignored. Only the file that was
// made is deleted: a name that now stands for something else is left alone.
// A directory goes only when it is empty. A file's identity hands its holder
// over: it is closed when the file goes.
void RememberCreatedFile(const QString& path, const FileIdentity& identity);
void RememberCreatedDirectory(const QString& path);

// Removes everything remembered, files first, and forgets it.
void RemoveCreatedFiles();

} // namespace Platform
