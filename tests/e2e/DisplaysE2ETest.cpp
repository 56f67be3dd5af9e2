// The show on the displays people have: a laptop at 200 %, two monitors with
// the primary one on the right, stacked screens with none marked primary.
// Each test lays out its own Xvfb (RandR monitors, Xft.dpi) and looks at
// what the screens show.
#include "CustomDriver.h"
#include "DesktopSession.h"
#include "DetectDriver.h"
#include "FinaleDriver.h"
#include "InfectDriver.h"
#include "RequireDesktop.h"
#include "ScreenLayout.h"
#include "SetupDriver.h"
#include "WholeShow.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QString kSearch = QStringLiteral("Поиск установленного оборудования...");
const QString kExit = QStringLiteral("Выход из программы");
const QString kHang = QStringLiteral("System halted error protection failure fatal");
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kButtonFace(192, 192, 192);
// The desktop's own colour where the program leaves a screen uncovered.
const QString kDesktop = QStringLiteral("#408040");

QString ShotDirectory(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../e2e-screenshots/") + name;
}

// Whether a screen shows nothing but black, looked at on a grid.
bool AllBlack(const QImage& shot, const QRect& screen)
{
    for (int y = screen.top(); y <= screen.bottom(); y += 37)
        for (int x = screen.left(); x <= screen.right(); x += 37)
            if (shot.pixelColor(x, y) != kBlack)
                return false;
    return shot.pixelColor(screen.bottomRight()) == kBlack;
}

// The backdrop over the whole of `screen`: black at the top, pure red at the
// bottom, corner to corner.
void ExpectBackdropOver(const QImage& shot, const QRect& screen)
{
    EXPECT_EQ(shot.pixelColor(screen.right(), screen.top()), kBlack);
    EXPECT_EQ(shot.pixelColor(screen.left(), screen.bottom()), kRed);
    EXPECT_EQ(shot.pixelColor(screen.right(), screen.bottom()), kRed);
    const int middle = screen.height() / 2;
    EXPECT_EQ(shot.pixelColor(screen.right(), screen.top() + middle).red(), middle * 255 / (screen.height() - 1));
}

void ExpectCentredOn(const QRect& window, const QRect& screen)
{
    EXPECT_LE((window.center() - screen.center()).manhattanLength(), 2)
        << "window at " << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
}

TEST(ScreenLayoutText, ReadsTheAutopilotsScreenOptions)
{
    struct Case {
        const char* text;
        std::optional<QList<QRect>> screens;
        int primary;
    };
    const Case cases[] = {
        {"1280x1024+0+0,*1920x1080+1280+0", QList<QRect> {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}}, 1},
        {"1024x768+0+0,1280x1024+0+768", QList<QRect> {{0, 0, 1024, 768}, {0, 768, 1280, 1024}}, -1},
        {"*800x600+0+0", QList<QRect> {{0, 0, 800, 600}}, 0},
        {"1280x1024+0+0,1920x1080+1000+0", std::nullopt, 0}, // overlapping
        {"*800x600+0+0,*800x600+800+0", std::nullopt, 0},    // two primaries
        {"800x600-10+0", std::nullopt, 0},
        {"0x600+0+0", std::nullopt, 0},
        {"8000x600+0+0,800x600+8000+0", std::nullopt, 0}, // wider than a display may be
        {"", std::nullopt, 0},
        {"800x600+0+0,", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ScreenLayout> layout = ReadScreenList(QString::fromLatin1(c.text));
        ASSERT_EQ(layout.has_value(), c.screens.has_value());
        if (layout) {
            EXPECT_EQ(layout->screens, *c.screens);
            EXPECT_EQ(layout->primary, c.primary);
        }
    }
    EXPECT_EQ(ReadScreenSize(QStringLiteral("1920x1080")), QSize(1920, 1080));
    EXPECT_EQ(ReadScreenSize(QStringLiteral("1920x")), std::nullopt);
    EXPECT_EQ(ReadScaleDpi(QStringLiteral("2")), 192);
    EXPECT_EQ(ReadScaleDpi(QStringLiteral("1.25")), 120);
    EXPECT_EQ(ReadScaleDpi(QStringLiteral("0.5")), std::nullopt);
    EXPECT_EQ(ReadScaleDpi(QStringLiteral("5")), std::nullopt);
}

