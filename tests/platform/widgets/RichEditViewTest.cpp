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
    enum Op { Add, Extend, Remove };
    struct Step {
        Op op;
        const char* text;
        QStringList lines;
    };
    const Step steps[] = {
        {Remove, "", {}}, // nothing to remove
        {Extend, "x", {}},
        {Add, "C:\\A.EXE", {"C:\\A.EXE"}},
        {Extend, " - ok", {"C:\\A.EXE - ok"}},
        {Add, "", {"C:\\A.EXE - ok", ""}}, // an empty line is a line
        {Remove, "", {"C:\\A.EXE - ok"}},
        {Add, "C:\\B.EXE", {"C:\\A.EXE - ok", "C:\\B.EXE"}},
        {Remove, "", {"C:\\A.EXE - ok"}},
        {Remove, "", {}},
        {Add, "C:\\C.EXE", {"C:\\C.EXE"}},
    };
    RichEditView view;
    for (const Step& step : steps) {
        if (step.op == Add)
            view.AddLine(QString::fromLatin1(step.text));
        else if (step.op == Extend)
            view.AppendToLastLine(QString::fromLatin1(step.text));
        else
            view.RemoveLastLine();
        EXPECT_EQ(LinesOf(view), step.lines) << step.op << " " << step.text;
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
    for (int i = 0; i < 200; ++i)
        view.AddLine(QStringLiteral("C:\\USR\\BIN\\%1-%2").arg(QString(150, QLatin1Char('W'))).arg(i));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0); // no wrap: the line runs on
    for (int i = 0; i < 150; ++i)
        view.RemoveLastLine();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    view.hide();
}

} // namespace
