// The form builder: every kind of control from its line of a table, with
// its name, place, text and settings. The screens' own tests need not
// re-type their tables once this holds.
#include "platform/app/FormBuilder.h"
#include "platform/app/Screen.h"
#include "platform/widgets/RichEditView.h"
#include "support/ModalDriver.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Platform::ControlKind;
using Platform::ControlSpec;

// The table holds the address of this function, not a pixmap. The table is filled before main,
// when there is no QApplication yet, and Qt needs one to make a pixmap; the function can run
// later, when the form is built.
QPixmap SmallPicture()
{
    QPixmap picture(8, 6);
    picture.fill(Qt::red);
    return picture;
}

// One row of the table: a control as a screen would declare it, and what must come out. The name
// also becomes part of the test's name.
struct KindCase {
    const char* name;
    ControlSpec control;
    // Compared with the exact class name from the meta-object, namespace included. Null skips that
    // comparison, as for the combo box, where only the base class is checked.
    const char* widgetClass;
    std::function<void(QWidget*)> check; // what the kind makes of the text and settings
};

// GoogleTest finds this by argument lookup and prints the name in its messages; without it the row
// would appear as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// Accepts subclasses too, as qobject_cast does. A wrong class is recorded with EXPECT and gives
// null, since ASSERT cannot be used in a function that returns a value.
template <typename Widget> Widget* As(QWidget* widget)
{
    auto* typed = qobject_cast<Widget*>(widget);
    EXPECT_NE(typed, nullptr);
    return typed;
}

const QStringList kItems = {QStringLiteral("Один"), QStringLiteral("Два"), QStringLiteral("Три")};
// The form in which a table gives several items: one text, split at line breaks. It must stay
// above kKinds, whose rows copy it; objects in one source file are initialised in order of
// definition.
const QString kItemLines = kItems.join(QLatin1Char('\n'));

