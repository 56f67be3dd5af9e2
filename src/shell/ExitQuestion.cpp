/*
 * Asks whether to quit, in a window whose buttons and menu commands all come down to two handlers.
 * Two tables say which control means yes and which means no, and the constructor connects each row
 * to its handler. A yes opens the quit dialog on top of this one and passes its answer on, so an
 * exit is confirmed only if that dialog returns mrYes; the flag is then set and termination
 * requested. Apart from this, an idle tick moves the question icon about while the window is
 * visible.
 */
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
#include <QPushButton>
#include <QStyle>

namespace {

using Platform::ControlKind;

enum class Acts { Yes, No };

struct ButtonAct {
    const char* name;
    Acts acts;
};

// The names must match the buttons in ExitFormSpec, because the constructor looks them up by name.
// A button added to the form needs a row here too, or its click has no handler.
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

struct MenuAct {
    const char* name;
    const char* text;
    Qt::Key key; // with Shift+Ctrl+Alt
    Acts acts;
};

// The menu is built from this table and connected from it as well, so a new row gets both its item
// and its handler. The yes and no choices repeat those of kButtonActs row by row.
const MenuAct kMenuItems[] = {
    {"MenuItemDa", QT_TRANSLATE_NOOP("ExitForm", "&Да"), Qt::Key_F1, Acts::Yes},
    {"MenuItemNet", QT_TRANSLATE_NOOP("ExitForm", "&Нет"), Qt::Key_F2, Acts::No},
    {"MenuItemOtmena", QT_TRANSLATE_NOOP("ExitForm", "&Отмена"), Qt::Key_F3, Acts::No},
    {"MenuItemOK", "OK&", Qt::Key_F4, Acts::Yes},
    {"MenuItemCancler", QT_TRANSLATE_NOOP("ExitForm", "&Cancлер"), Qt::Key_F5, Acts::No},
    {"MenuItemAny", "&Any Menu Item", Qt::Key_F6, Acts::No},
    {"MenuItemYes", "&Yes", Qt::Key_F7, Acts::Yes},
    {"MenuItemNo", "&Net", Qt::Key_F8, Acts::No},
    {"MenuItemIgnore", "&Ignore", Qt::Key_F9, Acts::No},
    {"MenuItemAlreadyNo", QT_TRANSLATE_NOOP("ExitForm", "&УЖЕ НЕТ"), Qt::Key_F10, Acts::No},
};

Platform::MenuSpec ExitMenu()
{
    Platform::MenuSpec menu {
        .barName = "MainMenuExit", .name = "MenuItemMenu", .caption = QT_TRANSLATE_NOOP("ExitForm", "&Меню")};
    // The first row, for example, gets Shift+Ctrl+Alt+F1. The separating line is tied to the F10
    // key and not to the last position, so it moves with that key.
    for (const MenuAct& item : kMenuItems)
        menu.items.push_back({.name = item.name,
            .text = QString::fromUtf8(item.text),
            .shortcut = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | item.key),
            .lineBefore = item.key == Qt::Key_F10});
    return menu;
}

