/*
 * Checks that line edits gathered in a PendingLines and handed over in batches leave a
 * RichEditView with the text the same edits give when made one at a time. Each case drives two
 * sides with the same steps, a plain QStringList as the model and the gathered edits over a fresh
 * view, and compares them at every Apply step and once more at the end. A separate test fixes the
 * other half of the contract: the view keeps its old text until Apply is called.
 */
#include "platform/widgets/PendingLines.h"
#include "platform/widgets/RichEditView.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Platform::PendingLines;
using Platform::RichEditView;

QStringList LinesOf(const RichEditView& view)
{
    QStringList lines;
    for (int i = 0; i < view.LineCount(); ++i)
        lines.append(view.Line(i));
    return lines;
}

enum class Op { Add, Append, Remove, Apply };

struct Step {
    Op op;
    // Read only by Add and Append, so the Remove and Apply steps can leave it out.
    const char* text = "";
};

struct EditCase {
    const char* what;
    std::vector<Step> steps;
};

// The third case, traced: a, b and c are applied, d is still pending, and three removals follow.
// The first takes back d, the other two reach c and b in the view, and only a is left.
const EditCase kCases[] = {
    {"lines added", {{Op::Add, "a"}, {Op::Add, "b"}, {Op::Append, " ok"}}},
    {"an ending to a line already shown", {{Op::Add, "a"}, {Op::Apply}, {Op::Append, " ok"}, {Op::Add, "b"}}},
    {"lines removed back into the shown ones",
        {{Op::Add, "a"}, {Op::Add, "b"}, {Op::Add, "c"}, {Op::Apply}, {Op::Add, "d"}, {Op::Remove}, {Op::Remove},
            {Op::Remove}}},
    {"removed, then added again", {{Op::Add, "a"}, {Op::Add, "b"}, {Op::Apply}, {Op::Remove}, {Op::Add, "c"}}},
    {"an ending after a removal",
        {{Op::Add, "a"}, {Op::Add, "b"}, {Op::Apply}, {Op::Remove}, {Op::Append, " ok"}, {Op::Apply},
            {Op::Append, "!"}}},
    {"nothing to remove or extend", {{Op::Remove}, {Op::Append, " ok"}, {Op::Add, "a"}, {Op::Remove}, {Op::Remove}}},
};

// The gathered edits, handed over in pieces, leave the view as the same
// edits made one by one on a plain list of lines, where there is nothing to
// remove or extend in an empty one.
TEST(PendingLines, EndAsTheSameEditsOfAListOfLines)
{
    for (const EditCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QStringList direct;
        RichEditView gathered;
        PendingLines pending(gathered);
        for (const Step& step : c.steps) {
            const QString text = QString::fromUtf8(step.text);
            switch (step.op) {
            case Op::Add:
                direct.append(text);
                pending.AddLine(text);
                break;
            case Op::Append:
                // QStringList::last() needs a non-empty list, so the model skips the edit, and the
                // view is expected to ignore it too.
                if (!direct.isEmpty())
                    direct.last() += text;
                pending.AppendToLastLine(text);
                break;
            case Op::Remove:
                if (!direct.isEmpty())
                    direct.removeLast();
                pending.RemoveLastLine();
                break;
            // No edit of the model belongs to this step: applying changes when the view is
            // updated, not what the lines are.
            case Op::Apply:
                pending.Apply();
                EXPECT_EQ(LinesOf(gathered), direct);
                break;
            }
        }
        // Hands over what follows a case's last Apply step; the first case has no such step and is
        // compared only here.
        pending.Apply();
        EXPECT_FALSE(pending.Pending());
        EXPECT_EQ(LinesOf(gathered), direct);
        EXPECT_EQ(gathered.LineCount(), direct.size());
    }
}

TEST(PendingLines, NothingReachesTheViewBeforeItIsApplied)
{
    RichEditView view;
    // Written straight to the view, so that the pending ending has a line already shown to extend.
    view.ReplaceLastLines(0, {QStringLiteral("shown")});
    PendingLines pending(view);
    pending.AppendToLastLine(QStringLiteral(" ok"));
    pending.AddLine(QStringLiteral("next"));
    EXPECT_TRUE(pending.Pending());
    EXPECT_EQ(LinesOf(view), QStringList({"shown"}));
    pending.Apply();
    EXPECT_EQ(LinesOf(view), QStringList({"shown ok", "next"}));
}

} // namespace
