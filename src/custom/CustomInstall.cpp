/*
 * Builds the custom installation window of the mock virus installer and runs its behaviour.
 * Construction turns a list of control descriptions into widgets, finds them again by name and
 * wires their clicks, focus changes and keys to handlers. Showing the form reads the free space
 * once, derives the component sizes from it and sums the ticked ones; OK later compares the two
 * stored figures. Leaving a directory edit tidies its text, and a source directory reaches the
 * plan only if it exists. The idle-time countdown starts at its first pass and forces the exit
 * when it runs out.
 */
#include "CustomInstall.h"

#include "Countdown.h"
#include "Cp866Filter.h"
#include "DirectoryEdits.h"
#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "paths/PathFunctions.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/MessageBox.h"
#include "platform/app/TickCount.h"
#include "platform/audio/Sound.h"
#include "platform/widgets/HeaderBar.h"
#include "shell/BackdropScreen.h"
#include "shell/ExitQuestion.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Platform::ControlKind;
using Platform::ControlSpec;

const QColor kRed(255, 0, 0);
constexpr int kTimeFontHeight = 17;
const char* const kScrollBox = "ScrollBoxCust";

// One row of the component list: the check box, the label that carries its
// caption on (none for row 1) and the size panel.
struct ComponentRow {
    // Tops count from the upper edge of the scroll box's content. In the table a continuation
    // starts 16 below its check box, so that the two read as one caption. Where continuation is
    // null, its top and height are not used.
    int checkBoxTop;
    const char* caption;
    int continuationTop;
    int continuationHeight;
    const char* continuation;
    int sizeTop;
    // The default ends the text at 32 + 281 = 313, the same right edge as the check box (16 +
    // 297), which keeps it clear of the size panels at 320.
    int continuationWidth = 281;
};

// The row order is the component order: index i here, in ComponentSizes and in m_checkBoxes means
// the same component, and the last row must stay the documentation, since kDocumentation points at
// it. The captions are only marked for translation here, not translated.
const ComponentRow kComponentRows[kComponentCount] = {
    {16, QT_TRANSLATE_NOOP("CustForm", "Новый качественный вирус Kox 1.0 rus"), 0, 0, nullptr, 14},
    {48, QT_TRANSLATE_NOOP("CustForm", "Прибамбасы к новому качественному"), 64, 41,
        QT_TRANSLATE_NOOP("CustForm", "вирусу Kox 1.0 rus"), 54},
    {96, QT_TRANSLATE_NOOP("CustForm", "Причандалы к новому качественному"), 112, 41,
        QT_TRANSLATE_NOOP("CustForm", "вирусу Kox 1.0 rus"), 102},
    {144, QT_TRANSLATE_NOOP("CustForm", "Суперзапакованный архив данных для"), 160, 46,
        QT_TRANSLATE_NOOP("CustForm", "нового качественного вируса Kox 1.0 rus"), 150, 264},
    {192, QT_TRANSLATE_NOOP("CustForm", "Распаковщик для суперзапакованных"), 208, 38,
        QT_TRANSLATE_NOOP("CustForm", "архивов данных"), 198},
    {240, QT_TRANSLATE_NOOP("CustForm", "Увлекательная игра \"Отформатируй"), 256, 46,
        QT_TRANSLATE_NOOP("CustForm", " свой жесткий диск сам\""), 246},
    {288, QT_TRANSLATE_NOOP("CustForm", "Руководство для детей младшего"), 304, 142,
        QT_TRANSLATE_NOOP("CustForm",
            "дошкольного возраста \"Загляни внутрь компьютера\" с практическими примерами: \"Разбери жесткий диск за "
            "10 "
            "минут\", \"Как поменять резину шины данных\", \"Как перепрограммировать компьютер с помощью молотка и "
            "паяльника\""),
        342},
    {432, QT_TRANSLATE_NOOP("CustForm", "Стелсирующийся модуль"), 448, 46,
        QT_TRANSLATE_NOOP("CustForm", "полиморфного антифага"), 438},
    {480, QT_TRANSLATE_NOOP("CustForm", "Подробная документация по"), 496, 118,
        QT_TRANSLATE_NOOP("CustForm",
            "эксплуатации нового качественного вируса Kox 1.0 rus, а также описание отличий данной версии от "
            "предыдущих: таких известных версий, как 0.13, 0.37, 0.666, а также более ранних: -1.x, -2.xx, -3.xy, "
            "-4.ax+by+c, -5.x(siny+icosz)(xy+xz+yz)"),
        526},
};

