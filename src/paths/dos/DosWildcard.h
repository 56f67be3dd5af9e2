#pragma once

#include <QString>
#include <vector>

namespace Dos {

// A file name mask of the old file search, matched as Windows matches it,
// letters regardless of case:
//  - "*" stands for any run of characters, "?" for one character;
//  - a run of "?" may also match fewer characters where the name reaches a
//    dot or its end, so "SH.EX??" and "SH??.EXE" match "SH.EXE";
//  - a "." before "*", "?" or the end of the mask matches a dot or the end of
//    the name, so "*.*" and "README.*" match names without a dot;
//  - a "*" before a "." stops at the name's last dot, so "*." matches the
//    names without an extension.
class DosWildcard {
public:
    explicit DosWildcard(const QString& mask);
    bool Matches(const QString& name) const;
    bool MatchesEverything() const { return m_matchesEverything; }

private:
    enum class Kind { Char, Star, DosStar, DosQuestionMark, DosDot };
    struct Token {
        Kind kind;
        QChar c; // the case-folded character of a Kind::Char
    };

    bool Match(const QString& foldedName) const;

    std::vector<Token> m_tokens;
    bool m_matchesEverything = false;
};

} // namespace Dos
