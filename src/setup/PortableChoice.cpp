/*
 * Shows a list of portable computers with OK and Cancel, and hands back only which button closed
 * it. The constructor builds the form and fixes the row height; each showing then starts again at
 * the first row.
 */
#include "PortableChoice.h"

#include "platform/app/FormBuilder.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using Platform::ControlKind;

// Used for both the list's height and its rows, which must agree: 7 * 16 + 4 = 116 pixels hold
// seven of the thirteen items, and the rest are reached by scrolling.
constexpr int kItemHeight = 16;

// The inner quotes of "Ну-погоди!" belong to the item.
const char* const kCalcs = QT_TRANSLATE_NOOP("PortForm",
    "Intel 4004\n"
    "Intel 8008\n"
    "Intel 8008 с сопроцессором 8007\n"
    "Микроша-1\n"
    "Микроша-2\n"
    "Микроша-3\n"
    "СуперМикроша с 32K оперативки!\n"
    "Электроника МК 64\n"
    "Электроника МК 71\n"
    "Электроника МК 84\n"
    "Электроника \"Ну-погоди!\"\n"
    "Счеты\n"
    "Счетные палочки");

// The list's items travel as one text with a line for each, so a translation has to keep the line
// breaks.
Platform::FormSpec PortFormSpec()
{
    return {.name = "PortForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("PortForm", "Выбирай - или проиграешь!"),
        .clientWidth = 345,
        .clientHeight = 189,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelChoose",
                .place = {16, 8, 313, 17},
                .text = QT_TRANSLATE_NOOP("PortForm", "Выберите тип портативного компьютера:"),
                .flags = Platform::AlignCenter},
            // Seven whole items high: none is shown cut at the bottom.
            {.kind = ControlKind::ListBox,
                .name = "ListBoxCalcs",
                .place = {16, 28, 313, 7 * kItemHeight + 4},
                .text = QString::fromUtf8(kCalcs)},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {88, 152, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default,
                .modalResult = Platform::mrOk},
            {.kind = ControlKind::Button,
                .name = "ButtonCancel",
                .place = {182, 152, 75, 25},
                .text = QT_TRANSLATE_NOOP("PortForm", "Отмена"),
                .flags = Platform::Cancel,
                .modalResult = Platform::mrCancel},
        }};
}

} // namespace

PortableChoice::PortableChoice(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, PortFormSpec());
    m_listBoxCalcs = Platform::Find<QListWidget>(*this, "ListBoxCalcs");
    m_listBoxCalcs->setUniformItemSizes(true);
    // The rows come from the built form, so their height can only be set now. The width of 0 is no
    // limit: just the height is meant.
    for (int row = 0; row < m_listBoxCalcs->count(); ++row)
        m_listBoxCalcs->item(row)->setSizeHint(QSize(0, kItemHeight));
}

// Drops the selection of an earlier showing.
void PortableChoice::FormShow() { m_listBoxCalcs->setCurrentRow(0); }