// The names of the controls of row n (index n - 1): CheckBoxCpn1, ...,
// built once, since the builder keeps them as pointers.
struct RowNames {
    QByteArray checkBox;
    QByteArray continuation;
    QByteArray panel;
    QByteArray label;
};

const std::array<RowNames, kComponentCount>& ComponentRowNames()
{
    // The static is filled on the first call and lives until the program ends, so pointers taken
    // from constData() remain valid for as long as a form may hold them. A local array would leave
    // the control descriptions with dangling names.
    static const std::array<RowNames, kComponentCount> names = [] {
        std::array<RowNames, kComponentCount> rows;
        for (int index = 0; index < kComponentCount; ++index) {
            const QByteArray n = QByteArray::number(index + 1);
            rows[index] = {"CheckBoxCpn" + n, "LabelSupCpn" + n, "PanelCpn" + n, "LabelCpn" + n};
        }
        return rows;
    }();
    return names;
}

// Used in parallel with the next array: radio button i sits on panel i.
const char* const kEndPanels[] = {"PanelEnd1", "PanelEnd2", "PanelEnd3"};
const char* const kEndRadioButtons[] = {"RadioButtonEnd1", "RadioButtonEnd2", "RadioButtonEnd3"};

// A disabled panel of the window colour with a right-aligned figure in it.
void AddFigurePanel(
    std::vector<ControlSpec>& controls, const char* panel, const char* label, Platform::Place place, const char* parent)
{
    // The panel enters the list before the label that names it as parent. The same order, parent
    // first, is kept for the other nested controls of this form.
    controls.push_back({.kind = ControlKind::Panel,
        .name = panel,
        .place = place,
        .flags = Platform::Disabled | Platform::Lowered,
        .parent = parent});
    // The label's place is relative to the panel. A panel 97 wide and 21 high gets a label 89 by
    // 17 at (2, 2), so the right-aligned figure ends at 91, 6 short of the panel's right edge.
    controls.push_back({.kind = ControlKind::Label,
        .name = label,
        .place = {2, 2, place.width - 8, place.height - 4},
        .flags = Platform::AlignRight | Platform::NoWordWrap,
        .parent = panel});
}

// One figure or separator of the countdown, on the time panel.
ControlSpec TimeDigit(const char* name, int left, int width, const char* text)
{
    // Neighbouring labels can overlap: the hour covers 4 to 18 while its separator begins at 13.
    // Being transparent, they do not blank out each other's edges.
    return {.kind = ControlKind::Label,
        .name = name,
        .place = {left, 8, width, 20},
        .text = QString::fromLatin1(text),
        .flags = Platform::Transparent | Platform::NoWordWrap,
        .font = {.pixelHeight = kTimeFontHeight, .color = kRed},
        .parent = "PanelTime"};
}

void AddTimeColumn(std::vector<ControlSpec>& controls)
{
    const Platform::FontSpec red {.pixelHeight = kTimeFontHeight, .color = kRed};
    // The nines are overwritten by ShowCountdown at the first pass with the form visible; the
    // three separators keep the text given here.
    controls.insert(controls.end(),
        {
            // The ellipse lies behind the bevel's lines and the time labels.
            {.kind = ControlKind::Shape,
                .name = "ShapeTime",
                .place = {24, 24, 113, 241},
                .shape = {.form = Platform::Shape::Kind::Ellipse, .pen = QColor()}},
            {.kind = ControlKind::Bevel, .name = "BevelTime", .place = {16, 16, 129, 257}, .flags = Platform::Lowered},
            {.kind = ControlKind::Label,
                .name = "LabelTimeStr",
                .place = {24, 72, 113, 137},
                .text = QT_TRANSLATE_NOOP("CustForm", "Вашему компьютеру осталось жить"),
                .flags = Platform::AlignCenter | Platform::Transparent,
                .font = red},
            {.kind = ControlKind::Panel,
                .name = "PanelTime",
                .place = {32, 160, 98, 41},
                .flags = Platform::Disabled | Platform::SingleBorder},
            TimeDigit("LabelTimeHour", 4, 14, "9"),
            TimeDigit("LabelTimeHourDiv", 13, 5, ":"),
            TimeDigit("LabelTimeMin", 19, 20, "99"),
            TimeDigit("LabelTimeMinDiv", 38, 7, ","),
            TimeDigit("LabelTimeSec", 44, 20, "99"),
            TimeDigit("LabelTimeSecDiv", 63, 7, "."),
            TimeDigit("LabelTimeMilliSec", 69, 20, "99"),
        });
}

