/*
 * Shows the grave of DOS and lets GraveAnimation drive it through Scene, which turns the
 * animation's requests into changes of this widget. Ticks come from two sides: an idle tick that
 * changes a figure only asks for a repaint, and the paint event runs a further tick that really
 * draws. m_painter tells the two apart. Scene also passes the prompt calls on to m_handOff and
 * keeps window positions relative to the show area. A mouse press waits in m_clicked until the
 * animation takes it.
 */
#include "DosFuneral.h"

#include "PromptHandOff.h"
#include "platform/app/Application.h"
#include "platform/app/Desktop.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/Random.h"
#include "platform/app/ScreenCover.h"
#include "platform/audio/Sound.h"
#include "platform/widgets/CoalescedGeometry.h"
#include "platform/widgets/WindowBackground.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <utility>

namespace {

using Platform::ControlKind;

const QColor kLidGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);

// The cross stands on the grave: its panel ends at 24 + 161 = 185, the top of PaintBoxGrave, and
// 264 is 240 + (161 - 113) / 2, which centres it. LidOpening and LidCover centre the lid's upper
// edge by the same sum, so moving one control alone would part the cross from the lid.
// PaintBoxGrave stays hidden because only its geometry is used.
Platform::FormSpec DOSFormSpec()
{
    return {.name = "DOSForm",
        .frame = Platform::Frame::Borderless,
        .caption = QString(),
        .clientWidth = 600,
        .clientHeight = 450,
        .controls = {
            {.kind = ControlKind::PaintBox,
                .name = "PaintBoxGrave",
                .place = {240, 185, 161, 233},
                .flags = Platform::Hidden},
            {.kind = ControlKind::FlatPanel,
                .name = "PanelCross",
                .place = {264, 24, 113, 161},
                .flags = Platform::NoFocus},
            // The bars of the cross, under its plate.
            {.kind = ControlKind::Shape, .name = "ShapeCrossVert", .place = {48, 16, 17, 145}, .parent = "PanelCross"},
            {.kind = ControlKind::Shape, .name = "ShapeCrossHorz", .place = {8, 40, 97, 17}, .parent = "PanelCross"},
            {.kind = ControlKind::Panel,
                .name = "PanelDOSTable",
                .place = {22, 40, 72, 38},
                .flags = Platform::NoFocus,
                .parent = "PanelCross"},
            {.kind = ControlKind::Label,
                .name = "LabelDOSTableName",
                .place = {0, 1, 73, 24},
                .text = QStringLiteral("DOS"),
                .flags = Platform::AlignCenter | Platform::Transparent | Platform::NoWordWrap,
                .parent = "PanelDOSTable"},
            {.kind = ControlKind::Label,
                .name = "LabelDOSTableYears",
                .place = {0, 17, 73, 24},
                .text = QStringLiteral("1981-1995"),
                .flags = Platform::AlignCenter | Platform::Transparent | Platform::NoWordWrap,
                .parent = "PanelDOSTable"},
        }};
}

GraveRect RectOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

// The corners must follow each other round the figure, as in the quads of GraveAnimation;
// drawPolygon joins them in this order.
QPolygon PolygonOf(const GraveQuad& quad)
{
    QPolygon polygon;
    for (const GravePoint& point : quad)
        polygon << QPoint(point.x, point.y);
    return polygon;
}

// The pixels a figure may touch, its outline included.
QRect AreaOf(const QPolygon& figure) { return figure.boundingRect().adjusted(-1, -1, 1, 1); }

} // namespace

// The window as the animation sees it.
class DosFuneral::Scene final : public GraveScene {
public:
    explicit Scene(DosFuneral& form)
        : m_form(form)
    {
    }

    bool Visible() const override { return m_form.isVisible(); }
    GraveRect GraveMarker() const override { return RectOf(m_form.m_paintBoxGrave->geometry()); }
    GraveRect Cross() const override { return RectOf(m_form.m_panelCross->geometry()); }
    void SetCrossTop(int32_t top) override { m_form.m_panelCross->move(m_form.m_panelCross->x(), top); }
    // The animation places the window on the show's screen, whose corner is
    // its origin, wherever that screen lies among the others.
    GraveRect Window() const override
    {
        return RectOf(m_form.m_geometry->Geometry().translated(-ShowArea().topLeft()));
    }

