#include "FormBuilder.h"

#include "platform/widgets/ClassicStyle.h"
#include "platform/widgets/ComboBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace Platform {
namespace {

QStringList Lines(const QString& text) { return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')); }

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
    if (spec.flags & AutoSize)
        label->adjustSize();
    return label;
}

QWidget* BuildPanel(QWidget* parent, const ControlSpec& spec)
{
    QLabel* panel = (spec.flags & SingleBorder) ? MakeBorderedPanel(parent, spec.name, spec.place, spec.text)
                                                : MakePanel(parent, spec.name, spec.place, spec.text);
    panel->setAlignment(TextAlignment(spec.flags | AlignCenter, Qt::AlignVCenter));
    if (spec.flags & AlignRight)
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    bevel->setFrameShadow((spec.flags & Lowered) || spec.place.height <= 2 ? QFrame::Sunken : QFrame::Raised);
    return bevel;
}

template <typename Button> Button* BuildCheckable(QWidget* parent, const ControlSpec& spec)
{
    auto* button = Placed(new Button(spec.text, parent), spec.name, spec.place);
    button->setChecked(spec.flags & Checked);
    return button;
}

QWidget* BuildComboBox(QWidget* parent, const ControlSpec& spec)
{
    auto* combo = Placed(new ComboBox(parent), spec.name, spec.place);
    combo->SetItemHeight(spec.itemHeight);
    combo->addItems(Lines(spec.text));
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
    content->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Content"));
    content->resize(0, 0);
    scroll->setWidget(content);
    scroll->setWidgetResizable(false);
    // The old scroll box brought a control into view whenever it took the
    // focus, however the focus came (Qt does so only for Tab pressed inside
    // the box): Space must never answer for a box the user cannot see.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (now != nullptr && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 0, 0);
    });
    return scroll;
}

QWidget* BuildWidget(QWidget* parent, const ControlSpec& spec)
{
    switch (spec.kind) {
    case ControlKind::Label:
        return BuildLabel(parent, spec);
    case ControlKind::Button:
        return MakeButton(parent, spec.name, spec.place, spec.text);
    case ControlKind::Image: {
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
    case ControlKind::Memo:
        return MakeMemo(parent, spec.name, spec.place, Lines(spec.text));
    case ControlKind::RadioGroup: {
        const QStringList lines = Lines(spec.text);
        QButtonGroup* group
            = MakeRadioGroup(parent, spec.name, spec.place, lines.value(0), lines.mid(1), spec.selected);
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
    auto* holder = Find<QWidget>(*client, spec.parent);
    if (auto* scroll = qobject_cast<QScrollArea*>(holder)) {
        QWidget* content = scroll->widget();
        const int right = spec.place.left + spec.place.width;
        const int bottom = spec.place.top + spec.place.height;
        content->resize(std::max(content->width(), right), std::max(content->height(), bottom));
        return content;
    }
    return holder;
}

void ApplyFont(QWidget* widget, const FontSpec& font, const FontSpec& formFont)
{
    if (font.pixelHeight == 0 && !font.color.isValid() && !font.bold && !font.times)
        return;
    const int height = font.pixelHeight != 0 ? font.pixelHeight : formFont.pixelHeight;
    QFont face = font.times ? TimesFont(height) : SansSerifFont(height);
    face.setBold(font.bold);
    widget->setFont(face);
    if (font.color.isValid()) {
        QPalette palette = widget->palette();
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
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo != nullptr && !(flags & VerticalScroll))
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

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
    form.setObjectName(QString::fromLatin1(spec.name));
    form.SetFrame(spec.frame, spec.caption, spec.icons);
    form.SetClientSize(spec.clientWidth, spec.clientHeight);
    form.setFont(SansSerifFont(spec.font.pixelHeight));
    form.SetKeyPreview(spec.keyPreview);

    QWidget* previous = nullptr;
    for (const ControlSpec& control : spec.controls) {
        QWidget* widget = BuildWidget(ParentFor(form, control), control);
        ApplyFont(widget, control.font, spec.font);
        ApplyFlags(form, widget, control.flags);
        ApplyModalResult(form, widget, control.modalResult);
        if (previous != nullptr && widget->focusPolicy() != Qt::NoFocus)
            QWidget::setTabOrder(previous, widget);
        if (widget->focusPolicy() != Qt::NoFocus)
            previous = widget;
    }
    PlaceForm(form, spec.position);
}

} // namespace Platform