void AddComponentRows(std::vector<ControlSpec>& controls)
{
    // The box is 145 high while its content reaches down to 601 + 44 = 645, so most rows are seen
    // only by scrolling.
    controls.push_back(
        {.kind = ControlKind::ScrollBox, .name = kScrollBox, .place = {160, 64, 449, 145}, .flags = Platform::NoFocus});
    for (int index = 0; index < kComponentCount; ++index) {
        const ComponentRow& row = kComponentRows[index];
        const RowNames& names = ComponentRowNames()[index];
        // Every component starts ticked, which makes the required space one byte more than is free
        // until the documentation is unticked.
        controls.push_back({.kind = ControlKind::CheckBox,
            .name = names.checkBox.constData(),
            .place = {16, row.checkBoxTop, 297, 17},
            .text = QString::fromUtf8(row.caption),
            .flags = Platform::Checked,
            .parent = kScrollBox});
        // Row 1 gets no label, so no control named LabelSupCpn1 exists and nothing may look it up.
        if (row.continuation != nullptr)
            controls.push_back({.kind = ControlKind::Label,
                .name = names.continuation.constData(),
                .place = {32, row.continuationTop, row.continuationWidth, row.continuationHeight},
                .text = QString::fromUtf8(row.continuation),
                .parent = kScrollBox});
        AddFigurePanel(
            controls, names.panel.constData(), names.label.constData(), {320, row.sizeTop, 97, 21}, kScrollBox);
    }
    // Below the last row: three disabled radio buttons, all checked, each on
    // a panel of its own so that none unchecks another.
    for (int index = 0; index < 3; ++index) {
        // The panels are 33 wide but stand 32 apart (184, 216, 248), so neighbours share one
        // column of pixels.
        controls.push_back({.kind = ControlKind::FlatPanel,
            .name = kEndPanels[index],
            .place = {184 + 32 * index, 601, 33, 44},
            .flags = Platform::Disabled,
            .parent = kScrollBox});
        controls.push_back({.kind = ControlKind::RadioButton,
            .name = kEndRadioButtons[index],
            .place = {8, 8, 17, 17},
            .flags = Platform::Disabled | Platform::Checked,
            .parent = kEndPanels[index]});
    }
}

void AddSpacePanel(std::vector<ControlSpec>& controls)
{
    controls.push_back(
        {.kind = ControlKind::Panel, .name = "PanelCust", .place = {160, 209, 449, 64}, .flags = Platform::Lowered});
    controls.push_back({.kind = ControlKind::Label,
        .name = "LabelNeedStr",
        .place = {16, 8, 265, 33},
        .text = QT_TRANSLATE_NOOP("CustForm", "Требуется дискового пространства:"),
        .parent = "PanelCust"});
    // The drive letter in this text is replaced by that of the target drive whenever FormShow
    // runs.
    controls.push_back({.kind = ControlKind::Label,
        .name = "LabelFreeStr",
        .place = {16, 33, 265, 32},
        .text = QT_TRANSLATE_NOOP("CustForm", "На диске C: свободно:"),
        .parent = "PanelCust"});
    AddFigurePanel(controls, "PanelNeed", "LabelNeed", {280, 6, 105, 21}, "PanelCust");
    AddFigurePanel(controls, "PanelFree", "LabelFree", {280, 31, 105, 21}, "PanelCust");
    controls.push_back({.kind = ControlKind::Label,
        .name = "LabelNeedByte",
        .place = {392, 8, 40, 17},
        .text = QT_TRANSLATE_NOOP("CustForm", "байт"),
        .flags = Platform::NoWordWrap,
        .parent = "PanelCust"});
    controls.push_back({.kind = ControlKind::Label,
        .name = "LabelFreeByte",
        .place = {392, 33, 40, 17},
        .text = QT_TRANSLATE_NOOP("CustForm", "байт"),
        .flags = Platform::NoWordWrap,
        .parent = "PanelCust"});
}

