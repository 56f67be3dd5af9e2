#include "BackdropScreen.h"

#include "platform/app/Application.h"
#include "platform/app/Desktop.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/Random.h"
#include "platform/app/ScreenCover.h"
#include "platform/app/Timer.h"
#include "platform/widgets/ClassicStyle.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

QColor GradientRowColor(int row, int height)
{
    // A client area one row high has no gradient to spread: it is black.
    const int span = height - 1;
    const int red = span > 0 ? row * 255 / span : 0;
    return QColor(red, 0, 0);
}

namespace {

Platform::FormSpec MainFormSpec()
{
    return {.name = "MainForm",
        .frame = Platform::Frame::Borderless,
        .caption = QT_TRANSLATE_NOOP("MainForm", "Installяция вируса Kox v.1.0 rus"),
        .clientWidth = 0,
        .clientHeight = 0,
        .controls = {
            {.kind = Platform::ControlKind::Panel,
                .name = "PanelInstall",
                .place = {16, 16, 433, 89},
                .text = QT_TRANSLATE_NOOP("MainForm", "ИНСТАЛЛ"),
                .font = {.pixelHeight = 80, .times = true}},
        },
        .position = Platform::Position::TopLeft};
}

} // namespace

BackdropScreen::BackdropScreen(std::function<bool()> confirmExit, QWidget* parent)
    : Screen(parent)
    , m_confirmExit(std::move(confirmExit))
{
    Platform::BuildForm(*this, MainFormSpec());
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_panelInstall = Platform::Find<QLabel>(*this, "PanelInstall");
    m_timerMain = new Platform::Timer(this, 55, [] {
        // Nothing of its own: each firing is an event, after which the idle
        // pass runs again, so the animations go on without any input.
    });
    m_timerMain->setObjectName(QStringLiteral("TimerMain"));
    // FormCreate: the show's screen, wherever it lies among the screens.
    const QRect screen = ScreenDesktop().ShowArea();
    move(screen.topLeft());
    SetClientSize(screen.width(), screen.height());
}

void BackdropScreen::FormShow()
{
    Platform::Randomize();
    m_timerMain->SetEnabled(true);
}

void BackdropScreen::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The backdrop goes on the screen before the rest of the show is made
    // ready and the first screen opens the sound device: that takes a while,
    // and the user should see the program come up at once. Its first paint
    // has mostly been done by now and is not done again.
    Platform::ShowPaintedNow(*this);
    // Placed at the corner as the window manager now has it; a compositor
    // that places X windows itself gets the full-screen state asked of it
    // instead, before the first dialog opens over the backdrop.
    Platform::CoverTheScreen(*this);
    emit FirstActivated();
}

void BackdropScreen::FormCloseQuery(bool& canClose) { canClose = m_confirmExit && m_confirmExit(); }

void BackdropScreen::BlinkInstallPanel(bool&)
{
    if (isVisible())
        m_panelInstall->setVisible(!m_panelInstall->isVisible());
}

void BackdropScreen::paintEvent(QPaintEvent* event)
{
    // Only the rows that need painting: the colour depends on the row alone,
    // so a partial repaint matches a full one.
    QPainter painter(this);
    const QRect area = event->rect();
    const int height = this->height();
    for (int row = area.top(); row <= area.bottom(); ++row)
        painter.fillRect(area.left(), row, area.width(), 1, GradientRowColor(row, height));
}

void BackdropScreen::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    update();
}