// Each row sets only the fields that matter to its kind, so the rest also test the builder's
// defaults. The position (8, 8) is the same throughout, as each row gets a form of its own.
const KindCase kKinds[] = {
    {.name = "Label",
        .control = {.kind = ControlKind::Label,
            .name = "LabelText",
            .place = {8, 8, 120, 40},
            .text = QStringLiteral("Текст метки")},
        .widgetClass = "QLabel",
        .check =
            [](QWidget* w) {
                EXPECT_EQ(As<QLabel>(w)->text(), QStringLiteral("Текст метки"));
                // Wrapping is what a label does without flags; the next row turns it off.
                EXPECT_TRUE(As<QLabel>(w)->wordWrap());
            }},
    {.name = "LabelOnOneLineToTheRight",
        .control = {.kind = ControlKind::Label,
            .name = "LabelRight",
            .place = {8, 8, 120, 20},
            .text = QStringLiteral("Справа"),
            .flags = Platform::NoWordWrap | Platform::AlignRight},
        .widgetClass = "QLabel",
        .check =
            [](QWidget* w) {
                EXPECT_FALSE(As<QLabel>(w)->wordWrap());
                // Tests the one bit, because the alignment also carries a vertical part.
                EXPECT_TRUE(As<QLabel>(w)->alignment() & Qt::AlignRight);
            }},
    {.name = "Button",
        .control
        = {.kind = ControlKind::Button, .name = "ButtonGo", .place = {8, 8, 75, 25}, .text = QStringLiteral("&Вперёд")},
        .widgetClass = "QPushButton",
        .check = [](QWidget* w) { EXPECT_EQ(As<QPushButton>(w)->text(), QStringLiteral("&Вперёд")); }},
    {.name = "Image",
        .control
        = {.kind = ControlKind::Image, .name = "ImageSmall", .place = {8, 8, 32, 32}, .picture = &SmallPicture},
        .widgetClass = "QLabel",
        .check = [](QWidget* w) { EXPECT_EQ(As<QLabel>(w)->pixmap().size(), QSize(8, 6)); }},
    {.name = "Panel",
        .control
        = {.kind = ControlKind::Panel, .name = "PanelTime", .place = {8, 8, 100, 24}, .text = QStringLiteral("12:00")},
        .widgetClass = "QLabel",
        .check =
            [](QWidget* w) {
                EXPECT_EQ(As<QLabel>(w)->text(), QStringLiteral("12:00"));
                EXPECT_TRUE(As<QLabel>(w)->alignment() & Qt::AlignHCenter);
                // Only the plain panel has a frame. FlatPanel, two rows down, is the same QLabel
                // without one.
                EXPECT_NE(As<QLabel>(w)->frameShape(), QFrame::NoFrame);
            }},
    {.name = "FlatPanel",
        .control = {.kind = ControlKind::FlatPanel, .name = "PanelFlat", .place = {8, 8, 100, 24}},
        .widgetClass = "QLabel",
        .check = [](QWidget* w) { EXPECT_EQ(As<QLabel>(w)->frameShape(), QFrame::NoFrame); }},
    {.name = "GroupBox",
        .control = {.kind = ControlKind::GroupBox,
            .name = "GroupBoxAll",
            .place = {8, 8, 200, 100},
            .text = QStringLiteral(" Группа ")},
        .widgetClass = "QGroupBox",
        .check = [](QWidget* w) { EXPECT_EQ(As<QGroupBox>(w)->title(), QStringLiteral(" Группа ")); }},
    {.name = "Edit",
        .control
        = {.kind = ControlKind::Edit, .name = "EditName", .place = {8, 8, 120, 21}, .text = QStringLiteral("C:\\KOX")},
        .widgetClass = "QLineEdit",
        .check =
            [](QWidget* w) {
                EXPECT_EQ(As<QLineEdit>(w)->text(), QStringLiteral("C:\\KOX"));
                EXPECT_FALSE(As<QLineEdit>(w)->isReadOnly());
            }},
    {.name = "ReadOnlyEdit",
        .control = {.kind = ControlKind::Edit,
            .name = "EditFixed",
            .place = {8, 8, 120, 21},
            .text = QStringLiteral("A:"),
            .flags = Platform::ReadOnly},
        .widgetClass = "QLineEdit",
        .check = [](QWidget* w) { EXPECT_TRUE(As<QLineEdit>(w)->isReadOnly()); }},
    {.name = "Memo",
        .control = {.kind = ControlKind::Memo,
            .name = "MemoLines",
            .place = {8, 8, 200, 80},
            .text = kItemLines,
            .flags = Platform::VerticalScroll},
        .widgetClass = "QPlainTextEdit",
        .check =
            [](QWidget* w) {
                // Splitting the text again must give the three items exactly, so an added line
                // break at the end would fail here.
                EXPECT_EQ(As<QPlainTextEdit>(w)->toPlainText().split(QLatin1Char('\n')), kItems);
                EXPECT_EQ(As<QPlainTextEdit>(w)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            }},
    {.name = "RadioGroup",
        .control = {.kind = ControlKind::RadioGroup,
            .name = "RadioGroupChoice",
            .place = {8, 8, 200, 100},
            .text = QStringLiteral(" Выбор \n") + kItemLines,
            .selected = 1},
        .widgetClass = "QGroupBox",
        .check =
            [](QWidget* w) {
                // The first line of the text is the title and the remaining lines are the buttons.
                // The blanks around the title must be kept.
                EXPECT_EQ(As<QGroupBox>(w)->title(), QStringLiteral(" Выбор "));
                // The box does not offer its choice itself; it is read from the button group found
                // beneath it.
                auto* group = w->findChild<QButtonGroup*>();
                ASSERT_NE(group, nullptr);
                ASSERT_EQ(group->buttons().size(), 3);
                for (int item = 0; item < 3; ++item)
                    EXPECT_EQ(group->button(item)->text(), kItems[item]);
                // Button ids count from 0 in the order of the lines, so selected = 1 is the second
                // item, "Два".
                EXPECT_EQ(group->checkedId(), 1);
            }},
    {.name = "RadioButton",
        .control = {.kind = ControlKind::RadioButton,
            .name = "RadioButtonOn",
            .place = {8, 8, 120, 17},
            .text = QStringLiteral("Да"),
            .flags = Platform::Checked},
        .widgetClass = "QRadioButton",
        .check =
            [](QWidget* w) {
                EXPECT_EQ(As<QRadioButton>(w)->text(), QStringLiteral("Да"));
                EXPECT_TRUE(As<QRadioButton>(w)->isChecked());
            }},
    {.name = "CheckBox",
        .control = {.kind = ControlKind::CheckBox,
            .name = "CheckBoxOff",
            .place = {8, 8, 120, 17},
            .text = QStringLiteral("Нет")},
        .widgetClass = "QCheckBox",
        .check = [](QWidget* w) { EXPECT_FALSE(As<QCheckBox>(w)->isChecked()); }},
    {.name = "BevelLine",
        .control = {.kind = ControlKind::Bevel, .name = "BevelLine", .place = {8, 8, 200, 2}},
        .widgetClass = "QFrame",
        .check =
            [](QWidget* w) {
                // A bevel takes its shape from its size: at a height of 2 it is a line, while the
                // next row, with a height of 50 and the same kind, is a box.
                EXPECT_EQ(As<QFrame>(w)->frameShape(), QFrame::HLine);
                EXPECT_EQ(As<QFrame>(w)->frameShadow(), QFrame::Sunken);
            }},
    {.name = "BevelBox",
        .control = {.kind = ControlKind::Bevel, .name = "BevelBox", .place = {8, 8, 200, 50}},
        .widgetClass = "QFrame",
        .check = [](QWidget* w) { EXPECT_EQ(As<QFrame>(w)->frameShape(), QFrame::Box); }},
    {.name = "ComboBox",
        .control = {.kind = ControlKind::ComboBox,
            .name = "ComboBoxDisk",
            .place = {8, 8, 150, 21},
            .text = kItemLines,
            .selected = 2},
        .widgetClass = nullptr,
        .check =
            [](QWidget* w) {
                // The cast also accepts a class derived from QComboBox, which is why this row
                // names no exact class.
                auto* combo = As<QComboBox>(w);
                // ASSERT, because the lines below read items that exist only if the count is
                // right.
                ASSERT_EQ(combo->count(), 3);
                EXPECT_EQ(combo->itemText(0), kItems[0]);
                EXPECT_EQ(combo->currentIndex(), 2);
            }},
    {.name = "ListBox",
        .control = {.kind = ControlKind::ListBox, .name = "ListBoxNames", .place = {8, 8, 150, 80}, .text = kItemLines},
        .widgetClass = "QListWidget",
        .check =
            [](QWidget* w) {
                auto* list = As<QListWidget>(w);
                ASSERT_EQ(list->count(), 3);
                EXPECT_EQ(list->item(2)->text(), kItems[2]);
            }},
    {.name = "PaintBox",
        .control = {.kind = ControlKind::PaintBox, .name = "PaintBoxGrave", .place = {8, 8, 150, 80}},
        .widgetClass = "QWidget",
        .check = [](QWidget*) {}},
    {.name = "ScrollBox",
        .control = {.kind = ControlKind::ScrollBox, .name = "ScrollBoxList", .place = {8, 8, 150, 80}},
        .widgetClass = "QScrollArea",
        .check = [](QWidget* w) { EXPECT_NE(As<QScrollArea>(w)->widget(), nullptr); }},
    {.name = "Gauge",
        .control = {.kind = ControlKind::Gauge,
            .name = "GaugeUp",
            .place = {8, 8, 33, 150},
            .gauge = {.bar = Platform::Gauge::Kind::VerticalBar, .maximum = 17, .fill = Qt::red, .showText = false}},
        .widgetClass = "Platform::Gauge",
        .check =
            [](QWidget* w) {
                auto* gauge = As<Platform::Gauge>(w);
                EXPECT_EQ(gauge->MinValue(), 0);
                EXPECT_EQ(gauge->MaxValue(), 17);
                EXPECT_EQ(gauge->Progress(), 0);
                // Grabbed while the progress is still 0; the second image is taken after the gauge
                // has been filled to its maximum of 17.
                const QImage drawn = w->grab().toImage();
                gauge->SetProgress(17);
                const QImage full = w->grab().toImage();
                // (16, 75) is the middle of the 33 by 150 gauge, where a percentage would stand.
                // One point thus shows the fill colour when full and the absence of text when
                // empty.
                EXPECT_EQ(full.pixelColor(16, 75), QColor(Qt::red)) << "filled in the fill colour";
                EXPECT_EQ(drawn.pixelColor(16, 75), QColor(Qt::white)) << "empty on white, no text in the middle";
            }},
    {.name = "Ellipse",
        .control = {.kind = ControlKind::Shape,
            .name = "ShapeRound",
            .place = {8, 8, 40, 60},
            .shape = {.form = Platform::Shape::Kind::Ellipse, .brush = Qt::yellow, .pen = QColor()}},
        .widgetClass = "Platform::Shape",
        .check =
            [](QWidget* w) {
                auto* shape = As<Platform::Shape>(w);
                EXPECT_EQ(shape->ShapeKind(), Platform::Shape::Kind::Ellipse);
                EXPECT_EQ(shape->BrushColor(), QColor(Qt::yellow));
                // An invalid colour is how a table asks for a shape without an outline, and it
                // must come through as invalid instead of turning into black.
                EXPECT_FALSE(shape->PenColor().isValid());
                // A shape is decoration: clicks have to pass through to whatever lies beneath it.
                EXPECT_TRUE(w->testAttribute(Qt::WA_TransparentForMouseEvents));
            }},
    {.name = "Rectangle",
        .control = {.kind = ControlKind::Shape, .name = "ShapeBar", .place = {8, 8, 17, 30}},
        .widgetClass = "Platform::Shape",
        .check =
            [](QWidget* w) {
                // This row gives no shape settings, so the drawing shows the defaults. In 17 by 30
                // pixels, (0, 0) and (16, 29) are opposite corners, (1, 1) is the first pixel
                // inside the outline and (8, 15) is the middle.
                const QImage drawn = w->grab().toImage();
                EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::black)) << "a one-pixel outline";
                EXPECT_EQ(drawn.pixelColor(16, 29), QColor(Qt::black));
                EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::white)) << "white inside";
                EXPECT_EQ(drawn.pixelColor(8, 15), QColor(Qt::white));
            }},
    {.name = "HeaderBar",
        .control = {.kind = ControlKind::HeaderBar,
            .name = "HeaderColumns",
            .place = {8, 8, 200, 25},
            .sections = {{QStringLiteral("Компонент"), 84}, {QStringLiteral("Размер"), 100}}},
        .widgetClass = "Platform::HeaderBar",
        .check =
            [](QWidget* w) {
                auto* header = As<Platform::HeaderBar>(w);
                ASSERT_EQ(header->SectionCount(), 2);
                // Sections count from 0, so 1 is the second heading, and its text is read from the
                // header's model.
                EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Размер"));
                EXPECT_EQ(header->SectionWidth(0), 84);
            }},
    {.name = "RichEdit",
        .control = {.kind = ControlKind::RichEdit, .name = "RichEditLines", .place = {8, 8, 200, 80}},
        .widgetClass = "Platform::RichEditView",
        .check =
            [](QWidget* w) {
                auto* view = As<Platform::RichEditView>(w);
                EXPECT_TRUE(view->isReadOnly());
                // The row does not set VerticalScroll, yet the bar must stay on: the builder may
                // not reset a policy that the view has chosen for itself.
                EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << "the view's own bars stay";
                EXPECT_EQ(view->LineCount(), 0);
            }},
};

