/*
 * Turns a screen's table of controls into live widgets. BuildForm sets up the form itself, then
 * takes the controls in table order: it translates a copy of each entry, builds the widget inside
 * the parent that ParentFor finds, and applies font, flags and modal result. The table's order
 * carries meaning: a holder must stand before the controls that name it, and the tab order follows
 * the entries. The menu is built after the controls because it moves them down, and the form is
 * placed last, when its size is final.
 */
#include "FormBuilder.h"

#include "Translation.h"
#include "platform/widgets/ClassicStyle.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/RichEditView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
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

namespace Platform {
namespace {

// An empty text gives no lines, where split alone would give one empty line and so a blank item in
// a list. Empty lines within a text are kept: "A\n\nB" gives three.
QStringList Lines(const QString& text) { return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')); }

// AlignRight is tested first and wins when both flags are set, which BuildPanel relies on.
Qt::Alignment TextAlignment(unsigned flags, Qt::Alignment vertical)
{
    if (flags & AlignRight)
        return Qt::AlignRight | vertical;
    if (flags & AlignCenter)
        return Qt::AlignHCenter | vertical;
    return Qt::AlignLeft | vertical;
}

QLabel* BuildLabel(QWidget* parent, const ControlSpec& spec)
{
    auto* label = MakeLabel(parent, spec.name, spec.place, spec.text, !(spec.flags & NoWordWrap));
    label->setAlignment(TextAlignment(spec.flags, Qt::AlignTop));
    // The table's size gives way to the one the text needs; the top left corner stays where it was
    // placed.
    if (spec.flags & AutoSize)
        label->adjustSize();
    return label;
}

QWidget* BuildPanel(QWidget* parent, const ControlSpec& spec)
{
    QLabel* panel = (spec.flags & SingleBorder) ? MakeBorderedPanel(parent, spec.name, spec.place, spec.text)
                                                : MakePanel(parent, spec.name, spec.place, spec.text);
    // AlignCenter is added to the flags because a panel's caption is centred unless told
    // otherwise, while a label's starts at the left.
    panel->setAlignment(TextAlignment(spec.flags | AlignCenter, Qt::AlignVCenter));
    if (spec.flags & AlignRight)
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A flat panel loses its frame altogether, so Lowered has no effect on it.
    if (spec.kind == ControlKind::FlatPanel)
        panel->setFrameShape(QFrame::NoFrame);
    else if (spec.flags & Lowered)
        panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

QWidget* BuildBevel(QWidget* parent, const ControlSpec& spec)
{
    auto* bevel = Placed(new QFrame(parent), spec.name, spec.place);
    // A bevel two pixels high is a dividing line; any other is a box.
    if (spec.place.height <= 2)
        bevel->setFrameShape(QFrame::HLine);
    else if (spec.place.width <= 2)
        bevel->setFrameShape(QFrame::VLine);
    else
        bevel->setFrameShape(QFrame::Box);
    // A horizontal line is sunken even without Lowered; vertical lines and boxes need the flag. So
    // 200 x 2 is a sunken line, while 2 x 100 is a raised one unless flagged.
    bevel->setFrameShadow((spec.flags & Lowered) || spec.place.height <= 2 ? QFrame::Sunken : QFrame::Raised);
    return bevel;
}

template <typename Button> Button* BuildCheckable(QWidget* parent, const ControlSpec& spec)
{
    auto* button = Placed(new Button(spec.text, parent), spec.name, spec.place);
    // Radio buttons under one parent exclude each other, so if several carry Checked, the last in
    // the table stays on.
    button->setChecked(spec.flags & Checked);
    return button;
}

QWidget* BuildComboBox(QWidget* parent, const ControlSpec& spec)
{
    auto* combo = Placed(new ComboBox(parent), spec.name, spec.place);
    combo->SetItemHeight(spec.itemHeight);
    combo->addItems(Lines(spec.text));
    // Has to follow the items: an index means nothing in an empty box, and Qt makes the first item
    // current as items arrive. The default of -1 takes that choice back and leaves none current.
    combo->setCurrentIndex(spec.selected);
    return combo;
}

QWidget* BuildListBox(QWidget* parent, const ControlSpec& spec)
{
    auto* list = Placed(new QListWidget(parent), spec.name, spec.place);
    list->addItems(Lines(spec.text));
    if (spec.flags & VerticalScroll)
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

QWidget* BuildPlain(QWidget* parent, const ControlSpec& spec)
{
    return Placed(new QWidget(parent), spec.name, spec.place);
}

QWidget* BuildScrollBox(QWidget* parent, const ControlSpec& spec)
{
    auto* scroll = Placed(new QScrollArea(parent), spec.name, spec.place);
    scroll->setFrameShape(QFrame::NoFrame);
    // Its content grows to hold the controls placed in it (see ParentFor).
    auto* content = new QWidget;
    // The content has a name of its own, so that a search for the box's name finds the scroll area
    // and ParentFor can recognise it.
    content->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Content"));
    // Starting from nothing lets the controls alone decide how far the box scrolls.
    content->resize(0, 0);
    scroll->setWidget(content);
    // Otherwise the area would stretch the content to its own size and override the one ParentFor
    // works out.
    scroll->setWidgetResizable(false);
    // The old scroll box brought a control into view whenever it took the
    // focus, however the focus came (Qt does so only for Tab pressed inside
    // the box): Space must never answer for a box the user cannot see.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        // The new focus widget is null when the focus leaves the program. The scroll area is also
        // the connection's context, so the connection ends with it and the captured pointer is not
        // used afterwards.
        if (now != nullptr && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 0, 0);
    });
    return scroll;
}

QWidget* BuildGauge(QWidget* parent, const ControlSpec& spec)
{
    auto* gauge = Placed(new Gauge(parent, spec.gauge.bar), spec.name, spec.place);
    gauge->SetRange(0, spec.gauge.maximum);
    gauge->SetColors(spec.gauge.fill, Qt::white);
    gauge->SetShowText(spec.gauge.showText);
    return gauge;
}

QWidget* BuildShape(QWidget* parent, const ControlSpec& spec)
{
    auto* shape = Placed(new Shape(parent, spec.shape.form), spec.name, spec.place);
    shape->SetBrushColor(spec.shape.brush);
    shape->SetPenColor(spec.shape.pen);
    return shape;
}

QWidget* BuildWidget(QWidget* parent, const ControlSpec& spec)
{
    // There is no default case, so a compiler can warn about a kind that is not handled. A new
    // kind needs its case here, since BuildForm uses the result without testing it for null.
    switch (spec.kind) {
    case ControlKind::Label:
        return BuildLabel(parent, spec);
    case ControlKind::Button:
        return MakeButton(parent, spec.name, spec.place, spec.text);
    case ControlKind::Image: {
        // The picture is made only now, when the form is built; an entry without a function gets
        // an empty pixmap.
        const QPixmap picture = spec.picture != nullptr ? spec.picture() : QPixmap();
        return (spec.flags & Stretch) != 0 ? MakeStretchedImage(parent, spec.name, spec.place, picture)
                                           : MakeImage(parent, spec.name, spec.place, picture);
    }
    case ControlKind::Panel:
    case ControlKind::FlatPanel:
        return BuildPanel(parent, spec);
    case ControlKind::GroupBox:
        return MakeGroupBox(parent, spec.name, spec.place, spec.text);
    case ControlKind::Edit:
        return MakeEdit(parent, spec.name, spec.place, spec.text);
    case ControlKind::Memo: {
        QPlainTextEdit* memo = MakeMemo(parent, spec.name, spec.place, Lines(spec.text));
        // With the flag, the memo keeps the scroll bar policy MakeMemo gave it.
        if (!(spec.flags & VerticalScroll))
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return memo;
    }
    case ControlKind::RadioGroup: {
        const QStringList lines = Lines(spec.text);
        // "Speed\nSlow\nFast" gives the caption "Speed" and the items "Slow" and "Fast". value(0)
        // yields an empty caption where there are no lines at all.
        QButtonGroup* group
            = MakeRadioGroup(parent, spec.name, spec.place, lines.value(0), lines.mid(1), spec.selected);
        // The caller needs the widget around the buttons, not the button group, which is no
        // widget; the group's parent must therefore be one.
        return static_cast<QWidget*>(group->parent());
    }
    case ControlKind::RadioButton:
        return BuildCheckable<QRadioButton>(parent, spec);
    case ControlKind::CheckBox:
        return BuildCheckable<QCheckBox>(parent, spec);
    case ControlKind::Bevel:
        return BuildBevel(parent, spec);
    case ControlKind::ComboBox:
        return BuildComboBox(parent, spec);
    case ControlKind::ListBox:
        return BuildListBox(parent, spec);
    case ControlKind::PaintBox:
        return BuildPlain(parent, spec);
    case ControlKind::ScrollBox:
        return BuildScrollBox(parent, spec);
    case ControlKind::Gauge:
        return BuildGauge(parent, spec);
    case ControlKind::Shape:
        return BuildShape(parent, spec);
    case ControlKind::HeaderBar:
        return Placed(new HeaderBar(parent, spec.sections), spec.name, spec.place);
    case ControlKind::RichEdit:
        return Placed(new RichEditView(parent), spec.name, spec.place);
    }
    return nullptr;
}

// Where a control of the table goes: the client area, or the content of
// an earlier group box, panel or scroll box.
QWidget* ParentFor(Screen& form, const ControlSpec& spec)
{
    QWidget* client = form.ClientArea();
    if (spec.parent == nullptr)
        return client;
    // Find throws if no such widget exists yet, so an entry listed ahead of its holder stops the
    // build.
    auto* holder = Find<QWidget>(*client, spec.parent);
    if (auto* scroll = qobject_cast<QScrollArea*>(holder)) {
        QWidget* content = scroll->widget();
        const int right = spec.place.left + spec.place.width;
        const int bottom = spec.place.top + spec.place.height;
        // The content only ever grows. From 0 x 0, a control at 10, 20 of size 80 x 25 makes it 90
        // x 45; a second at 5, 60 of size 50 x 20 then makes it 90 x 80.
        content->resize(std::max(content->width(), right), std::max(content->height(), bottom));
        return content;
    }
    return holder;
}

void ApplyFont(QWidget* widget, const FontSpec& font, const FontSpec& formFont)
{
    // An entry that sets nothing leaves the widget's font and palette untouched.
    if (font.pixelHeight == 0 && !font.color.isValid() && !font.bold && !font.times)
        return;
    // Only the height falls back to the form's: a bold entry without a height in a form of 13
    // becomes bold at 13.
    const int height = font.pixelHeight != 0 ? font.pixelHeight : formFont.pixelHeight;
    QFont face = font.times ? TimesFont(height) : SansSerifFont(height);
    face.setBold(font.bold);
    widget->setFont(face);
    if (font.color.isValid()) {
        QPalette palette = widget->palette();
        // Widgets draw their text in different roles: labels in WindowText, buttons in ButtonText,
        // edits in Text. Setting all three spares a case for each kind. The colour holds for the
        // disabled state too, as no colour group is named.
        palette.setColor(QPalette::WindowText, font.color);
        palette.setColor(QPalette::ButtonText, font.color);
        palette.setColor(QPalette::Text, font.color);
        widget->setPalette(palette);
    }
}

void ApplyModalResult(Screen& form, QWidget* widget, int result)
{
    auto* button = qobject_cast<QPushButton*>(widget);
    if (button == nullptr || result == mrNone)
        return;
    Screen* screen = &form;
    // The form is the connection's context, so the captured pointer cannot outlive it.
    QObject::connect(button, &QPushButton::clicked, screen, [screen, result] { screen->SetModalResult(result); });
}

void ApplyFlags(Screen& form, QWidget* widget, unsigned flags)
{
    auto* button = qobject_cast<QPushButton*>(widget);
    if (button != nullptr && (flags & Default))
        form.SetDefaultButton(button);
    if (button != nullptr && (flags & Cancel))
        form.SetCancelButton(button);
    if (flags & Disabled)
        widget->setEnabled(false);
    if (flags & Hidden)
        widget->setVisible(false);
    // BuildForm reads the focus policy for the tab order, so the flags must be applied before
    // that.
    if (flags & NoFocus)
        widget->setFocusPolicy(Qt::NoFocus);
    if (flags & Transparent) {
        widget->setAutoFillBackground(false);
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
    if (flags & ReadOnly) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setReadOnly(true);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            memo->setReadOnly(true);
    }
}

// The old library wrote a shortcut's modifiers as Shift+Ctrl+Alt; Qt's own
// text would say Ctrl+Alt+Shift.
QString OldShortcutText(const QKeySequence& shortcut)
{
    // Only the first key combination is written, and the sequence must not be empty; BuildMenu
    // checks that before calling.
    const QKeyCombination keys = shortcut[0];
    QString text;
    if (keys.keyboardModifiers() & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (keys.keyboardModifiers() & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (keys.keyboardModifiers() & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    return text + QKeySequence(keys.key()).toString(QKeySequence::NativeText);
}

// The menu bar over the client area; the controls already built move down
// below it, and the client area grows by its height.
void BuildMenu(Screen& form, const FormSpec& spec)
{
    QWidget* client = form.ClientArea();
    // Taken before the menu bar exists, so that the bar is not moved down with the controls.
    const QObjectList built = client->children();
    auto* bar = new QMenuBar(client);
    bar->setObjectName(QString::fromLatin1(spec.menu.barName));
    // A bar moved to the desktop's own menu area would leave a gap above the controls.
    bar->setNativeMenuBar(false);
    QMenu* menu = bar->addMenu(Translated(spec.name, spec.menu.caption));
    menu->setObjectName(QString::fromLatin1(spec.menu.name));
    for (const MenuItemSpec& item : spec.menu.items) {
        if (item.lineBefore)
            menu->addSeparator()->setObjectName(QString::fromLatin1(item.name) + QStringLiteral("Line"));
        // A menu shows what follows the tab in its shortcut column, in place of the text Qt would
        // make from the action's shortcut.
        const QString shortcut
            = item.shortcut.isEmpty() ? QString() : QLatin1Char('\t') + OldShortcutText(item.shortcut);
        QAction* action = menu->addAction(Translated(spec.name, item.text) + shortcut);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        // The action belongs to the form as well as to the menu, so that its shortcut works while
        // the menu is closed.
        form.addAction(action);
    }
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, spec.clientWidth, height);
    for (QObject* child : built) {
        // Only direct children of the client area are moved; controls inside a holder go along
        // with it. With a bar 20 high, a control at 8 goes to 28.
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->move(widget->x(), widget->y() + height);
    }
    form.SetClientSize(spec.clientWidth, spec.clientHeight + height);
}

// Centring depends on the form's size, so this must come after BuildMenu has made it taller.
void PlaceForm(Screen& form, Position position)
{
    switch (position) {
    case Position::ScreenCenter:
        form.CenterOnScreen();
        break;
    case Position::TopLeft:
        form.move(0, 0);
        break;
    case Position::Manual:
        break;
    }
}

} // namespace

void BuildForm(Screen& form, const FormSpec& spec)
{
    // Set first, because the error Find throws may name the form.
    form.setObjectName(QString::fromLatin1(spec.name));
    form.SetFrame(spec.frame, Translated(spec.name, spec.caption), spec.icons);
    form.SetClientSize(spec.clientWidth, spec.clientHeight);
    form.setFont(SansSerifFont(spec.font.pixelHeight));
    form.SetKeyPreview(spec.keyPreview);

    QWidget* previous = nullptr;
    for (const ControlSpec& source : spec.controls) {
        // The one place where a table's texts meet the language in use.
        ControlSpec control = source;
        // The translation goes into the copy, so the table keeps its source texts and can be used
        // again.
        control.text = Translated(spec.name, source.text);
        for (HeaderBar::Section& section : control.sections)
            section.caption = Translated(spec.name, section.caption);
        QWidget* widget = BuildWidget(ParentFor(form, control), control);
        ApplyFont(widget, control.font, spec.font);
        ApplyFlags(form, widget, control.flags);
        ApplyModalResult(form, widget, control.modalResult);
        // Links each focusable widget to the one before it and passes over the rest: an edit, a
        // label and a button give edit to button.
        if (previous != nullptr && widget->focusPolicy() != Qt::NoFocus)
            QWidget::setTabOrder(previous, widget);
        if (widget->focusPolicy() != Qt::NoFocus)
            previous = widget;
    }
    if (spec.menu.barName != nullptr)
        BuildMenu(form, spec);
    PlaceForm(form, spec.position);
}

} // namespace Platform
