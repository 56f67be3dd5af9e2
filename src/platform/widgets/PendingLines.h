#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

class RichEditView;

// Changes to a RichEditView's lines, gathered to be handed over once per
// display frame instead of one by one. The view changes only at its end, so
// whatever happens between two frames comes down to removing some of its
// last lines and adding others after the rest. Each call means what it would
// to a plain list of lines, where an empty one has no last line to extend
// or remove.
class PendingLines {
public:
    explicit PendingLines(RichEditView& view);

    void AddLine(const QString& line);
    void AppendToLastLine(const QString& text);
    void RemoveLastLine();
    // Empties the view now and forgets what was pending.
    void Clear();

    bool Pending() const { return m_removed > 0 || !m_added.isEmpty(); }
    // Hands what is pending to the view, in one change.
    void Apply();

private:
    int Kept() const;

    RichEditView& m_view;
    int m_removed = 0; // of the view's last lines
    QStringList m_added;
};

} // namespace Platform