// WidgetTest is the fixture here, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class EachKind : public TestSupport::WidgetTest, public testing::WithParamInterface<KindCase> { };

TEST_P(EachKind, IsBuiltWithItsNamePlaceAndText)
{
    const ControlSpec& control = GetParam().control;
    Platform::Screen form;
    // The form holds nothing but the control under test, and it has no menu, so the place in the
    // table is also the final position in the client area.
    Platform::BuildForm(form, {"KindForm", Platform::Frame::Dialog, QStringLiteral("Вид"), 300, 200, {control}});
    // Found by object name, which the builder must have set from the table. ASSERT stops here on
    // null, as everything below dereferences the widget.
    auto* widget = form.ClientArea()->findChild<QWidget*>(QString::fromLatin1(control.name));
    ASSERT_NE(widget, nullptr);
    if (GetParam().widgetClass != nullptr) {
        EXPECT_STREQ(widget->metaObject()->className(), GetParam().widgetClass);
    }
    // A control that names no holder must sit directly in the client area, not in some layer
    // between.
    EXPECT_EQ(widget->parentWidget(), form.ClientArea());
    const Platform::Place& place = control.place;
    EXPECT_EQ(widget->geometry(), QRect(place.left, place.top, place.width, place.height));
    GetParam().check(widget);
}

