#include "ExitQuestion.h"

#include "QuitAdvice.h"
#include "assets/Pictures.h"
#include "platform/app/Application.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/Random.h"
#include "platform/audio/Sound.h"
#include "platform/widgets/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

ExitQuestion* ExitForm = nullptr;

namespace {

using Platform::ControlKind;

enum class Acts { Yes, No };

struct ButtonAct {
    const char* name;
    Acts acts;
};

const ButtonAct kButtonActs[] = {
    {"ButtonDa", Acts::Yes},
    {"ButtonNet", Acts::No},
    {"ButtonOtmena", Acts::No},
    {"ButtonOk", Acts::Yes},
    {"ButtonCancler", Acts::No},
    {"ButtonAny", Acts::No},
    {"ButtonYes", Acts::Yes},
    {"ButtonNo", Acts::No},
    {"ButtonIgnore", Acts::No},
    {"ButtonAlreadyNo", Acts::No},
};

// The controls stand in ExitClient, the client area below the menu bar.
Platform::FormSpec ExitFormSpec()
{
    const char* client = "ExitClient";
    auto button = [client](const char* name, const char* caption, Platform::Place place) {
        return Platform::ControlSpec {
            ControlKind::Button, name, place, QString::fromUtf8(caption), Platform::NoFlags, {}, client};
    };
    Platform::ControlSpec alreadyNo = button("ButtonAlreadyNo", "&УЖЕ НЕТ", {16, 184, 281, 33});
    alreadyNo.font = {17};
    Platform::ControlSpec da = button("ButtonDa", "&Да", {16, 88, 89, 25});
    da.flags = Platform::Default;
    Platform::ControlSpec net = button("ButtonNet", "&Нет", {112, 88, 89, 25});
    net.flags = Platform::Cancel;
    return {"ExitForm", Platform::Frame::ToolWindow, QStringLiteral("Выход из программы"), 311, 232,
        {
            {ControlKind::PaintBox, client, {0, 0, 311, 232}},
            {ControlKind::Label, "LabelExit", {64, 16, 233, 97},
                QStringLiteral(
                    "   Вы действительно хотите прекратить установку нового качественного вируса Kox v.1.0 rus ?"),
                Platform::NoFlags, {}, client},
            {ControlKind::Image, "ImageConfirm", {16, 56, 32, 32}, {}, Platform::NoFlags, {}, client},
            da,
            net,
            button("ButtonOtmena", "&Отмена", {208, 88, 89, 25}),
            button("ButtonOk", "OK&", {16, 120, 89, 25}),
            button("ButtonCancler", "&Cancлер", {112, 120, 89, 25}),
            button("ButtonAny", "&Any Button", {208, 120, 89, 25}),
            button("ButtonYes", "&Yes", {16, 152, 89, 25}),
            button("ButtonNo", "&Net", {112, 152, 89, 25}),
            button("ButtonIgnore", "&Ignore", {208, 152, 89, 25}),
            alreadyNo,
        }};
}

struct MenuSpec {
    const char* name;
    const char* text;
    Qt::Key key;
    Acts acts;
};

const MenuSpec kMenuItems[] = {
    {"MenuItemDa", "&Да", Qt::Key_F1, Acts::Yes},
    {"MenuItemNet", "&Нет", Qt::Key_F2, Acts::No},
    {"MenuItemOtmena", "&Отмена", Qt::Key_F3, Acts::No},
    {"MenuItemOK", "OK&", Qt::Key_F4, Acts::Yes},
    {"MenuItemCancler", "&Cancлер", Qt::Key_F5, Acts::No},
    {"MenuItemAny", "&Any Menu Item", Qt::Key_F6, Acts::No},
    {"MenuItemYes", "&Yes", Qt::Key_F7, Acts::Yes},
    {"MenuItemNo", "&Net", Qt::Key_F8, Acts::No},
    {"MenuItemIgnore", "&Ignore", Qt::Key_F9, Acts::No},
    {"MenuItemAlreadyNo", "&УЖЕ НЕТ", Qt::Key_F10, Acts::No},
};

// The item's text with its shortcut in the old order of the modifiers
// ("Shift+Ctrl+Alt+F1"); Qt would write "Ctrl+Alt+Shift+F1". The menu shows
// what follows the tab as the shortcut column.
QString MenuItemText(const MenuSpec& spec)
{
    return QString::fromUtf8(spec.text) + QStringLiteral("\tShift+Ctrl+Alt+")
        + QKeySequence(spec.key).toString(QKeySequence::NativeText);
}

} // namespace

