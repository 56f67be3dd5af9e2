// The crash boxes as the old system set them: at 1024 x 768 every line stands
// whole, on a box as wide as its longest line; at 640 x 480 the lines that
// must wrap do, and every continuation keeps its line's three leading blanks.
#include "infect/InfectMessages.h"
#include "platform/app/Application.h"
#include "platform/app/MessageBox.h"
#include "support/FixedDesktop.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QStringList lines; // as the box shows them
    QSize box;
    QSize label;
    QSize labelNeeds;
};

Shown ShowBox(const QString& caption, const QString& text, QSize screen)
{
    const TestSupport::FixedDesktop desktop(QRect(QPoint(0, 0), screen));
    Shown shown;
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("MessageText"));
        ASSERT_NE(label, nullptr);
        shown = {label->text().split(QLatin1Char('\n')), box->size(), label->size(), label->sizeHint()};
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    Platform::ShowMessageBox(caption, text, Platform::MessageIcon::Error, desktop);
    return shown;
}

struct BoxCase {
    const char* what;
    QString caption;
    QString text;
    int wrappedAt640; // lines that do not fit on the small screen
};

class CrashBoxLayout : public TestSupport::WidgetTest {
protected:
    static std::vector<BoxCase> Cases()
    {
        return {
            {"hang", HangErrorCaption(), HangErrorText(), 0},
            {"double hang", DoubleHangErrorCaption(640), DoubleHangErrorText(), 0},
            {"computer destroyed", ComputerDestroyedCaption(), ComputerDestroyedText(), 1},
        };
    }
};

TEST_F(CrashBoxLayout, EveryLineStandsWholeAt1024x768)
{
    for (const BoxCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Shown shown = ShowBox(c.caption, c.text, {1024, 768});
        EXPECT_EQ(shown.lines, c.text.split(QStringLiteral("\r\n")));
        EXPECT_LE(shown.box.width(), 1024 - 2 * 16);
        EXPECT_GE(shown.label.width(), shown.labelNeeds.width()) << "the label shows its lines uncut";
    }
}

TEST_F(CrashBoxLayout, WrappedLinesKeepTheirLeadingBlanksAt640x480)
{
    for (const BoxCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Shown shown = ShowBox(c.caption, c.text, {640, 480});
        const QStringList lines = c.text.split(QStringLiteral("\r\n"));
        EXPECT_LE(shown.box.width(), 640 - 2 * 16);
        EXPECT_GE(shown.label.width(), shown.labelNeeds.width());
        // Each line of the text is shown as one or more lines; the first
        // begins as the line does, each further one with the same blanks,
        // and the words run on unchanged.
        int wrapped = 0;
        qsizetype at = 0;
        for (const QString& line : lines) {
            ASSERT_LT(at, shown.lines.size());
            QString joined = shown.lines[at++];
            EXPECT_TRUE(line.startsWith(joined)) << joined.toStdString();
            const QString indent = line.left(line.indexOf(QRegularExpression(QStringLiteral("\\S"))));
            bool wraps = false;
            while (joined != line && at < shown.lines.size()) {
                const QString continuation = shown.lines[at++];
                EXPECT_TRUE(continuation.startsWith(QStringLiteral("   "))) << continuation.toStdString();
                EXPECT_FALSE(continuation.at(3).isSpace()) << continuation.toStdString();
                joined += QLatin1Char(' ') + continuation.mid(indent.size());
                wraps = true;
            }
            EXPECT_EQ(joined, line);
            wrapped += wraps;
        }
        EXPECT_EQ(at, shown.lines.size());
        EXPECT_EQ(wrapped, c.wrappedAt640);
    }
}

} // namespace
