#pragma once

#include <QString>
#include <cstdint>

// Drives and paths in the old DOS manner: drive strings such as "C:", drive
// numbers counting 1 for A (0 meaning the current drive as an argument and no
// drive as a result), backslashes, search masks such as C:\WINDOWS\*.*. None
// of these report errors: they fall back to empty strings, 0, "C:" or false.
// Byte counts are 64-bit, so that drives of 2 GB and more come out right;
// -1 stands for a failed query.

// Removes every character of code 32 or less from both ends.
QString Trim(const QString& text);
// The user's upper-casing, Cyrillic included, one letter for one letter.
QString UpperCase(const QString& text);

// Queries of the system, trimmed; empty when the system cannot answer.
QString CurrentDirectory();
QString WindowsDirectory();
QString SystemDirectory();
// Not trimmed; empty when the variable is not set.
QString EnvVarValue(const QString& name);

QString DriveOfPath(const QString& path);
QString CurrentDrive();
QString DriveString(uint8_t drive);
uint8_t DriveNumber(const QString& driveString);
QString DriveOfPathOr(const QString& path, uint8_t drive);

QString AddBackslash(const QString& path);
QString RemoveBackslash(const QString& path);

int64_t DriveFreeBytes(uint8_t drive);
int64_t DriveTotalBytes(uint8_t drive);
bool DriveExists(uint8_t drive);

bool IsDirectory(const QString& path);
// A directory becomes its "*.*" mask; anything else stays as it is.
QString DirectoryMask(const QString& path);
// Whether the path or mask matches at least one file (directories do not
// count; hidden, read-only and system files do).
bool MatchingFileExists(const QString& pathOrMask);
