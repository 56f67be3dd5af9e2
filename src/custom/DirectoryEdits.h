#pragma once

#include "paths/DirStringList.h"

#include <QString>

// What the two directory edits of the custom installation make of the text
// the user leaves in them.

// The separator between the destinations that the edit shows; any ";" cuts
// the typed text.
inline constexpr char16_t kDestinationSeparator[] = u"; ";

// The source directory as the program keeps it: trimmed, upper-cased and
// without a trailing backslash, except after a drive root such as C:\.
QString NormalisedSourceDirectory(const QString& typed);

// Adds every ";"-separated part of the typed text to the destinations (the
// list keeps only parts that match a file and are not listed yet, and it is
// never cleared here, so an entry removed from the text comes back) and
// returns the whole list, sorted, as the edit shows it.
QString MergedDestinations(const QString& typed, TDirStringList& destinations);
