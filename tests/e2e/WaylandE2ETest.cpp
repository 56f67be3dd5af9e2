// The program on Wayland desktops, through the XWayland server of each
// compositor: the backdrop covers the screen from its corner, the first
// dialog opens above it with the focus, and the grave grows until it covers
// the screen. Under weston that takes the full-screen state, for weston
// places X windows itself and ignores their moves; mutter lets the program
// place its windows as any X11 window manager does.
#include "DesktopSession.h"
#include "RequireDesktop.h"
#include "support/Poll.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The compositor by name in the test's title, not as the bytes of its value.
void PrintTo(WaylandCompositor compositor, std::ostream* out)
{
    *out << (compositor == WaylandCompositor::Weston ? "weston" : "mutter");
}

namespace {

const QString kSearch = QStringLiteral("Поиск установленного оборудования...");
const QString kBackdrop = QStringLiteral("Installяция вируса Kox v.1.0 rus");
const QRect kScreen(0, 0, 1024, 768);
const QSize kGraveAtFirst(600, 450);
// Generous: a compositor, its XWayland and the program share a busy machine.
constexpr int kPatienceMs = 30000;

QString NameOf(WaylandCompositor compositor)
{
    return compositor == WaylandCompositor::Weston ? QStringLiteral("weston") : QStringLiteral("mutter");
}

QString Shown(const QRect& rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

class WaylandE2E : public ::testing::TestWithParam<WaylandCompositor> {
protected:
    void SetUp() override
    {
        const QString binary = NameOf(GetParam());
        for (const QString& needed : {binary, QStringLiteral("Xwayland")})
            if (QStandardPaths::findExecutable(needed).isEmpty())
                GTEST_SKIP() << needed.toStdString() << " is not installed";
        m_session = std::make_unique<DesktopSession>(GetParam());
        m_session->SetScreenshotDirectory(
            QCoreApplication::applicationDirPath() + "/../e2e-screenshots/" + NameOf(GetParam()));
        KOX_REQUIRE_DESKTOP(*m_session);
    }

    std::unique_ptr<DesktopSession> m_session;
};

TEST_P(WaylandE2E, TheBackdropCoversTheScreenAndTheSearchOpensAboveItWithTheFocus)
{
    DesktopSession& session = *m_session;
    ASSERT_TRUE(session.StartProgram());
    const QString search = session.WaitForWindow(kSearch, kPatienceMs);
    ASSERT_FALSE(search.isEmpty()) << "the hardware search did not open";
    const QString backdrop = session.WaitForWindow(kBackdrop, kPatienceMs);
    ASSERT_FALSE(backdrop.isEmpty());

    // As the X server has them, not as the program believes.
    QRect where;
    EXPECT_TRUE(TestSupport::PollUntil(
        [&] {
            where = session.WindowOnScreen(backdrop);
            return where == kScreen;
        },
        kPatienceMs, 100))
        << "the backdrop stands at " << Shown(where).toStdString();
    EXPECT_TRUE(TestSupport::PollUntil([&] { return session.ActiveWindow() == search; }, kPatienceMs, 100))
        << "the focus is on " << session.ActiveWindow().toStdString();

    // Above the backdrop: its caption shows drawn active where the server has
    // it, and the backdrop's gradient reaches the screen's last row.
    const QImage screen = session.SaveScreenshotOf(search, "backdrop-and-search", kPatienceMs);
    ASSERT_EQ(screen.size(), kScreen.size());
    const QRect searchWhere = session.WindowOnScreen(search);
    EXPECT_EQ(screen.pixelColor(searchWhere.topLeft() + QPoint(4, 4)), QColor(0, 0, 128))
        << Shown(searchWhere).toStdString();
    EXPECT_EQ(screen.pixelColor(1000, 767), QColor(255, 0, 0));
    EXPECT_EQ(screen.pixelColor(1000, 384), QColor(127, 0, 0));
    if (GetParam() == WaylandCompositor::Mutter) {
        const QStringList stacking = session.StackingOrder();
        EXPECT_TRUE(!stacking.isEmpty() && stacking.last() == search) << stacking.join(' ').toStdString();
    }
}

TEST_P(WaylandE2E, TheGraveGrowsUntilItCoversTheScreen)
{
    DesktopSession& session = *m_session;
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    // The grave's window is the harness's other one: it has no title of its
    // own (the toolkit names it after the program).
    QString grave;
    ASSERT_TRUE(TestSupport::PollUntil(
        [&] {
            for (const QString& id : session.WindowsOfClass("finale-harness"))
                if (session.WindowName(id) != kBackdrop && session.WindowOnScreen(id).size() == kGraveAtFirst)
                    grave = id;
            return !grave.isEmpty();
        },
        kPatienceMs, 100))
        << "the grave did not open";
    const QRect first = session.WindowOnScreen(grave);
    EXPECT_EQ(first.size(), kGraveAtFirst) << Shown(first).toStdString();
    session.SaveScreenshot("grave-at-first");

    // The pit swallows the window some 16 s in; it then grows for 2 s.
    QList<QSize> sizes;
    QRect where;
    const bool covered = TestSupport::PollUntil(
        [&] {
            where = session.WindowOnScreen(grave);
            if (!where.isEmpty() && (sizes.isEmpty() || sizes.last() != where.size()))
                sizes << where.size();
            return where == kScreen;
        },
        90000, 20);
    EXPECT_TRUE(covered) << "the grave stands at " << Shown(where).toStdString();
    const bool grewInSteps = std::any_of(sizes.begin(), sizes.end(),
        [](const QSize& size) { return size.width() > kGraveAtFirst.width() && size.width() < kScreen.width(); });
    EXPECT_TRUE(grewInSteps) << sizes.size() << " sizes seen";
    // Black to the screen's bottom corners (the prompt opens near the top),
    // and still there after the screenshot: the program waits while the
    // user is in the prompt.
    const QImage screen = session.SaveScreenshot("grave-covers-the-screen");
    ASSERT_EQ(screen.size(), kScreen.size());
    EXPECT_EQ(screen.pixelColor(1023, 767), QColor(0, 0, 0));
    EXPECT_EQ(screen.pixelColor(0, 767), QColor(0, 0, 0));
    EXPECT_EQ(session.WindowOnScreen(grave), kScreen) << "the program did not wait while the prompt was open";
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandE2E,
    ::testing::Values(WaylandCompositor::Weston, WaylandCompositor::Mutter),
    [](const ::testing::TestParamInfo<WaylandCompositor>& info) {
        return NameOf(info.param) == "weston" ? std::string("Weston") : std::string("Mutter");
    });

} // namespace
