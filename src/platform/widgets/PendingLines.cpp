/*
 * Folds edits into two values, a count of view lines to drop and a list of lines to add, which
 * Apply passes on together. Edits touch the added lines first and reach into the view's own lines
 * when none are left.
 */
#include "PendingLines.h"

#include "RichEditView.h"

#include <utility>

namespace Platform {

PendingLines::PendingLines(RichEditView& view)
    : m_view(view)
{
}

int PendingLines::Kept() const { return m_view.LineCount() - m_removed; }

void PendingLines::AddLine(const QString& line) { m_added.append(line); }

void PendingLines::AppendToLastLine(const QString& text)
{
    if (!m_added.isEmpty()) {
        m_added.last() += text;
    } else if (Kept() > 0) {
        // A line the view already shows changes: it goes and comes back.
        m_added.append(m_view.Line(Kept() - 1) + text);
        ++m_removed;
    }
}

void PendingLines::RemoveLastLine()
{
    if (!m_added.isEmpty())
        m_added.removeLast();
    else if (Kept() > 0)
        ++m_removed;
}

void PendingLines::Clear()
{
    m_view.Clear();
    m_removed = 0;
    m_added.clear();
}

void PendingLines::Apply()
{
    if (!Pending())
        return;
    // Both values are reset before the view is called.
    m_view.ReplaceLastLines(std::exchange(m_removed, 0), std::exchange(m_added, {}));
}

} // namespace Platform
