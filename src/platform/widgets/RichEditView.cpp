#include "RichEditView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace Platform {

RichEditView::RichEditView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The document keeps no undo history: it would grow with every line.
    setUndoRedoEnabled(false);
}

// An empty document already holds one empty block: the first line goes into
// it, every further one into a block of its own at the end.
void RichEditView::Add(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (m_lineCount > 0)
        cursor.insertBlock();
    cursor.insertText(line);
    ++m_lineCount;
}

void RichEditView::RemoveLast()
{
    QTextCursor cursor(document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (m_lineCount > 1)
        cursor.deletePreviousChar(); // the break that ended the line before
    --m_lineCount;
}

void RichEditView::ReplaceLastLines(int count, const QStringList& lines)
{
    for (int i = 0; i < count && m_lineCount > 0; ++i)
        RemoveLast();
    for (const QString& line : lines)
        Add(line);
    ShowLastLine();
}

void RichEditView::Clear()
{
    clear();
    m_lineCount = 0;
}

QString RichEditView::Line(int index) const
{
    if (index < 0 || index >= m_lineCount)
        return {};
    return document()->findBlockByNumber(index).text();
}

void RichEditView::ShowLastLine()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

} // namespace Platform