ExitQuestion::ExitQuestion(QWidget* parent)
    : Screen(parent)
{
    const Platform::FormSpec spec = ExitFormSpec();
    Platform::BuildForm(*this, spec);
    m_client = Platform::Find<QWidget>(*this, "ExitClient");
    m_imageConfirm = Platform::Find<QLabel>(*this, "ImageConfirm");
    // Our own picture: the desktop's icon theme would be read for it, which
    // takes a while at start and looks nothing like the old system.
    m_imageConfirm->setPixmap(Pictures::QuestionIcon());
    for (const ButtonAct& act : kButtonActs) {
        const Acts acts = act.acts;
        connect(Platform::Find<QPushButton>(*this, act.name), &QPushButton::clicked, this,
            [this, acts] { acts == Acts::Yes ? ButtonDaClick() : ButtonNetClick(); });
    }

    // The client area lies below the menu bar, as it did in the old frame.
    BuildMenu();
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, spec.clientWidth, menuHeight);
    m_client->move(0, menuHeight);
    SetClientSize(spec.clientWidth, spec.clientHeight + menuHeight);
    CenterOnScreen();
    // FormCreate
    m_exitConfirmed = false;
}

void ExitQuestion::BuildMenu()
{
    m_menuBar = new QMenuBar(ClientArea());
    m_menuBar->setObjectName(QStringLiteral("MainMenuExit"));
    m_menuBar->setNativeMenuBar(false);
    QMenu* menu = m_menuBar->addMenu(QStringLiteral("&Меню"));
    menu->setObjectName(QStringLiteral("MenuItemMenu"));
    for (const auto& spec : kMenuItems) {
        if (spec.key == Qt::Key_F10) {
            QAction* line = menu->addSeparator();
            line->setObjectName(QStringLiteral("MenuItemAlreadyNoLine"));
        }
        QAction* item = menu->addAction(MenuItemText(spec));
        item->setObjectName(QString::fromLatin1(spec.name));
        item->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | spec.key));
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item); // the shortcut works while the menu is closed
        const Acts acts = spec.acts;
        connect(
            item, &QAction::triggered, this, [this, acts] { acts == Acts::Yes ? ButtonDaClick() : ButtonNetClick(); });
    }
}

bool ExitQuestion::ConfirmExit()
{
    if (m_exitConfirmed)
        return true;
    if (ShowModal() == Platform::mrYes) {
        m_exitConfirmed = true;
        Platform::Terminate();
    }
    return false;
}

void ExitQuestion::ForceExit(bool value)
{
    m_exitConfirmed = value;
    if (value)
        Platform::Terminate();
}

void ExitQuestion::FormShow() { Platform::MessageBeep(Platform::kBeepQuestion); }

void ExitQuestion::ButtonDaClick() { SetModalResult(QuitForm->ShowModal()); }

void ExitQuestion::ButtonNetClick() { SetModalResult(Platform::mrNo); }

IconPos JitterStep(IconPos icon, int a, int b, const IconArea& area)
{
    int left = icon.left + a - 1;
    int top = icon.top + b - 2;
    if (left < 0)
        left += 5;
    if (left > area.clientWidth - area.iconWidth)
        left -= 5;
    if (top < 0)
        top += 5;
    if (top > area.clientHeight - area.iconHeight)
        top -= 5;
    return {left, top};
}

void ExitQuestion::JitterConfirmIcon(bool&)
{
    if (!isVisible())
        return;
    const int a = Platform::Random(3);
    const int b = Platform::Random(4);
    const QRect icon = m_imageConfirm->geometry();
    const IconPos next = JitterStep(
        {icon.left(), icon.top()}, a, b, {m_client->width(), m_client->height(), icon.width(), icon.height()});
    m_imageConfirm->move(next.left, next.top);
}