// GoogleTest wants these names unique and made of letters, digits and underscores only, so a new
// row needs a name of that sort.
INSTANTIATE_TEST_SUITE_P(Cases, EachKind, testing::ValuesIn(kKinds),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

class FormBuilder : public TestSupport::WidgetTest { };

TEST_F(FormBuilder, GivesTheFormItsNameCaptionAndClientSize)
{
    Platform::Screen form;
    Platform::BuildForm(form, {"SizedForm", Platform::Frame::Dialog, QStringLiteral("Заголовок"), 321, 123, {}});
    EXPECT_EQ(form.objectName(), QStringLiteral("SizedForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Заголовок"));
    // The size in the table is that of the inner area, without the window frame, so it is measured
    // there and not on the form.
    EXPECT_EQ(form.ClientArea()->size(), QSize(321, 123));
}

// One flag and its visible effect on a button. The check also receives the form, because the
// cancel button is recorded there and not on the button.
struct FlagCase {
    const char* name;
    unsigned flags;
    std::function<void(Platform::Screen&, QPushButton*)> check;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

// The first row is the baseline: it shows that none of the effects appears without its flag, which
// a builder that applied them to each button would fail.
const FlagCase kFlags[] = {
    {.name = "None",
        .flags = Platform::NoFlags,
        .check =
            [](Platform::Screen& form, QPushButton* button) {
                EXPECT_TRUE(button->isEnabled());
                // The form is not shown in this test, so isVisible() would be false for each
                // button. isHidden() tells only whether the button itself was hidden.
                EXPECT_FALSE(button->isHidden());
                EXPECT_NE(button->focusPolicy(), Qt::NoFocus);
                EXPECT_FALSE(button->isDefault());
                EXPECT_EQ(form.CancelButton(), nullptr);
            }},
    {.name = "Disabled",
        .flags = Platform::Disabled,
        .check = [](Platform::Screen&, QPushButton* button) { EXPECT_FALSE(button->isEnabled()); }},
    {.name = "Hidden",
        .flags = Platform::Hidden,
        .check = [](Platform::Screen&, QPushButton* button) { EXPECT_TRUE(button->isHidden()); }},
    {.name = "NoFocus",
        .flags = Platform::NoFocus,
        .check = [](Platform::Screen&, QPushButton* button) { EXPECT_EQ(button->focusPolicy(), Qt::NoFocus); }},
    {.name = "Default",
        .flags = Platform::Default,
        .check = [](Platform::Screen&, QPushButton* button) { EXPECT_TRUE(button->isDefault()); }},
    {.name = "Cancel",
        .flags = Platform::Cancel,
        .check = [](Platform::Screen& form, QPushButton* button) { EXPECT_EQ(form.CancelButton(), button); }},
};

class EachFlag : public TestSupport::WidgetTest, public testing::WithParamInterface<FlagCase> { };

TEST_P(EachFlag, SetsWhatItSays)
{
    Platform::Screen form;
    // The flags are the fifth value of the control's row, after kind, name, place and text; the
    // row here is written by position.
    Platform::BuildForm(form,
        {"FlagForm", Platform::Frame::Dialog, QStringLiteral("Флаг"), 200, 100,
            {{ControlKind::Button, "ButtonFlagged", {8, 8, 75, 25}, QStringLiteral("OK"), GetParam().flags}}});
    GetParam().check(form, Platform::Find<QPushButton>(form, "ButtonFlagged"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EachFlag, testing::ValuesIn(kFlags),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

// A control's last value in these rows names its holder, and its place is then measured inside
// that holder.
TEST_F(FormBuilder, PutsControlsIntoTheHolderTheyName)
{
    Platform::Screen form;
    Platform::BuildForm(form,
        {"HeldForm", Platform::Frame::Dialog, QStringLiteral("Вложение"), 300, 200,
            {
                {ControlKind::GroupBox, "GroupBoxOuter", {8, 8, 200, 100}},
                {ControlKind::Edit, "EditInside", {10, 20, 80, 21}, {}, 0, {}, "GroupBoxOuter"},
                {ControlKind::ScrollBox, "ScrollBoxLong", {8, 120, 100, 50}},
                {ControlKind::CheckBox, "CheckBoxFar", {4, 300, 90, 17}, {}, 0, {}, "ScrollBoxLong"},
            }});
    EXPECT_EQ(Platform::Find<QLineEdit>(form, "EditInside")->parentWidget(),
        Platform::Find<QGroupBox>(form, "GroupBoxOuter"));
    auto* scroll = Platform::Find<QScrollArea>(form, "ScrollBoxLong");
    auto* far = Platform::Find<QCheckBox>(form, "CheckBoxFar");
    // What a scroll area holds must belong to its inner content widget, or it would not move with
    // the scrolling. The size checked below follows from the box's place: 4 + 90 = 94 wide and 300
    // + 17 = 317 high, though the scroll area itself is only 100 by 50.
    EXPECT_EQ(far->parentWidget(), scroll->widget());
    // The content grows to hold what is placed in it.
    EXPECT_EQ(scroll->widget()->size(), QSize(94, 317));
}

TEST_F(FormBuilder, PutsAMenuBarOverTheControlsAndWritesShortcutsInTheOldOrder)
{
    Platform::Screen form;
    Platform::BuildForm(form,
        {.name = "MenuForm",
            .frame = Platform::Frame::ToolWindow,
            .caption = QStringLiteral("Меню"),
            .clientWidth = 300,
            .clientHeight = 200,
            .controls = {{ControlKind::Button, "ButtonTop", {8, 0, 75, 25}, QStringLiteral("Да")}},
            .menu = {.barName = "MainMenuTest",
                .name = "MenuItemMenu",
                .caption = QStringLiteral("&Меню"),
                .items = {
                    {.name = "MenuItemOne", .text = QStringLiteral("&Один"), .shortcut = QKeySequence(Qt::Key_F1)},
                    {.name = "MenuItemTwo",
                        .text = QStringLiteral("&Два"),
                        .shortcut = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_F10),
                        .lineBefore = true},
                    {.name = "MenuItemBare", .text = QStringLiteral("Без клавиши")},
                }}});
    auto* bar = Platform::Find<QMenuBar>(form, "MainMenuTest");
    // Read from the bar instead of written as a number, as it depends on the font and the style.
    // The ASSERT keeps the next checks from holding trivially with a height of 0.
    const int height = bar->height();
    ASSERT_GT(height, 0);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, height));
    // The table puts the button at top 0, measured below the menu; the builder adds the height of
    // the bar.
    EXPECT_EQ(Platform::Find<QPushButton>(form, "ButtonTop")->pos(), QPoint(8, height)) << "below the bar";
    EXPECT_EQ(form.ClientArea()->size(), QSize(300, 200 + height)) << "the client area grows by the bar";

    auto* menu = Platform::Find<QMenu>(form, "MenuItemMenu");
    EXPECT_EQ(menu->title(), QStringLiteral("&Меню"));
    const QList<QAction*> actions = menu->actions();
    // Three items and one separator, which lineBefore puts in front of the second item.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Один\tF1"));
    EXPECT_TRUE(actions[1]->isSeparator());
    // The separator gets the name of the item that follows it plus "Line", so that it can be found
    // too.
    EXPECT_EQ(actions[1]->objectName(), QStringLiteral("MenuItemTwoLine"));
    // The shortcut is written into the text after a tab, which Qt menus set as a column of its
    // own. Shift stands first here, whereas Qt's own text for the key sequence begins with Ctrl.
    // The item without a shortcut, checked next, gets no tab either.
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&Два\tShift+Ctrl+Alt+F10"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Без клавиши"));
    // The shortcuts belong to the window too, so they work while the menu is closed.
    EXPECT_TRUE(form.actions().contains(Platform::Find<QAction>(form, "MenuItemTwo")));
    // The action is found through the form by name, and this context lets the key work anywhere in
    // its window.
    EXPECT_EQ(Platform::Find<QAction>(form, "MenuItemTwo")->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(FormBuilder, AButtonWithAResultClosesTheFormWithIt)
{
    Platform::Screen form;
    Platform::BuildForm(form,
        {"ResultForm", Platform::Frame::Dialog, QStringLiteral("Итог"), 200, 100,
            {
                {.kind = ControlKind::Button,
                    .name = "ButtonNo",
                    .place = {8, 8, 75, 25},
                    .text = QStringLiteral("Нет"),
                    .modalResult = Platform::mrNo},
                {ControlKind::Button, "ButtonNothing", {100, 8, 75, 25}, QStringLiteral("Так")},
            }});
    // This button is clicked first, while the result is still untouched; after ButtonNo the check
    // for mrNone could no longer tell anything. A row without modalResult must leave the form
    // open.
    Platform::Find<QPushButton>(form, "ButtonNothing")->click();
    EXPECT_EQ(form.ModalResult(), Platform::mrNone);
    Platform::Find<QPushButton>(form, "ButtonNo")->click();
    EXPECT_EQ(form.ModalResult(), Platform::mrNo);
}

TEST_F(FormBuilder, GivesAControlItsOwnFont)
{
    Platform::Screen form;
    Platform::BuildForm(form,
        {"FontForm", Platform::Frame::Dialog, QStringLiteral("Шрифт"), 300, 200,
            {
                {ControlKind::Label, "LabelPlain", {8, 8, 100, 20}, QStringLiteral("a")},
                {ControlKind::Label, "LabelLoud", {8, 30, 100, 30}, QStringLiteral("b"), 0, {20, Qt::red, true}},
            }});
    // The first label gives no font and so shows the default of 13 pixels, not bold. The second
    // sets 20 pixels, red and bold, which must not spill over to the first.
    auto* plain = Platform::Find<QLabel>(form, "LabelPlain");
    auto* loud = Platform::Find<QLabel>(form, "LabelLoud");
    EXPECT_EQ(plain->font().pixelSize(), 13);
    EXPECT_FALSE(plain->font().bold());
    EXPECT_EQ(loud->font().pixelSize(), 20);
    EXPECT_TRUE(loud->font().bold());
    // WindowText is the palette role in which a QLabel draws its text, so the colour is looked for
    // there.
    EXPECT_EQ(loud->palette().color(QPalette::WindowText), QColor(Qt::red));
}

} // namespace