void AddDirectoriesAndButtons(std::vector<ControlSpec>& controls)
{
    // The exit button carries a modal result, whereas OK has none: its click must first pass the
    // space check in ButtonOkClick. The ampersands in the two labels lead to the edits only once
    // ConnectEdits has made the edits their buddies.
    controls.insert(controls.end(),
        {
            {.kind = ControlKind::Label,
                .name = "LabelSour",
                .place = {16, 292, 329, 37},
                .text = QT_TRANSLATE_NOOP("CustForm", "Каталог с &исходными файлами для установки:")},
            {.kind = ControlKind::Label,
                .name = "LabelDest",
                .place = {16, 324, 329, 37},
                .text = QT_TRANSLATE_NOOP("CustForm", "Каталог(и) для &установки вируса Kox 1.0 rus:")},
            {.kind = ControlKind::Edit, .name = "EditSour", .place = {352, 288, 257, 24}},
            {.kind = ControlKind::Edit, .name = "EditDest", .place = {352, 320, 257, 24}},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {416, 360, 90, 30},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default},
            {.kind = ControlKind::Button,
                .name = "ButtonCancel",
                .place = {520, 360, 90, 30},
                .text = QT_TRANSLATE_NOOP("CustForm", "&Выход"),
                .flags = Platform::Cancel,
                .modalResult = Platform::mrCancel},
        });
}

// The header bar is appended last because it overlaps its neighbours: it covers 41 to 66, while
// the label above reaches down to 57 and the list begins at 64. Its first section width of 84 is
// replaced in FormShow.
Platform::FormSpec CustFormSpec()
{
    std::vector<ControlSpec> controls;
    AddTimeColumn(controls);
    controls.push_back({.kind = ControlKind::Label,
        .name = "LabelChoose",
        .place = {160, 16, 449, 41},
        .text = QT_TRANSLATE_NOOP("CustForm", "Выберите компоненты, которые Вы надеетесь установить")});
    AddComponentRows(controls);
    AddSpacePanel(controls);
    AddDirectoriesAndButtons(controls);
    // Over the component list and the label above it.
    controls.push_back({.kind = ControlKind::HeaderBar,
        .name = "HeaderChooce",
        .place = {161, 41, 447, 25},
        .flags = Platform::NoFocus,
        .sections
        = {{QT_TRANSLATE_NOOP("CustForm", "Компонент"), 84}, {QT_TRANSLATE_NOOP("CustForm", "Размер, байт"), 100}}});
    return {.name = "CustForm",
        .frame = Platform::Frame::Single,
        .caption = QT_TRANSLATE_NOOP("CustForm", "Выборочная установка"),
        .clientWidth = 623,
        .clientHeight = 404,
        .controls = std::move(controls),
        .icons = Platform::BorderIcons::Close};
}

// Controls on a disabled panel keep the colours they have when enabled: the
// old panels greyed nothing but themselves.
void KeepEnabledLook(QWidget* widget)
{
    // Copies the active colours into the disabled group, so it must run after any other colour
    // change to the widget; a colour set later would not carry over.
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::Window, QPalette::Base})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

// A panel of the window colour, as the figures stand on.
void PaintWindowColour(QWidget* panel)
{
    QPalette palette = panel->palette();
    // Setting a role without naming a group changes it for all groups. The background role takes
    // the colour that edits and lists use behind their text.
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Base));
    panel->setPalette(palette);
    KeepEnabledLook(panel);
}