    void SetWindowLeft(int32_t left) override
    {
        QRect window = m_form.m_geometry->Geometry();
        // moveLeft keeps the width, where setLeft would shift one edge and resize the window. The
        // show area's corner is added back: with the area starting at 1920, a left of 660 becomes
        // 2580.
        window.moveLeft(ShowArea().left() + left);
        m_form.m_geometry->SetGeometry(window);
    }
    void SetWindowTop(int32_t top) override
    {
        QRect window = m_form.m_geometry->Geometry();
        window.moveTop(ShowArea().top() + top);
        m_form.m_geometry->SetGeometry(window);
    }
    void SetWindowWidth(int32_t width) override
    {
        QRect window = m_form.m_geometry->Geometry();
        window.setWidth(width);
        m_form.m_geometry->SetGeometry(window);
    }
    void SetWindowHeight(int32_t height) override
    {
        QRect window = m_form.m_geometry->Geometry();
        window.setHeight(height);
        m_form.m_geometry->SetGeometry(window);
    }

    int32_t ScreenWidth() const override { return ShowArea().width(); }
    int32_t ScreenHeight() const override { return ShowArea().height(); }
    void TurnBlack() override { m_form.TurnBlack(); }
    void PlayGraveSound(GraveSound sound) override { m_form.PlayGraveSound(sound); }
    int Random(int n) override { return Platform::Random(n); }

    void StartCommandPrompt() override
    {
        // The black window must really cover the screen before the prompt
        // opens over it. Where the compositor kept it from moving (weston
        // lets it grow only down and to the right of where it stood), the
        // full-screen state does what the growth could not.
        m_form.m_geometry->Flush();
        Platform::CoverTheScreen(m_form);
        // Only a click on the black screen tells that the user is back.
        m_form.m_clicked = false;
        // The old click is dropped before this call, so one made while the terminal starts still
        // counts.
        m_form.m_handOff.StartCommandPrompt();
    }
    void EndCommandPrompt() override { m_form.m_handOff.EndCommandPrompt(); }
    Platform::PromptWindow WatchPrompt() override { return m_form.m_handOff.WatchPrompt(); }
    bool PromptFellBack() const override { return m_form.m_handOff.FellBack(); }
    void StartPromptFallback() override { m_form.m_handOff.StartFallback(); }
    // Reading the click also clears it, so one press is reported once.
    bool TakeClick() override { return std::exchange(m_form.m_clicked, false); }

    bool ActiveApplication() const override { return Platform::IsActiveApplication(); }
    void CloseWithOk() override { m_form.SetModalResult(Platform::mrOk); }
    void Draw(const GraveDrawing& drawing, const GraveState& state) override { m_form.Draw(drawing, state); }

private:
    QRect ShowArea() const { return m_form.ScreenDesktop().ShowArea(); }

    DosFuneral& m_form;
};

// Scene gets a form that is still being built, which works because it only stores the reference.
// The widgets and m_geometry it uses are set below and must be there before the first tick.
DosFuneral::DosFuneral(
    ExitQuestion& exitQuestion, const Platform::TickClock& clock, PromptHandOff& handOff, QWidget* parent)
    : ShowScreen(exitQuestion, parent)
    , m_animation(clock)
    , m_scene(std::make_unique<Scene>(*this))
    , m_handOff(handOff)
{
    Platform::BuildForm(*this, DOSFormSpec());
    m_paintBoxGrave = Platform::Find<QWidget>(*this, "PaintBoxGrave");
    m_panelCross = Platform::Find<QWidget>(*this, "PanelCross");
    m_geometry = new Platform::CoalescedGeometry(this);
    StyleCrossPlate();
    // The button face until the pit has swallowed the window.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    // Qt now fills the background with the Window colour before paintEvent, which wipes old
    // figures, so paintEvent has only the current ones to draw.
    setAutoFillBackground(true);
}

// Defined here, where Scene is complete: unique_ptr needs the whole type to delete it, and the
// header only declares it.
DosFuneral::~DosFuneral() = default;