// The controls stand in ExitClient, which the menu bar pushes below it.
Platform::FormSpec ExitFormSpec()
{
    const char* client = "ExitClient";
    auto button = [client](const char* name, const char* caption, Platform::Place place) {
        return Platform::ControlSpec {.kind = ControlKind::Button,
            .name = name,
            .place = place,
            .text = QString::fromUtf8(caption),
            .parent = client};
    };
    Platform::ControlSpec alreadyNo
        = button("ButtonAlreadyNo", QT_TRANSLATE_NOOP("ExitForm", "&УЖЕ НЕТ"), {16, 184, 281, 33});
    alreadyNo.font = {.pixelHeight = 17};
    // Enter means yes through this default button, while Escape means no through the cancel button
    // below.
    Platform::ControlSpec da = button("ButtonDa", QT_TRANSLATE_NOOP("ExitForm", "&Да"), {16, 88, 89, 25});
    da.flags = Platform::Default;
    Platform::ControlSpec net = button("ButtonNet", QT_TRANSLATE_NOOP("ExitForm", "&Нет"), {112, 88, 89, 25});
    net.flags = Platform::Cancel;
    return {.name = "ExitForm",
        .frame = Platform::Frame::ToolWindow,
        .caption = QT_TRANSLATE_NOOP("ExitForm", "Выход из программы"),
        .clientWidth = 311,
        .clientHeight = 232,
        .controls =
            {
                {.kind = ControlKind::PaintBox, .name = client, .place = {0, 0, 311, 232}},
                {.kind = ControlKind::Label,
                    .name = "LabelExit",
                    .place = {64, 16, 233, 97},
                    .text = QT_TRANSLATE_NOOP("ExitForm", "   Вы действительно хотите прекратить установку нового качественного вируса Kox v.1.0 rus ?"),
                    .parent = client},
                // Our own picture: the desktop's icon theme would be read for
                // it, which takes a while at start and looks nothing like the
                // old system.
                {.kind = ControlKind::Image,
                    .name = "ImageConfirm",
                    .place = {16, 56, 32, 32},
                    .parent = client,
                    .picture = &Pictures::QuestionIcon},
                da,
                net,
                button("ButtonOtmena", QT_TRANSLATE_NOOP("ExitForm", "&Отмена"), {208, 88, 89, 25}),
                button("ButtonOk", "OK&", {16, 120, 89, 25}),
                button("ButtonCancler", QT_TRANSLATE_NOOP("ExitForm", "&Cancлер"), {112, 120, 89, 25}),
                button("ButtonAny", "&Any Button", {208, 120, 89, 25}),
                button("ButtonYes", "&Yes", {16, 152, 89, 25}),
                button("ButtonNo", "&Net", {112, 152, 89, 25}),
                button("ButtonIgnore", "&Ignore", {208, 152, 89, 25}),
                alreadyNo,
            },
        .menu = ExitMenu()};
}

} // namespace

ExitQuestion::ExitQuestion(QuitAdvice& quitForm, QWidget* parent)
    : Screen(parent)
    , m_quitForm(quitForm)
{
    Platform::BuildForm(*this, ExitFormSpec());
    m_client = Platform::Find<QWidget>(*this, "ExitClient");
    m_imageConfirm = Platform::Find<QLabel>(*this, "ImageConfirm");
    // Both loops share this choice. Each connection stores its own copy of it and of the row's
    // meaning, since the local variables are gone when the constructor returns.
    const auto act = [this](Acts acts) { acts == Acts::Yes ? ButtonDaClick() : ButtonNetClick(); };
    for (const ButtonAct& button : kButtonActs)
        connect(Platform::Find<QPushButton>(*this, button.name), &QPushButton::clicked, this,
            [act, acts = button.acts] { act(acts); });
    for (const MenuAct& item : kMenuItems)
        connect(Platform::Find<QAction>(*this, item.name), &QAction::triggered, this,
            [act, acts = item.acts] { act(acts); });
    // FormCreate
    m_exitConfirmed = false;
}

// The flag is set before Terminate, so a close query that arrives during termination gets true at
// once and does not ask again. Any result other than mrYes leaves the flag clear, and the next
// call shows the question anew.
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

// False does more than skip the exit: it withdraws an earlier confirmation, so ConfirmExit asks
// again.
void ExitQuestion::ForceExit(bool value)
{
    m_exitConfirmed = value;
    if (value)
        Platform::Terminate();
}

void ExitQuestion::FormShow() { Platform::MessageBeep(Platform::kBeepQuestion); }

// The quit dialog runs while this one is still open, and its result becomes this window's own.
// Backing out there therefore counts as a no here.
void ExitQuestion::ButtonDaClick() { SetModalResult(m_quitForm.ShowModal()); }

void ExitQuestion::ButtonNetClick() { SetModalResult(Platform::mrNo); }

// The step is taken first, then each axis is corrected by itself. With a client 311 wide and an
// icon of 32, left may run from 0 to 279: at 0 with a = 0 it becomes -1 and lands on 4, at 279
// with a = 2 it becomes 280 and lands on 275. The four values of b average a step of -0.5, so with
// even draws the icon drifts upward until the top edge throws it back down.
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
    // Leaving before the draws means a hidden question uses up no random numbers.
    if (!isVisible())
        return;
    const int a = Platform::Random(3);
    const int b = Platform::Random(4);
    const QRect icon = m_imageConfirm->geometry();
    // The icon is a child of the client area, so its position and the limits share one origin
    // below the menu bar. The sizes are read at each tick and not taken from the form's figures.
    const IconPos next = JitterStep(
        {icon.left(), icon.top()}, a, b, {m_client->width(), m_client->height(), icon.width(), icon.height()});
    m_imageConfirm->move(next.left, next.top);
}