// Enter and Exit of an edit are focus moves inside the form, not the form's
// window losing or regaining the focus to a message box or dialog.
bool MovesInsideForm(const QEvent* event)
{
    // The cast is valid only for focus events, which the caller ensures by testing the event type
    // first. Without this test, opening a message box or the edit's context menu would count as
    // leaving the edit and run its exit handler.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A long list is read from its beginning, as the old edits showed it.
void ShowFromStart(QLineEdit* edit, const QString& text)
{
    // Setting the text also clears the edit's modified flag, so Cp866Filter accepts it unjudged,
    // even with characters outside the code page. It leaves the cursor at the end, hence the
    // explicit move back.
    edit->setText(text);
    edit->setCursorPosition(0);
}

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The figures stand on the window colour, and the figures and the countdown
// keep their colours although their panels are disabled.
void ColourDisabledPanels(const QWidget& form)
{
    // The figure labels are treated as well as their panels, because disabling a panel disables
    // its children too and each widget greys its own text.
    for (const RowNames& names : ComponentRowNames()) {
        PaintWindowColour(Platform::Find<QLabel>(form, names.panel.constData()));
        KeepEnabledLook(Platform::Find<QLabel>(form, names.label.constData()));
    }
    for (const char* panel : {"PanelNeed", "PanelFree"})
        PaintWindowColour(Platform::Find<QLabel>(form, panel));
    for (const char* label : {"LabelNeed", "LabelFree", "LabelTimeHour", "LabelTimeHourDiv", "LabelTimeMin",
             "LabelTimeMinDiv", "LabelTimeSec", "LabelTimeSecDiv", "LabelTimeMilliSec"})
        KeepEnabledLook(Platform::Find<QLabel>(form, label));
}

} // namespace

CustomInstall::CustomInstall(Installation& plan, ExitQuestion& exitQuestion, QWidget* parent)
    : ShowScreen(exitQuestion, parent)
    , m_clock(&Platform::SystemTickClock())
    , m_plan(plan)
{
    // The order of these calls matters: the controls must exist before they are coloured or looked
    // up by name, and the two connecting steps use the pointers that FindControls stores.
    Platform::BuildForm(*this, CustFormSpec());
    ColourDisabledPanels(*this);
    FindControls();
    ConnectEdits();
    ConnectHandlers();
}

void CustomInstall::FindControls()
{
    for (int index = 0; index < kComponentCount; ++index) {
        const RowNames& names = ComponentRowNames()[index];
        m_checkBoxes[index] = Platform::Find<QCheckBox>(*this, names.checkBox.constData());
        m_sizeLabels[index] = Platform::Find<QLabel>(*this, names.label.constData());
    }
    // Hours, minutes, seconds, hundredths: ShowCountdown writes by these positions.
    m_timeLabels = {Platform::Find<QLabel>(*this, "LabelTimeHour"), Platform::Find<QLabel>(*this, "LabelTimeMin"),
        Platform::Find<QLabel>(*this, "LabelTimeSec"), Platform::Find<QLabel>(*this, "LabelTimeMilliSec")};
    m_labelNeed = Platform::Find<QLabel>(*this, "LabelNeed");
    m_labelFree = Platform::Find<QLabel>(*this, "LabelFree");
    m_labelFreeStr = Platform::Find<QLabel>(*this, "LabelFreeStr");
    m_editSour = Platform::Find<QLineEdit>(*this, "EditSour");
    m_editDest = Platform::Find<QLineEdit>(*this, "EditDest");
    m_buttonOk = Platform::Find<QPushButton>(*this, "ButtonOk");
    m_buttonCancel = Platform::Find<QPushButton>(*this, "ButtonCancel");
    m_header = Platform::Find<Platform::HeaderBar>(*this, "HeaderChooce");
}

void CustomInstall::ConnectEdits()
{
    Platform::Find<QLabel>(*this, "LabelSour")->setBuddy(m_editSour);
    Platform::Find<QLabel>(*this, "LabelDest")->setBuddy(m_editDest);
    for (QLineEdit* edit : {m_editSour, m_editDest}) {
        // The edit owns its filter as parent, since setValidator takes no ownership. The event
        // filter on the next line is what brings focus changes and keys to the Enter, Exit and
        // KeyPress handlers below.
        edit->setValidator(new Cp866Filter(edit));
        edit->installEventFilter(this);
    }
}

void CustomInstall::ConnectHandlers()
{
    // The clicked signal comes from the user and not from setChecked, so MandatoryComponentClick
    // can tick the box again without being called a second time. The lambda copies the pointer
    // because the loop variable is gone by the time of a click.
    for (int index = 0; index < kComponentCount; ++index) {
        QCheckBox* box = m_checkBoxes[index];
        if (index == kDocumentation)
            connect(box, &QCheckBox::clicked, this, &CustomInstall::CheckBoxCpn9Click);
        else
            connect(box, &QCheckBox::clicked, this, [this, box] { MandatoryComponentClick(box); });
    }
    connect(m_buttonOk, &QPushButton::clicked, this, &CustomInstall::ButtonOkClick);
}

