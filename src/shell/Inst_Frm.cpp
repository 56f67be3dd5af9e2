#include "Inst_Frm.h"

#include "Exit_Frm.h"
#include "Quit_Frm.h"
#include "paths/InstallState.h"
#include "platform/Application.h"
#include "platform/ClassicStyle.h"
#include "platform/IdleDriver.h"
#include "platform/Random.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

TMainForm* MainForm = nullptr;

QColor GradientRowColor(int row, int height)
{
    // A client area one row high has no gradient to spread: it is black.
    const int span = height - 1;
    const int red = span > 0 ? row * 255 / span : 0;
    return QColor(red, 0, 0);
}

TMainForm::TMainForm(QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    SetFrame(Platform::Frame::Borderless, QStringLiteral("Installяция вируса Kox v.1.0 rus"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_panelInstall = Platform::MakePanel(this, "PanelInstall", {16, 16, 433, 89}, QStringLiteral("ИНСТАЛЛ"));
    m_panelInstall->setFont(Platform::TimesFont(80));
    m_timerMain = new Platform::Timer(this, 55, [] {
        // Nothing of its own: each firing is an event, after which the idle
        // pass runs again, so the animations go on without any input.
    });
    m_timerMain->setObjectName(QStringLiteral("TimerMain"));
    FormCreate();
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::FormCreate()
{
    m_destinationDirs = std::make_unique<TDirStringList>();
    SetUpInstallationState(*m_destinationDirs);
    FillIdleTable();
    Platform::SetIdleHandler([this](bool& done) { RunIdleTasks(done); });
    Platform::SetKeyDownHook([this](int virtualKey) { return HandleAppMessage(virtualKey); });
    m_firstActivation = true;
    const QSize screen = Platform::ScreenSize();
    move(0, 0);
    SetClientSize(screen.width(), screen.height());
}

void TMainForm::FillIdleTable()
{
    // The order of this table is the order of every pass. Each tick reaches
    // its screen through the screen's program-wide reference.
    m_scheduler.AddTask(700, [](bool& done) {
        if (MainForm != nullptr)
            MainForm->BlinkInstallPanel(done);
    });
    m_scheduler.AddTask(100, [](bool& done) {
        if (ExitForm != nullptr)
            ExitForm->JitterConfirmIcon(done);
    });
    m_scheduler.AddTask(100, [](bool& done) {
        if (QuitForm != nullptr)
            QuitForm->BounceErrorIcon(done);
    });
}

void TMainForm::RunIdleTasks(bool& done) { m_scheduler.RunIdleTasks(done); }

bool TMainForm::HandleAppMessage(int virtualKey)
{
    if (virtualKey != Platform::kVirtualKeyCancel)
        return false;
    if (ExitForm != nullptr)
        ExitForm->ForceExit(true);
    return true;
}

void TMainForm::SetScreenSequence(std::vector<Platform::Screen*> screens) { m_sequence = std::move(screens); }

void TMainForm::FormShow()
{
    Platform::Randomize();
    m_timerMain->SetEnabled(true);
}

void TMainForm::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    RunScreenSequence();
    if (ExitForm != nullptr)
        ExitForm->ForceExit(true);
}

void TMainForm::RunScreenSequence()
{
    if (m_sequence.empty())
        return;
    const size_t last = m_sequence.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        if (m_sequence[i]->ShowModal() != Platform::mrOk)
            return;
    }
    m_sequence[last]->ShowModal();
}

void TMainForm::FormCloseQuery(bool& canClose) { canClose = ExitForm != nullptr && ExitForm->ConfirmExit(); }

void TMainForm::BlinkInstallPanel(bool&)
{
    if (isVisible())
        m_panelInstall->setVisible(!m_panelInstall->isVisible());
}

void TMainForm::paintEvent(QPaintEvent* event)
{
    // Only the rows that need painting: the colour depends on the row alone,
    // so a partial repaint matches a full one.
    QPainter painter(this);
    const QRect area = event->rect();
    const int height = this->height();
    for (int row = area.top(); row <= area.bottom(); ++row)
        painter.fillRect(area.left(), row, area.width(), 1, GradientRowColor(row, height));
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    update();
}
