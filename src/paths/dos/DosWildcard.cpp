/*
 * Turns a mask into tokens once and then tests any number of names against them. Mask and names
 * are both case-folded, so characters compare directly. For "*" and "." the character that follows
 * in the mask decides which rule the token carries. Match() tries the possible readings with a
 * stack of its own instead of recursion and succeeds when tokens and characters run out together.
 */
#include "paths/dos/DosWildcard.h"

namespace Dos {

DosWildcard::DosWildcard(const QString& mask)
{
    const QString folded = mask.toCaseFolded();
    // The same rewriting of the mask that Windows does before it matches.
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded[i];
        // A null character stands for the end of the mask. "A.*" becomes Char, DosDot, Star, while
        // "*.TXT" becomes DosStar and four Char tokens, the dot among them.
        const QChar next = i + 1 < folded.size() ? folded[i + 1] : QChar();
        if (c == QLatin1Char('?'))
            m_tokens.push_back({Kind::DosQuestionMark, {}});
        else if (c == QLatin1Char('*'))
            m_tokens.push_back({next == QLatin1Char('.') ? Kind::DosStar : Kind::Star, {}});
        else if (c == QLatin1Char('.') && (next.isNull() || next == QLatin1Char('*') || next == QLatin1Char('?')))
            m_tokens.push_back({Kind::DosDot, {}});
        else
            m_tokens.push_back({Kind::Char, c});
    }
    // This only saves work: the tokens of either mask would match every name as well.
    m_matchesEverything = folded == QLatin1String("*") || folded == QLatin1String("*.*");
}

bool DosWildcard::Matches(const QString& name) const { return m_matchesEverything || Match(name.toCaseFolded()); }

// A walk over (token, character) positions that remembers the positions that
// failed, so no mask makes it take more than tokens × characters steps.
bool DosWildcard::Match(const QString& name) const
{
    const qsizetype tokens = static_cast<qsizetype>(m_tokens.size());
    const qsizetype length = name.size();
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    // One more row and column than tokens and characters, because either position may stand at its
    // end: 3 tokens and 6 characters take 4 × 7 = 28 flags.
    std::vector<bool> failed(static_cast<size_t>((tokens + 1) * (length + 1)), false);
    std::vector<std::pair<qsizetype, qsizetype>> pending {{0, 0}};
    auto push = [&](qsizetype t, qsizetype n) {
        const auto at = static_cast<size_t>(t * (length + 1) + n);
        if (!failed[at]) {
            failed[at] = true; // visited: reaching it again cannot help
            pending.emplace_back(t, n);
        }
    };
    while (!pending.empty()) {
        const auto [t, n] = pending.back();
        pending.pop_back();
        // Characters left over fail only this reading; others may still be pending.
        if (t == tokens) {
            if (n == length)
                return true;
            continue;
        }
        const bool atEnd = n == length;
        switch (m_tokens[static_cast<size_t>(t)].kind) {
        case Kind::Char:
            if (!atEnd && name[n] == m_tokens[static_cast<size_t>(t)].c)
                push(t + 1, n + 1);
            break;
        case Kind::Star:
            push(t + 1, n);
            if (!atEnd)
                push(t, n + 1);
            break;
        case Kind::DosStar:
            push(t + 1, n);
            // Without a dot in the name lastDot is -1 and the star may run to the end, so "*."
            // matches "readme". In "read.me" it stops at 4, the dot token moves to 5, and the "me"
            // left over fails.
            if (!atEnd && n != lastDot)
                push(t, n + 1);
            break;
        case Kind::DosQuestionMark:
            if (atEnd || name[n] == QLatin1Char('.')) {
                qsizetype after = t;
                while (after < tokens && m_tokens[static_cast<size_t>(after)].kind == Kind::DosQuestionMark)
                    ++after;
                push(after, n);
            } else {
                push(t + 1, n + 1);
            }
            break;
        case Kind::DosDot:
            // At the end the token passes without using a character, so "readme.*" matches
            // "readme".
            if (atEnd)
                push(t + 1, n);
            else if (name[n] == QLatin1Char('.'))
                push(t + 1, n + 1);
            break;
        }
    }
    return false;
}

} // namespace Dos