void CustomInstall::FormShow()
{
    // The free space is read once, so that the figure shown and the sizes
    // that add up to it one byte over always agree.
    Installation& plan = m_plan;
    m_freeSpace = FreeSpaceOnDrive(plan.targetDrive);
    // With 1,000,000 bytes free the fixed components take 314,170 and the others share 685,831, so
    // all nine need 1,000,001. Without the documentation 685,842 remain, which fits.
    m_componentSizes = ComponentSizesFor(m_freeSpace);
    ShowSizes();
    // Needs the new sizes, so it must follow their computation. The check marks are not reset
    // here: a form shown again keeps the user's choice.
    RecalcRequiredSpace();
    m_labelFreeStr->setText(QCoreApplication::translate("CustForm", "На диске %1 свободно:").arg(plan.targetDrive));
    m_labelFree->setText(FormatFigure(m_freeSpace));
    ShowFromStart(m_editSour, plan.sourceDirectory);
    ShowFromStart(m_editDest, plan.destinationDirs.JoinSorted(QString::fromUtf16(kDestinationSeparator)));
    // The second section stands over the size panels.
    const QRect firstBox = m_checkBoxes[0]->geometry();
    // With the places given above this is 16 + 297 = 313, just before the size panels at 320.
    // Reading the geometry keeps the header in step with the check box's actual width.
    // QRect::right() would be one less.
    m_header->SetSectionWidth(0, firstBox.left() + firstBox.width());
}

void CustomInstall::ShowSizes()
{
    for (int index = 0; index < kComponentCount; ++index)
        m_sizeLabels[index]->setText(FormatFigure(m_componentSizes[index]));
}

void CustomInstall::RecalcRequiredSpace()
{
    // Reads the boxes afresh instead of adding or subtracting one size, so the total cannot drift.
    // ButtonOkClick relies on the stored sum, so this must run after any change of the sizes or of
    // a box that may stay unticked.
    ComponentChoice checked {};
    for (int index = 0; index < kComponentCount; ++index)
        checked[index] = m_checkBoxes[index]->isChecked();
    m_requiredSpace = SizeOfChecked(m_componentSizes, checked);
    m_labelNeed->setText(FormatFigure(m_requiredSpace));
}

void CustomInstall::MandatoryComponentClick(QCheckBox* box)
{
    // The box has already switched when this runs, so an unticked state means the user has just
    // tried to drop the component.
    if (box->isChecked())
        return;
    // Ticked again before the message opens, so the list is already right behind it. The selection
    // ends as it began, hence no new sum.
    box->setChecked(true);
    Platform::ShowMessageBox(QCoreApplication::translate("CustForm", "См. ниже"),
        QCoreApplication::translate("CustForm", "Данный компонент является обязательным"),
        Platform::MessageIcon::Error);
}

void CustomInstall::CheckBoxCpn9Click() { RecalcRequiredSpace(); }

void CustomInstall::ButtonOkClick()
{
    // With all nine ticked the need is the free space plus 1 and the test fails; without the
    // documentation it is 314,158 below the free space and passes. A refusal sets no modal result,
    // so the form stays open for another choice.
    if (InstallationFits(m_requiredSpace, m_freeSpace)) {
        SetModalResult(Platform::mrOk);
        return;
    }
    Platform::ShowMessageBox(
        QCoreApplication::translate("CustForm", "Сообщение от пожирателя свободного места на диске"),
        QCoreApplication::translate(
            "CustForm", "Установка всех выбранных компонентов невозможна: недостаточно места на диске"),
        Platform::MessageIcon::Error);
}

void CustomInstall::WithdrawButtonRoles()
{
    // While an edit has the focus, neither button answers for Enter or Escape. The exit handlers
    // give the roles back.
    m_buttonOk->setDefault(false);
    SetCancelButton(nullptr);
}

void CustomInstall::RestoreButtonRoles()
{
    SetDefaultButton(m_buttonOk);
    SetCancelButton(m_buttonCancel);
}

void CustomInstall::EditSourEnter() { WithdrawButtonRoles(); }

void CustomInstall::EditDestEnter() { WithdrawButtonRoles(); }

