// The grave on a rendered window: the figures of the stages as pixels, and
// the screen's way through the modal loop.
#include "FinaleScreensFixture.h"

#include "platform/app/IdleDriver.h"
#include "platform/widgets/CoalescedGeometry.h"
#include "shell/BackdropScreen.h"
#include "shell/ExitQuestion.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>

namespace {

using DOSFormTest = FinaleScreensTest;

// The colours the figures are made of. Face is the form's own button colour, known only at run
// time; the others are fixed.
enum class Hue { Face, Black, Grey, White };

// One expectation: after entering `stage` and ticking at `elapsed`, the pixel `where`, counted
// from the window's top left corner, has the colour `hue`.
struct PixelCase {
    GraveStage stage;
    int32_t elapsed;
    QPoint where;
    Hue hue;
};

// Points are chosen in pairs on both sides of an edge, which fixes a position without an exact
// number. In the cross flight at 500, white at y 80 and face at y 100 put the cross's foot between
// them. Two opposite corners, both black, stand for the whole window.
const PixelCase kPixels[] = {
    {GraveStage::Pause, 0, {320, 300}, Hue::Grey},         // the closed lid
    {GraveStage::Pause, 0, {200, 300}, Hue::Face},         // beside the grave
    {GraveStage::Pause, 0, {320, 100}, Hue::White},        // the cross stands on the grave
    {GraveStage::CrossFlight, 500, {320, 80}, Hue::White}, // the cross's foot, on its way up
    {GraveStage::CrossFlight, 500, {320, 100}, Hue::Face}, // below it the window shows
    {GraveStage::LidSlide, 1500, {360, 300}, Hue::Black},  // the opening beside the sliding lid
    {GraveStage::LidSlide, 1500, {250, 300}, Hue::Grey},
    {GraveStage::LidSlide, 1500, {170, 200}, Hue::Face},
    {GraveStage::PitStraighten, 500, {300, 170}, Hue::Black}, // the pit has risen above the grave
    {GraveStage::PitStraighten, 500, {300, 150}, Hue::Face},
    {GraveStage::PitSwell, 3000, {5, 5}, Hue::Black}, // the pit has swallowed the window
    {GraveStage::PitSwell, 3000, {595, 445}, Hue::Black},
    {GraveStage::WindowGrow, 100, {300, 100}, Hue::Black},
};

QColor ColourOf(Hue hue, const QColor& face)
{
    switch (hue) {
    case Hue::Face:
        return face;
    case Hue::Black:
        return Qt::black;
    case Hue::Grey:
        return QColor(128, 128, 128);
    case Hue::White:
        return Qt::white;
    }
    // An invalid colour, which equals none of the expected ones.
    return {};
}

TEST_F(DOSFormTest, EachStageShowsItsFigures)
{
    const QColor face = DOSForm->palette().color(QPalette::Button);
    // If the face were this same grey, lid and window could not be told apart and the grey cases
    // would pass without a lid.
    ASSERT_NE(face, QColor(128, 128, 128));
    DOSForm->show();
    GraveRun run = Run();
    for (const PixelCase& c : kPixels) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " at " << c.elapsed << ", pixel " << c.where.x()
                                        << "," << c.where.y());
        run.EnterStage(c.stage);
        run.TickAt(c.elapsed);
        const QImage picture = DOSForm->grab().toImage();
        // The points of the table are meant for this size; a scaled picture would put them on
        // other figures.
        ASSERT_EQ(picture.size(), QSize(600, 450));
        EXPECT_EQ(picture.pixelColor(c.where), ColourOf(c.hue, face));
        // Kept beside the test program for a person to look at. Rows with the same stage and time
        // write the same name: the three of the lid slide at 1500 leave one picture.
        picture.save(QStringLiteral("%1/grave-stage%2-%3.png")
                         .arg(QCoreApplication::applicationDirPath())
                         .arg(static_cast<int>(c.stage))
                         .arg(c.elapsed));
    }
    DOSForm->hide();
}

TEST_F(DOSFormTest, TheCrossCarriesItsPlate)
{
    auto* plate = DOSForm->findChild<QLabel*>(QStringLiteral("PanelDOSTable"));
    ASSERT_NE(plate, nullptr);
    // As a child of the cross, the plate moves with it and needs no steps of its own.
    EXPECT_EQ(plate->parentWidget()->objectName(), QStringLiteral("PanelCross"));
    EXPECT_EQ(DOSForm->findChild<QLabel*>(QStringLiteral("LabelDOSTableName"))->text(), QStringLiteral("DOS"));
    EXPECT_EQ(DOSForm->findChild<QLabel*>(QStringLiteral("LabelDOSTableYears"))->text(), QStringLiteral("1981-1995"));
    // The form is not shown in this test, so plain visibility would be false for everything in it.
    // Asking relative to the form tells whether the paint box itself is hidden.
    EXPECT_FALSE(DOSForm->findChild<QWidget*>(QStringLiteral("PaintBoxGrave"))->isVisibleTo(DOSForm));
    EXPECT_EQ(DOSForm->size(), QSize(600, 450));
}

