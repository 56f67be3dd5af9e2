/*
 * Checks the two sides of RichEditView: its lines as edited at the end through ReplaceLastLines,
 * and its look as a read-only log that does not wrap and stays scrolled to the newest line. The
 * first test replays a chain of edits on a single view and compares the lines after each; the
 * second overfills a shown view and then shortens it.
 */
#include "platform/widgets/RichEditView.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using Platform::RichEditView;

QStringList LinesOf(const RichEditView& view)
{
    QStringList lines;
    for (int i = 0; i < view.LineCount(); ++i)
        lines.append(view.Line(i));
    return lines;
}

TEST(RichEditView, GrowsAndShrinksAtItsEnd)
{
    struct Step {
        int removed;
        QStringList added;
        QStringList lines;
    };
    // The rows build on each other, each starting from the lines the row before left, so their
    // order matters. In the row that removes 3, only one line is there: it goes, and D.EXE stands
    // alone.
    const Step steps[] = {
        {1, {}, {}}, // nothing to remove
        {0, {"C:\\A.EXE"}, {"C:\\A.EXE"}},
        {1, {"C:\\A.EXE - ok"}, {"C:\\A.EXE - ok"}},
        {0, {""}, {"C:\\A.EXE - ok", ""}}, // an empty line is a line
        {1, {}, {"C:\\A.EXE - ok"}},
        {0, {"C:\\B.EXE", "C:\\C.EXE"}, {"C:\\A.EXE - ok", "C:\\B.EXE", "C:\\C.EXE"}},
        {2, {}, {"C:\\A.EXE - ok"}},
        {3, {"C:\\D.EXE"}, {"C:\\D.EXE"}}, // more removed than there are
        {1, {}, {}},
        {0, {"C:\\E.EXE"}, {"C:\\E.EXE"}},
    };
    RichEditView view;
    for (const Step& step : steps) {
        view.ReplaceLastLines(step.removed, step.added);
        EXPECT_EQ(LinesOf(view), step.lines) << step.removed << " " << step.added.join(QLatin1Char('|')).toStdString();
        // The plain text is the same for no line and for one empty line; the comparison of lines
        // above tells these apart.
        EXPECT_EQ(view.toPlainText(), step.lines.join(QLatin1Char('\n')));
    }
}

TEST(RichEditView, ReadOnlyWithoutWrapAndTheNewestLineInView)
{
    RichEditView view;
    view.resize(449, 233);
    view.show();
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // 200 lines of over 150 characters each are too much for 449x233 in both directions, so both
    // scroll bars get a range.
    for (int i = 0; i < 200; ++i)
        view.ReplaceLastLines(0, {QStringLiteral("C:\\USR\\BIN\\%1-%2").arg(QString(150, QLatin1Char('W'))).arg(i)});
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0); // no wrap: the line runs on
    // 50 lines remain and the range shrinks; the view must stand at the new end.
    view.ReplaceLastLines(150, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    view.hide();
}

} // namespace