// A side screen of 1280 x 1024 at the left, the primary of 1920 x 1080 on
// its right: the whole show plays on the primary, and the side stays dark.
TEST(DisplaysE2E, TheShowPlaysOnThePrimaryScreenAndTheOtherStaysDark)
{
    ScreenLayout layout;
    layout.screens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    layout.primary = 1;
    const QRect side = layout.screens[0];
    const QRect primary = layout.screens[1];
    DesktopSession session(layout);
    KOX_REQUIRE_DESKTOP(session);
    session.SetScreenshotDirectory(ShotDirectory(QStringLiteral("two-monitors")));
    ASSERT_TRUE(session.PaintRoot(kDesktop));
    ASSERT_FALSE(AllBlack(session.Screenshot(), side)) << "an uncovered screen looks darkened";
    ASSERT_TRUE(session.StartProgram());

    const QString search = session.WaitForWindow(kSearch, 60000);
    ASSERT_FALSE(search.isEmpty());
    ExpectCentredOn(session.WindowGeometry(search), primary);
    ASSERT_TRUE(DriveHardwareSearch(session).isEmpty());
    ASSERT_TRUE(DriveSetupWizard(session).isEmpty());
    ASSERT_TRUE(DriveCustomStage(session).isEmpty());
    const QString hang = session.WaitForWindow(kHang, 60000);
    ASSERT_FALSE(hang.isEmpty());
    ExpectCentredOn(session.WindowGeometry(hang), primary);
    const QString infection = DriveInfectionShow(session);
    ASSERT_TRUE(infection.isEmpty()) << infection.toStdString();
    const QString finale = DriveFinale(session);
    ASSERT_TRUE(finale.isEmpty()) << finale.toStdString();
    EXPECT_EQ(session.WaitForProgramEnd(15000), 0);

    const QString shots = ShotDirectory(QStringLiteral("two-monitors")) + QLatin1Char('/');
    for (const QString& file : session.SavedScreenshots()) {
        SCOPED_TRACE(file.toStdString());
        const QImage shot(file);
        ASSERT_EQ(shot.size(), layout.DisplaySize());
        EXPECT_TRUE(AllBlack(shot, side)) << "the side screen stays dark";
    }
    ExpectBackdropOver(QImage(shots + QStringLiteral("01-search.png")), primary);
    // The grave's window, of the button face, centred on the primary.
    const QImage grave(shots + QStringLiteral("grave-1-closed.png"));
    const QPoint middle = primary.center();
    EXPECT_EQ(grave.pixelColor(middle + QPoint(-295, -220)), kButtonFace);
    EXPECT_EQ(grave.pixelColor(middle + QPoint(295, 220)), kButtonFace);
    EXPECT_NE(grave.pixelColor(middle + QPoint(-305, 0)), kButtonFace);
    EXPECT_NE(grave.pixelColor(middle + QPoint(305, 0)), kButtonFace);
    // Grown, the black window covers the primary corner to corner.
    const QImage prompt(shots + QStringLiteral("prompt.png"));
    EXPECT_EQ(prompt.pixelColor(primary.bottomLeft()), kBlack);
    EXPECT_EQ(prompt.pixelColor(primary.bottomRight()), kBlack);
    EXPECT_EQ(prompt.pixelColor(primary.right(), primary.top()), kBlack);
}

