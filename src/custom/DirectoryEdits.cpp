/*
 * Turns typed directories into the form the program keeps; trimming comes before the backslash
 * test, so trailing blanks cannot hide a backslash.
 */
#include "DirectoryEdits.h"

#include "paths/PathFunctions.h"

QString NormalisedSourceDirectory(const QString& typed) { return RemoveBackslash(UpperCase(Trim(typed))); }

QString MergedDestinations(const QString& typed, TDirStringList& destinations)
{
    SplitIntoList(typed, QStringLiteral(";"), destinations);
    return destinations.JoinSorted(QString::fromUtf16(kDestinationSeparator));
}
