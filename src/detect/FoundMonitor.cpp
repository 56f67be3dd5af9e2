/*
 * Shows a fixed dialog that beeps on opening and ends with mrOk. All its behaviour sits in the
 * form description: the button carries the modal result itself, so no click handler is connected.
 * Being both Default and Cancel, that button gives Enter and Esc the same outcome.
 */
#include "FoundMonitor.h"

#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QPushButton>

namespace {

using Platform::ControlKind;

// The radio group packs its title and its choices into one text, cut at the line breaks: the first
// line is the title, the next two are the choices. The selection counts choices from 0, so the
// display starts out chosen.
Platform::FormSpec MontFormSpec()
{
    return {.name = "MontForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("MontForm", "Найдено оборудование"),
        .clientWidth = 273,
        .clientHeight = 210,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelMont",
                .place = {16, 12, 241, 33},
                .text = QT_TRANSLATE_NOOP("MontForm", "   Определено, что Ваш компьютер оснащен МОНИТОРОМ.")},
            {.kind = ControlKind::RadioGroup,
                .name = "RadioGroupMont",
                .place = {16, 56, 241, 97},
                .text = QT_TRANSLATE_NOOP("MontForm", " Выберите тип монитора \nДисплей\nТелевизор"),
                .selected = 0},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {99, 172, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel,
                .modalResult = Platform::mrOk},
        }};
}

} // namespace

FoundMonitor::FoundMonitor(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, MontFormSpec());
}

void FoundMonitor::FormShow() { Platform::MessageBeep(Platform::kBeepExclamation); }