bool CustomInstall::EditSourKeyPress(int key)
{
    if (!IsEnterKey(key))
        return false;
    // Moving the focus runs EditSourExit from within this call, as the Tab reason counts as a move
    // inside the form. If the directory does not exist, that handler brings the focus back to this
    // edit.
    m_editDest->setFocus(Qt::TabFocusReason);
    // Reports the key as handled, so the edit never sees the Enter.
    return true;
}

bool CustomInstall::EditDestKeyPress(int key)
{
    if (!IsEnterKey(key))
        return false;
    // EditDestExit runs during this move and makes OK the default button again, so a second Enter
    // can press it.
    m_buttonOk->setFocus(Qt::TabFocusReason);
    return true;
}

void CustomInstall::EditSourExit()
{
    const QString source = NormalisedSourceDirectory(m_editSour->text());
    // The tidied text is shown before it is tested, so after a refusal the user sees exactly what
    // was looked for.
    ShowFromStart(m_editSour, source);
    if (IsDirectory(source)) {
        m_plan.sourceDirectory = source;
        RestoreButtonRoles();
        return;
    }
    // The plan keeps its previous directory and the user is held in the edit until it names an
    // existing one. The renewed focus arrives with a reason that MovesInsideForm accepts, so
    // EditSourEnter runs again.
    m_editSour->setFocus(Qt::OtherFocusReason);
    Platform::MessageBeep(Platform::kBeepDefault);
}

void CustomInstall::EditDestExit()
{
    // Unlike the source, the destinations never hold the user back: the edit simply shows the
    // merged list, which may differ from what was typed.
    ShowFromStart(m_editDest, MergedDestinations(m_editDest->text(), m_plan.destinationDirs));
    RestoreButtonRoles();
}

bool CustomInstall::eventFilter(QObject* watched, QEvent* event)
{
    const bool source = watched == m_editSour;
    if (!source && watched != m_editDest)
        return Screen::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus events are only observed. After the handler they go on to the base class, and the
        // edit still needs them itself for its cursor and selection.
        if (MovesInsideForm(event))
            source ? EditSourEnter() : EditDestEnter();
        break;
    case QEvent::FocusOut:
        if (MovesInsideForm(event))
            source ? EditSourExit() : EditDestExit();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // True swallows the key; false lets the edit process it as ordinary typing.
        return source ? EditSourKeyPress(key) : EditDestKeyPress(key);
    }
    default:
        break;
    }
    return Screen::eventFilter(watched, event);
}

void CustomInstall::UpdateCountdown(bool& done)
{
    const int32_t now = m_clock->Now();
    // The three hours count from the first call and not from construction. Start and now are then
    // equal, so the first remaining time is the full 10,800,000 ms.
    if (m_countdown.pending) {
        m_countdown.start = now;
        m_countdown.pending = false;
    }
    const int32_t remaining = RemainingLifeTime(m_countdown.start, now);
    // Only the display depends on visibility; the time runs on and can expire while the form is
    // hidden.
    if (isVisible())
        ShowCountdown(remaining);
    if (remaining <= 0 && !m_countdown.lifeOver) {
        // Set first: the message box's loop must not bring the message twice.
        m_countdown.lifeOver = true;
        Platform::ShowMessageBox(QCoreApplication::translate("CustForm", "Ну, это уже издевательство !!!"),
            QCoreApplication::translate("CustForm", "Имейте совесть! Программа пашет уже %1-й час, если не больше")
                .arg(kLifeTimeHours + 1),
            Platform::MessageIcon::Exclamation);
        // Reached only after the user has closed the message. The return leaves done as the caller
        // set it, so this pass asks for no further one.
        Exit().ForceExit(true);
        return;
    }
    if (isVisible())
        done = false; // the hundredths change at every frame the display shows
}

void CustomInstall::ShowCountdown(int32_t remainingMs)
{
    // For example, 3,661,230 ms gives the parts 1, 01, 01 and 23, which read 1:01,01.23 with the
    // fixed separators.
    const CountdownFace face = CountdownFaceOf(remainingMs);
    m_timeLabels[0]->setText(face.hours);
    m_timeLabels[1]->setText(face.minutes);
    m_timeLabels[2]->setText(face.seconds);
    m_timeLabels[3]->setText(face.hundredths);
}