void DosFuneral::StyleCrossPlate()
{
    // The plate: a raised outer and a lowered inner bevel.
    auto* plate = Platform::Find<QLabel>(*m_panelCross, "PanelDOSTable");
    plate->setFrameStyle(QFrame::Box | QFrame::Raised);
    plate->setLineWidth(1);
    plate->setMidLineWidth(0);
    QPalette silver = plate->palette();
    silver.setColor(QPalette::Window, kSilver);
    plate->setPalette(silver);
}

void DosFuneral::GraveStep(bool& done) { m_animation.GraveStep(*m_scene, done); }

// The pit's loop has to last longest: no other sound is asked for while the pit swells and the
// window grows, until the animation sends Silence during the wait for the user.
void DosFuneral::PlayGraveSound(GraveSound sound)
{
    switch (sound) {
    case GraveSound::Shaking:
        Platform::PlaySoundFile(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da3")), Platform::SoundMode::Loop);
        break;
    case GraveSound::CrossFlight:
        Platform::PlaySoundFile(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da4")), Platform::SoundMode::Once);
        break;
    case GraveSound::LidSlide:
        Platform::PlaySoundFile(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da5")), Platform::SoundMode::Loop);
        break;
    case GraveSound::Pit:
        Platform::PlaySoundFile(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da6")), Platform::SoundMode::Loop);
        break;
    case GraveSound::Silence:
        Platform::StopSound();
        break;
    }
}

void DosFuneral::TurnBlack()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // What the window uncovers as it grows is black before any paint.
    Platform::FillExposedAreasWith(*this, Qt::black);
    // A whole repaint, not just the figures' area, takes the button face and the last lid and pit
    // off the window.
    update();
}

// Presses are noted at every stage, so one from before the hand-off could pass for the user's
// return if StartCommandPrompt did not clear it.
void DosFuneral::mousePressEvent(QMouseEvent* event)
{
    m_clicked = true;
    Screen::mousePressEvent(event);
}

// GraveStep does nothing while the form is hidden, so no later stage would end a looping sound.
void DosFuneral::FormHide() { PlayGraveSound(GraveSound::Silence); }

void DosFuneral::paintEvent(QPaintEvent*)
{
    // FormPaint: a paint redraws everything and runs a full tick. Qt draws
    // only here, so the tick's figures are drawn from its recorded values.
    QPainter painter(this);
    m_painter = &painter;
    // Has both figures reported even when nothing moved, since the background fill has just wiped
    // them.
    m_animation.SetRepaintAll(true);
    bool ignored = true;
    GraveStep(ignored);
    // Must be cleared before painter goes out of scope: Draw takes a non-null pointer as leave to
    // paint.
    m_painter = nullptr;
}

void DosFuneral::Draw(const GraveDrawing& drawing, const GraveState& state)
{
    if (m_painter == nullptr) {
        // Outside a paint event: ask for a repaint of just what changes.
        QRect changed;
        // The area last painted is included so that the place a figure leaves is wiped too;
        // otherwise the lid would trail its old edge.
        if (drawing.lid)
            changed |= m_lidOnScreen | AreaOf(PolygonOf(LidOpening(state))) | AreaOf(PolygonOf(LidCover(state)));
        if (drawing.pit)
            changed |= m_pitOnScreen | AreaOf(PolygonOf(Pit(state)));
        update(changed);
        return;
    }
    // Lid before pit: once the pit opens both are drawn, and the pit has to lie on top.
    if (drawing.lid) {
        const QPolygon opening = PolygonOf(LidOpening(state));
        const QPolygon cover = PolygonOf(LidCover(state));
        Fill(opening, Qt::black);
        Fill(cover, kLidGrey);
        // Recorded only when painted, so the next request covers what is on the screen rather than
        // what was last asked for.
        m_lidOnScreen = AreaOf(opening) | AreaOf(cover);
    }
    if (drawing.pit) {
        const QPolygon pit = PolygonOf(Pit(state));
        Fill(pit, Qt::black);
        m_pitOnScreen = AreaOf(pit);
    }
}

// Needs m_painter set, which Draw has checked. The 1-pixel outline is why AreaOf widens a figure's
// bounds by a pixel on each side.
void DosFuneral::Fill(const QPolygon& figure, const QColor& color)
{
    m_painter->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    m_painter->setBrush(color);
    m_painter->drawPolygon(figure);
}
