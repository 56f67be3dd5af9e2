/*
 * Shows the final message with music while the backdrop is shrunk away. The player is made once in
 * the constructor, but its file is opened at each showing and closed at each hide. The backdrop is
 * held by reference and resized in FormShow, so it must still exist whenever this screen is shown.
 */
#include "ClosingScreen.h"

#include "platform/app/Application.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/MediaPlayer.h"

#include "shell/BackdropScreen.h"
#include <QPushButton>

namespace {

using Platform::ControlKind;

// OK carries mrOk itself, so no click handler is needed. It is the default button but has no
// Cancel flag, unlike the buttons of the found-hardware dialogs; the close icon in the border is
// the other way out described here.
Platform::FormSpec InfoFormSpec()
{
    return {.name = "InfoForm",
        .frame = Platform::Frame::Single,
        .caption = QT_TRANSLATE_NOOP("InfoForm", "Успехов!.."),
        .clientWidth = 368,
        .clientHeight = 172,
        .controls = {
            {.kind = ControlKind::Bevel, .name = "BevelEnd", .place = {16, 16, 337, 65}, .flags = Platform::Lowered},
            {.kind = ControlKind::Label,
                .name = "LabelEnd",
                .place = {16, 24, 337, 97},
                .text = QStringLiteral("- The END -"),
                .flags = Platform::AlignCenter,
                .font = {.pixelHeight = 40, .color = Qt::black}},
            {.kind = ControlKind::Label,
                .name = "LabelCredit",
                .place = {19, 96, 333, 41},
                .text
                = QT_TRANSLATE_NOOP("InfoForm", "Вирус Kox v.1.0 rus успешно установлен. Спасибо за долгое терпение!"),
                .flags = Platform::AlignCenter},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {140, 127, 90, 30},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default,
                .modalResult = Platform::mrOk},
        },
        .icons = Platform::BorderIcons::Close};
}

} // namespace

ClosingScreen::ClosingScreen(BackdropScreen& mainForm, QWidget* parent)
    : Screen(parent)
    , m_mainForm(mainForm)
{
    Platform::BuildForm(*this, InfoFormSpec());
    // The form is passed to the player as its parent, and no deletion is written here;
    // m_mediaPlayerInfo is only a handle for the two handlers and the accessor.
    m_mediaPlayerInfo = new Platform::MediaPlayer(this);
    m_mediaPlayerInfo->setObjectName(QStringLiteral("MediaPlayerInfo"));
}

void ClosingScreen::FormShow()
{
    // The backdrop shrinks to nothing: the end stands on the user's desktop.
    m_mainForm.SetClientSize(m_mainForm.width(), 0);
    // The height went to 0 first at the old width; now the width follows. Both come before the
    // music, so an open that fails still leaves the backdrop gone.
    m_mainForm.SetClientSize(0, 0);
    // The order matters: the file name has to be set before the device is opened, and the device
    // opened before Play. An exception from opening skips Play.
    m_mediaPlayerInfo->SetFileName(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da8")));
    // A failing open reaches the general error report; the screen opens
    // without music.
    m_mediaPlayerInfo->OpenDevice();
    m_mediaPlayerInfo->Play();
}

// The counterpart of OpenDevice in FormShow. It also runs when that open failed, so Close has to
// cope with a player that never started.
void ClosingScreen::FormHide() { m_mediaPlayerInfo->Close(); }
