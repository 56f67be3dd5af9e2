/*
 * Cuts a text into lines at its line ends and then breaks the lines that are too wide. Each wide
 * line is walked as pairs of blanks and a word, which a LineBreaker made for that line collects
 * into pieces. Widths are measured in pixels with the caller's font metrics, so the result holds
 * for that font only.
 */
#include "MessageText.h"

namespace Platform {
namespace {

const QChar kBlank = QLatin1Char(' ');

QStringList SplitLines(const QString& text)
{
    QString lines = text;
    // CR LF goes first; otherwise its CR would become a second line end and add an empty line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

qsizetype LeadingBlanks(const QString& line)
{
    qsizetype count = 0;
    while (count < line.size() && line[count] == kBlank)
        ++count;
    return count;
}

// How many letters of `word` still fit behind `line`: at least one, so that
// breaking always gets on, and never half of a surrogate pair.
qsizetype LettersThatFit(const QString& line, const QString& word, const QFontMetrics& metrics, int width)
{
    qsizetype count = 1;
    while (count < word.size() && metrics.horizontalAdvance(line + word.left(count + 1)) <= width)
        ++count;
    // The cut would fall inside a pair, so its second half is taken too, even if that goes past
    // the width.
    if (count < word.size() && word[count - 1].isHighSurrogate())
        ++count;
    return count;
}

// With room for five equally wide letters, "  aa bb" gives "  aa" and "  bb", since both words on
// one line would need seven.
class LineBreaker {
public:
    LineBreaker(const QString& line, const QFontMetrics& metrics, int width)
        : m_metrics(metrics)
        , m_width(width)
        , m_indent(line.left(LeadingBlanks(line)))
        , m_current(m_indent)
    {
    }

    // A word and the blanks that stood before it in the line; the blanks
    // go where the line breaks.
    void Add(const QString& gap, const QString& word)
    {
        if (m_hasWord && Fits(m_current + gap + word)) {
            m_current += gap + word;
            return;
        }
        if (m_hasWord)
            StartContinuation();
        if (Fits(m_current + word)) {
            m_current += word;
            m_hasWord = true;
            return;
        }
        // Too wide even behind the bare indent: the word is cut up, and its last part stays in
        // m_current so that the next word can join it.
        QString rest = word;
        while (!rest.isEmpty()) {
            const qsizetype count = LettersThatFit(m_current, rest, m_metrics, m_width);
            m_current += rest.left(count);
            rest.remove(0, count);
            if (!rest.isEmpty())
                StartContinuation();
        }
        m_hasWord = true;
    }

    QStringList Finish()
    {
        m_pieces.append(m_current);
        return m_pieces;
    }

private:
    bool Fits(const QString& text) const { return m_metrics.horizontalAdvance(text) <= m_width; }

    void StartContinuation()
    {
        m_pieces.append(m_current);
        m_current = m_indent;
        m_hasWord = false;
    }

    const QFontMetrics& m_metrics;
    int m_width;
    QString m_indent;
    QString m_current;
    bool m_hasWord = false;
    QStringList m_pieces;
};

QStringList BreakLine(const QString& line, const QFontMetrics& metrics, int width)
{
    // A line that fits is returned untouched, trailing blanks included.
    if (metrics.horizontalAdvance(line) <= width)
        return {line};
    LineBreaker breaker(line, metrics, width);
    // The breaker already starts with the indent, so it is not passed on as a gap.
    qsizetype at = LeadingBlanks(line);
    while (at < line.size()) {
        qsizetype wordStart = at;
        while (wordStart < line.size() && line[wordStart] == kBlank)
            ++wordStart;
        qsizetype wordEnd = wordStart;
        while (wordEnd < line.size() && line[wordEnd] != kBlank)
            ++wordEnd;
        if (wordEnd > wordStart) // blanks at the very end of a broken line are dropped
            breaker.Add(line.mid(at, wordStart - at), line.mid(wordStart, wordEnd - wordStart));
        at = wordEnd;
    }
    return breaker.Finish();
}

} // namespace

QStringList MessageLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& line : SplitLines(text))
        lines += BreakLine(line, metrics, width);
    return lines;
}

} // namespace Platform