// Notes the area of every paint event of a widget.
class PaintSpy : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // False lets the event go on to the widget, which paints as usual.
        return false;
    }
};

TEST_F(DOSFormTest, ASlidingLidRepaintsOnlyTheGrave)
{
    DOSForm->show();
    GraveRun run = Run();
    run.EnterStage(GraveStage::LidSlide);
    run.TickAt(100);
    // Works off the painting that showing the form and the first tick have queued, so that the spy
    // sees only what comes later.
    QCoreApplication::processEvents();
    PaintSpy spy;
    DOSForm->installEventFilter(&spy);
    // The same moment again: the figures are where they were, and the step must not ask for a
    // repaint.
    run.TickAt(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.paints, 0) << "nothing changed, nothing is painted";
    run.TickAt(1500);
    QCoreApplication::processEvents();
    EXPECT_GE(spy.paints, 1);
    // Reaches from x 150 to 410 and y 180 to 425. The grave at rest lies inside, with most of the
    // spare room on the left, where the lid slides.
    const QRect grave(150, 180, 260, 245); // the lid's way, with its outline
    EXPECT_TRUE(grave.contains(spy.painted.boundingRect()))
        << spy.painted.boundingRect().x() << "," << spy.painted.boundingRect().y() << " "
        << spy.painted.boundingRect().width() << "x" << spy.painted.boundingRect().height();
    DOSForm->removeEventFilter(&spy);
    DOSForm->hide();
}

TEST_F(DOSFormTest, TheShakingWindowReachesTheWindowSystemOncePerFrame)
{
    DOSForm->show();
    GraveRun run = Run();
    run.EnterStage(GraveStage::Shake);
    Platform::CoalescedGeometry& geometry = DOSForm->WindowGeometry();
    const int before = geometry.Handed();
    // Only the fake clock moves through the thousand steps; in real time the loop is over almost
    // at once and no events are processed in between.
    for (int elapsed = 1; elapsed <= 1000; ++elapsed)
        run.TickAt(elapsed);
    EXPECT_LE(geometry.Handed() - before, 1) << "a thousand ticks within one frame";
    EXPECT_TRUE(geometry.Pending());
    // Read before the flush, as this is the last position asked for. The flush must deliver that
    // one, not an earlier one that was skipped.
    const QRect wanted = geometry.Geometry();
    geometry.Flush();
    EXPECT_EQ(DOSForm->geometry(), wanted);
    DOSForm->hide();
}

TEST_F(DOSFormTest, TheGraveEndsWithOkWhenTheUserIsBack)
{
    // Puts the grave's step into the idle loop, which then drives the stages while the modal call
    // below blocks.
    RunTicks();
    // Time runs a hundred times faster than the wall clock.
    QTimer time;
    QObject::connect(&time, &QTimer::timeout, &time, [this] { m_clock.Advance(100); });
    time.start(1);
    const int result = DOSForm->ShowModal();
    EXPECT_EQ(result, Platform::mrOk);
    EXPECT_EQ(DOSForm->Grave().graveStage, GraveStage::WaitForUser);
    EXPECT_EQ(m_handOff.started, 1);
    // The animation may end the prompt more than once, which the hand-off allows, whereas a second
    // start would open another prompt.
    EXPECT_GE(m_handOff.ended, 1);
    EXPECT_TRUE(sounds.CurrentSound().isEmpty());
}

TEST_F(DOSFormTest, ClosingItEarlyAsksTheExitQuestion)
{
    bool asked = false;
    // The reactions are set up first because ShowModal returns only when all is over. Capturing
    // `asked` by reference is sound for the same reason: the variable outlives the modal loop.
    TestSupport::WhenShown(QStringLiteral("DOSForm"), [](QWidget* form) { form->close(); });
    TestSupport::WhenShown(QStringLiteral("ExitForm"), [this, &asked](QWidget* exitForm) {
        asked = true;
        exitForm->findChild<QPushButton*>(QStringLiteral("ButtonNet"))->click();
        // After the click the grave comes back, and only then does the forced exit end its modal
        // loop with mrCancel.
        TestSupport::WhenShown(QStringLiteral("DOSForm"), [this](QWidget*) { ExitForm->ForceExit(true); });
    });
    EXPECT_EQ(DOSForm->ShowModal(), Platform::mrCancel);
    // The result alone would not do: a form that closed without asking could also give mrCancel.
    EXPECT_TRUE(asked);
}

} // namespace
