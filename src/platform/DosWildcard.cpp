/*
 * Matches file names against one DOS mask. The constructor folds the mask and prepares its variant
 * without ".*" once, so that Matches only has to fold the name and run Glob at most twice.
 */
#include "platform/DosWildcard.h"

namespace Platform {

DosWildcard::DosWildcard(const QString& mask)
    : mask_(mask.toCaseFolded())
{
    // "readme.*" leaves "readme", and "*.*" leaves "*", which matches everything.
    if (mask_.endsWith(QLatin1String(".*")))
        maskWithoutDotStar_ = mask_.chopped(2);
    matchesEverything_ = mask_ == QLatin1String("*") || maskWithoutDotStar_ == QLatin1String("*");
}

bool DosWildcard::Matches(const QString& name) const
{
    if (matchesEverything_)
        return true;
    const QString folded = name.toCaseFolded();
    if (Glob(mask_, folded))
        return true;
    return !maskWithoutDotStar_.isEmpty() && Glob(maskWithoutDotStar_, folded);
}

// Greedy matching that backtracks only to the last star: linear in practice
// and never exponential, whatever the mask.
bool DosWildcard::Glob(const QString& mask, const QString& name)
{
    qsizetype m = 0;
    qsizetype n = 0;
    qsizetype starAt = -1;
    qsizetype resumeAt = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == QLatin1Char('?') || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starAt = m++;
            resumeAt = n;
        } else if (starAt >= 0) {
            // Lets the last star take one more character and retries: for "*ab" and "aab" the
            // first try fails at the second "a", the next starts there and matches.
            m = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over at the end match an empty run.
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace Platform
