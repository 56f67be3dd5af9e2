/*
 * Shows a dialog with a prefilled, editable list of instruction names and ends with mrOk whatever
 * the user wrote there. The constructor only hands the form description to the builder; the button
 * carries its modal result, so nothing has to be connected or looked up afterwards. The beep comes
 * with each showing, not with construction.
 */
#include "FoundProcessor.h"

#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

using Platform::ControlKind;

// Each line ends in one blank after the dash, ready for the answer.
const char* const kInstructionLines = QT_TRANSLATE_NOOP("PrcsForm",
    "MOV - \nADD - \nCMP - \nAND - \nOR - \nXOR - \nJMP - \nCALL - \nRET - \n"
    "PUSH - \nPOP - \nIN - \nOUT - \nINC - \nDEC - \nMUL - \nDIV - \n"
    "Другие команды - ");

Platform::FormSpec PrcsFormSpec()
{
    // Controls that name GroupBoxPrcs as parent are placed relative to it: the memo's left edge at
    // 12 plus its width of 321 leaves 12 of the box's 345 on the right. The memo starts with 18
    // lines, three more than its height shows, hence the vertical scroll bar. Its text is decoded
    // as UTF-8 because the last line is Cyrillic. Changing the box's size or the number of visible
    // lines means adjusting these figures together.
    return {.name = "PrcsForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("PrcsForm", "Найдено оборудование"),
        .clientWidth = 377,
        .clientHeight = 410,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelPrcs",
                .place = {16, 12, 345, 33},
                .text = QT_TRANSLATE_NOOP("PrcsForm", "   Определено, что Ваш компьютер оснащен ПРОЦЕССОРОМ.")},
            {.kind = ControlKind::GroupBox, .name = "GroupBoxPrcs", .place = {16, 52, 345, 308}},
            {.kind = ControlKind::Label,
                .name = "LabelInptPrcs",
                .place = {12, 20, 321, 33},
                .text = QT_TRANSLATE_NOOP("PrcsForm", "   Введите систему команд, поддерживаемых Вашим процессором:"),
                .parent = "GroupBoxPrcs"},
            // Exactly fifteen whole lines high: no line is shown cut at the bottom.
            {.kind = ControlKind::Memo,
                .name = "MemoPrcs",
                .place = {12, 60, 321, 233},
                .text = QString::fromUtf8(kInstructionLines),
                .flags = Platform::VerticalScroll,
                .parent = "GroupBoxPrcs"},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {151, 372, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel,
                .modalResult = Platform::mrOk},
        }};
}

} // namespace

FoundProcessor::FoundProcessor(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, PrcsFormSpec());
}

void FoundProcessor::FormShow() { Platform::MessageBeep(Platform::kBeepExclamation); }
