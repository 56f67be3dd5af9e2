/*
 * Builds a dialog that asks for a disk and accepts no answer. The constructor turns a form table
 * into controls and wires OK; showing the window adds the installation's source directory to the
 * drive list when it is not on a floppy; each OK searches the chosen place and then beeps,
 * whatever was found.
 */
#include "Disk3Prompt.h"

#include "assets/Pictures.h"
#include "paths/InstallState.h"
#include "paths/PathFunctions.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"
#include "shell/BackdropScreen.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using Platform::ControlKind;

Platform::FormSpec Dsk3FormSpec()
{
    // OK carries no modal result, so pressing it only runs its handler, while Cancel carries
    // mrCancel. The label spans y 16 to 65 and the combo box starts at 48, so the two overlap by
    // 17 pixels.
    return {.name = "Dsk3Form",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("Dsk3Form", "Файлы диска 3 не найдены!"),
        .clientWidth = 308,
        .clientHeight = 135,
        .controls = {
            {.kind = ControlKind::ComboBox,
                .name = "ComboBoxDrive",
                .place = {64, 48, 185, 24},
                .text = QStringLiteral("A:\nB:"),
                .selected = 0,
                .itemHeight = 16},
            {.kind = ControlKind::Image,
                .name = "ImageError",
                .place = {16, 16, 32, 32},
                .picture = &Pictures::Disk3ErrorIcon},
            {.kind = ControlKind::Label,
                .name = "LabelInsert",
                .place = {64, 16, 241, 49},
                .text = QT_TRANSLATE_NOOP("Dsk3Form", "Insertni Disk 3 into diskovod:"),
                .font = {.pixelHeight = 17, .color = Qt::black}},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {101, 90, 90, 30},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default},
            {.kind = ControlKind::Button,
                .name = "ButtonCancel",
                .place = {205, 90, 90, 30},
                .text = QT_TRANSLATE_NOOP("Dsk3Form", "О&тмена"),
                .flags = Platform::Cancel,
                .modalResult = Platform::mrCancel},
        }};
}

} // namespace

Disk3Prompt::Disk3Prompt(const Installation& plan, QWidget* parent)
    : Screen(parent)
    , m_plan(plan)
{
    Platform::BuildForm(*this, Dsk3FormSpec());
    m_comboBoxDrive = Platform::Find<QComboBox>(*this, "ComboBoxDrive");
    // Editable, so that a directory outside the list can be typed; OK reads the text, not the
    // selected index.
    m_comboBoxDrive->setEditable(true);
    m_comboBoxDrive->setCurrentIndex(0);
    // The label lies over the top of the combo box: the box must stay on top.
    m_comboBoxDrive->raise();
    connect(Platform::Find<QPushButton>(*this, "ButtonOk"), &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

// A source directory on a floppy is already among the items; any other one,
// even one without a drive or an empty one, is offered as well.
void Disk3Prompt::FormShow()
{
    Platform::MessageBeep(Platform::kBeepError);
    const QString& source = m_plan.sourceDirectory;
    // Drive numbers 1 and 2 give 0 and 1, the two items already listed. A number of 0 gives -1,
    // which the byte cast wraps to 255, so the one comparison below lets it through too.
    const uint8_t floppyOffset = static_cast<uint8_t>(DriveNumber(DriveOfPath(source)) - 1);
    if (floppyOffset >= 2)
        m_comboBoxDrive->addItem(source);
}

void Disk3Prompt::ButtonOkClick()
{
    m_lastSearchMask = AddBackslash(m_comboBoxDrive->currentText()) + QStringLiteral("*.*");
    // The result is not used: found or not, the same beep follows and the dialog stays open.
    MatchingFileExists(m_lastSearchMask);
    Platform::MessageBeep(Platform::kBeepError);
}
