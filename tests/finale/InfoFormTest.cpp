// The closing screen: its texts, the vanished backdrop, and music that stops
// on every way out.
#include "FinaleScreensFixture.h"

#include "finale/ClosingScreen.h"
#include "platform/audio/MediaPlayer.h"
#include "shell/BackdropScreen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using InfoFormTest = FinaleScreensTest;

// Checks the closing form at rest and while it runs modally. The first test reads texts and sizes
// straight from the form; the second opens it once for each way out and acts from a callback,
// because ShowModal returns only after the form has closed. Those rounds share one InfoForm, so
// each must leave it closed and silent for the next.
TEST_F(InfoFormTest, TheEndWithACreditOfTwoLinesAtMost)
{
    auto* end = InfoForm->findChild<QLabel*>(QStringLiteral("LabelEnd"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text(), QStringLiteral("- The END -"));
    auto* credit = InfoForm->findChild<QLabel*>(QStringLiteral("LabelCredit"));
    ASSERT_NE(credit, nullptr);
    // Measures the wrapped text at the label's width but with 1000 pixels of height, so the result
    // shows what the text needs and not what the label grants.
    const QFontMetrics metrics(credit->font());
    const QRect needed
        = metrics.boundingRect(QRect(0, 0, credit->width(), 1000), Qt::TextWordWrap | Qt::AlignHCenter, credit->text());
    EXPECT_LE(needed.height(), 2 * metrics.lineSpacing());
    EXPECT_LE(needed.height(), credit->height());
    EXPECT_EQ(InfoForm->windowTitle(), QStringLiteral("Успехов!.."));
    EXPECT_EQ(InfoForm->ClientArea()->size(), QSize(368, 172));
    InfoForm->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/info-form.png"));
}

enum class WayOut { OkButton, Enter, CloseCommand };

struct WayOutCase {
    WayOut way;
    int result;
};

TEST_F(InfoFormTest, TheMusicStopsOnEveryWayOut)
{
    const WayOutCase cases[] = {
        {WayOut::OkButton, Platform::mrOk},
        {WayOut::Enter, Platform::mrOk},
        {WayOut::CloseCommand, Platform::mrCancel},
    };
    for (const WayOutCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        // No real mode is expected here: if the callback never ran, the comparison with Playing
        // would fail.
        int modeWhileShown = -1;
        QSize backdropWhileShown;
        // Has to be set up before ShowModal, which blocks. The mode and the backdrop's size are
        // noted first, as the way out then closes the form.
        TestSupport::WhenShown(QStringLiteral("InfoForm"), [&](QWidget* form) {
            modeWhileShown = InfoForm->MediaPlayerInfo()->CurrentMode();
            backdropWhileShown = MainForm->size();
            switch (c.way) {
            case WayOut::OkButton:
                form->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
                break;
            case WayOut::Enter:
                QTest::keyClick(form->findChild<QPushButton*>(QStringLiteral("ButtonOk")), Qt::Key_Return);
                break;
            case WayOut::CloseCommand:
                form->close();
                break;
            }
        });
        EXPECT_EQ(InfoForm->ShowModal(), c.result);
        EXPECT_EQ(modeWhileShown, Platform::MediaPlayer::Playing);
        EXPECT_EQ(backdropWhileShown, QSize(0, 0));
        EXPECT_EQ(InfoForm->MediaPlayerInfo()->FileName(), Platform::ProgramFile(QStringLiteral("Inst_Kox.Da8")));
        EXPECT_NE(InfoForm->MediaPlayerInfo()->CurrentMode(), Platform::MediaPlayer::Playing);
    }
}

} // namespace