// Two screens stacked, none marked primary: the toolkit's first screen is the
// show's, for the backdrop and every dialog alike.
TEST(DisplaysE2E, WithNoPrimaryScreenEverythingStandsOnTheFirst)
{
    ScreenLayout layout;
    layout.screens = {QRect(0, 0, 1024, 768), QRect(0, 768, 1280, 1024)};
    layout.primary = -1;
    DesktopSession session(layout);
    KOX_REQUIRE_DESKTOP(session);
    session.SetScreenshotDirectory(ShotDirectory(QStringLiteral("stacked")));
    ASSERT_TRUE(session.PaintRoot(kDesktop));
    ASSERT_TRUE(session.StartProgram());
    const QString search = session.WaitForWindow(kSearch, 60000);
    ASSERT_FALSE(search.isEmpty());
    const QRect first = layout.ShowScreen();
    ExpectCentredOn(session.WindowGeometry(search), first);
    session.Key(search, QStringLiteral("alt+F4"));
    const QString exitQuestion = session.WaitForWindow(kExit, 10000);
    ASSERT_FALSE(exitQuestion.isEmpty());
    ExpectCentredOn(session.WindowGeometry(exitQuestion), first);
    const QImage shot = session.SaveScreenshotOf(exitQuestion, QStringLiteral("exit-question"));
    ExpectBackdropOver(shot, first);
    EXPECT_TRUE(AllBlack(shot, layout.screens[1]));
    session.Key(exitQuestion, QStringLiteral("ctrl+Break"));
    EXPECT_EQ(session.WaitForProgramEnd(10000), 0);
}

// The search dialog as a screen at `dpi` shows it.
QImage SearchDialogAt(int dpi, const QSize& screen)
{
    ScreenLayout layout;
    layout.screens = {QRect(QPoint(0, 0), screen)};
    layout.dpi = dpi;
    DesktopSession session(layout);
    if (!session.Ready())
        return {};
    session.SetScreenshotDirectory(ShotDirectory(QStringLiteral("scale-%1").arg(dpi * 100 / 96)));
    if (!session.StartProgram())
        return {};
    const QString search = session.WaitForWindow(kSearch, 60000);
    if (search.isEmpty())
        return {};
    const QRect where = session.WindowGeometry(search);
    return session.SaveScreenshotOf(search, QStringLiteral("search")).copy(where);
}

// At 200 % every text, picture and line of a dialog is its 100 % pixel as a
// 2 x 2 block: whole letters on the right spacing, in the bitmap font, no
// blur, the geometry twice as large.
TEST(DisplaysE2E, At200PercentTheSearchIsItself100PercentLookDoubled)
{
    const QImage at100 = SearchDialogAt(96, {1024, 768});
    const QImage at200 = SearchDialogAt(192, {2048, 1536});
    if (at100.isNull() || at200.isNull()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no virtual display, or the program did not show its search";
        GTEST_SKIP() << "no virtual display";
    }
    ASSERT_EQ(at200.size(), at100.size() * 2);
    const QImage doubled = at100.scaled(at100.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0;
    for (int y = 0; y < at200.height(); ++y)
        for (int x = 0; x < at200.width(); ++x)
            differing += at200.pixel(x, y) != doubled.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "pixels that differ from the doubled 100 % dialog";
}

// The whole show at 200 %, as a laptop's desktop announces it (Xft.dpi 192).
TEST(DisplaysE2E, TheWholeShowPlaysAt200Percent)
{
    ScreenLayout layout;
    layout.screens = {QRect(0, 0, 2048, 1536)};
    layout.dpi = 192;
    DesktopSession session(layout);
    KOX_REQUIRE_DESKTOP(session);
    session.SetScreenshotDirectory(ShotDirectory(QStringLiteral("scale-200")));
    ASSERT_TRUE(session.StartProgram());
    const QString error = DriveWholeShow(session);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ExpectBackdropOver(
        QImage(ShotDirectory(QStringLiteral("scale-200")) + QStringLiteral("/01-search.png")), layout.ShowScreen());
}

} // namespace
