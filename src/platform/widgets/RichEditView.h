#pragma once

#include <QPlainTextEdit>

namespace Platform {

// The read-only rich-text view of the old class library, as a list of lines
// that grows and shrinks only at its end: both scroll bars, no word wrap, and
// the newest line always in view. Replacing its last lines takes the same
// time however many lines the view holds, so a list of thousands of files
// stays as quick as a list of ten.
class RichEditView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RichEditView(QWidget* parent = nullptr);

    void Clear();
    // Removes the last `count` lines (all there are, when fewer) and adds
    // `lines` after the rest, as one change: what a frame's worth of lines
    // added, extended and removed comes down to (PendingLines).
    void ReplaceLastLines(int count, const QStringList& lines);

    int LineCount() const { return m_lineCount; }
    QString Line(int index) const;

private:
    void Add(const QString& line);
    void RemoveLast();
    void ShowLastLine();

    int m_lineCount = 0;
};

} // namespace Platform
