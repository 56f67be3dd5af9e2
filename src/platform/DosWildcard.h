#pragma once

#include <QString>

namespace Platform {

// A file name mask of the old file search: "*" stands for any run of
// characters, "?" for one, letters match regardless of case, and a mask that
// ends in ".*" also matches the name without that part, so that "*.*" and
// "README.*" match names without a dot.
class DosWildcard {
public:
    explicit DosWildcard(const QString& mask);
    bool Matches(const QString& name) const;
    bool MatchesEverything() const { return matchesEverything_; }

private:
    static bool Glob(const QString& mask, const QString& foldedName);

    QString mask_;               // case-folded
    QString maskWithoutDotStar_; // empty when the mask has no ".*" ending
    bool matchesEverything_ = false;
};

} // namespace Platform
