#pragma once

#include "Screen.h"
#include "platform/system/Error.h"
#include "platform/widgets/Gauge.h"
#include "platform/widgets/HeaderBar.h"
#include "platform/widgets/Shape.h"
#include "platform/widgets/Widgets.h"

#include <QColor>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

namespace Platform {

// Every screen is described by a table of its controls, in the words of its
// design: kind, name, parent, place, text, font, and a few settings. One
// builder turns the table into widgets, so no screen repeats construction
// code, and behaviour stays in the screen's own code.

enum class ControlKind {
    Label,      // static text; word-wrapped unless NoWordWrap
    Button,     // push button; Default and Cancel make it the form's Enter/Esc button
    Image,      // a picture (ControlSpec::picture) drawn at its natural size, top left
    Panel,      // raised panel with its caption centred
    FlatPanel,  // panel without bevel (a container that only groups)
    GroupBox,   // frame with an optional caption
    Edit,       // one-line edit
    Memo,       // multi-line plain text, one line per '\n'-separated item of text
    RadioGroup, // text's first line is the caption, the further lines the items; `selected` is checked
    RadioButton,
    CheckBox,
    Bevel,     // a sunken line or box with no content
    ComboBox,  // items are text's lines; `selected` item current
    ListBox,   // items are text's lines
    PaintBox,  // a plain widget the screen paints itself
    ScrollBox, // a scroll area; children name it as parent and are placed in its content;
               // the control that takes the focus in it is scrolled into view
    Gauge,     // a progress bar as ControlSpec::gauge describes it
    Shape,     // a rectangle or ellipse as ControlSpec::shape describes it; takes no input
    HeaderBar, // captioned sections (ControlSpec::sections) over a list that is not its own
    RichEdit,  // a read-only view of coloured lines that the screen appends
};

struct GaugeLook {
    Gauge::Kind bar = Gauge::Kind::HorizontalBar;
    int maximum = 100; // the minimum is 0
    QColor fill = Qt::black;
    bool showText = true; // the percentage in the middle
};

struct ShapeLook {
    Shape::Kind form = Shape::Kind::Rectangle;
    QColor brush = Qt::white;
    QColor pen = Qt::black; // invalid: no outline
};

// A control's font: 0 height means the form's font; an invalid colour means
// black; Times picks "Times New Roman" instead of "MS Sans Serif".
struct FontSpec {
    int pixelHeight = 0;
    QColor color = {};
    bool bold = false;
    bool times = false;
};

// Settings of one control; combine with |.
enum ControlFlag : unsigned {
    NoFlags = 0,
    Default = 1u << 0, // Enter presses this button
    Cancel = 1u << 1,  // Esc presses this button
    Disabled = 1u << 2,
    Hidden = 1u << 3,
    Checked = 1u << 4,     // check box, radio button
    NoWordWrap = 1u << 5,  // label on one line
    Transparent = 1u << 6, // label or panel lets its parent show through
    AlignRight = 1u << 7,  // text alignment of labels and panels
    AlignCenter = 1u << 8,
    ReadOnly = 1u << 9,        // edit, memo
    NoFocus = 1u << 10,        // never takes the keyboard focus
    AutoSize = 1u << 11,       // label as wide as its text
    Lowered = 1u << 12,        // panel or bevel sunk in rather than raised
    VerticalScroll = 1u << 13, // memo or list box always shows its vertical bar
    Stretch = 1u << 14,        // image drawn over its whole place, each pixel a block
    SingleBorder = 1u << 15,   // panel framed by a sunken line around its own bevel
};

struct ControlSpec {
    ControlKind kind;
    const char* name;
    Place place;
    QString text = {};
    unsigned flags = NoFlags;
    FontSpec font = {};
    // The name of an earlier control of the same table (a group box, panel
    // or scroll box) that holds this one; null for the form's client area.
    const char* parent = nullptr;
    QPixmap (*picture)() = nullptr;
    int selected = -1;
    int itemHeight = 0; // of a combo box's list, in pixels; 0 for the font's
    // A button's: clicking it closes the form with this result, as the old
    // buttons' ModalResult did (the Enter and Esc keys click their buttons).
    int modalResult = mrNone;
    GaugeLook gauge = {};
    ShapeLook shape = {};
    std::vector<HeaderBar::Section> sections = {};
};

// A menu bar with one menu, over the client area: the table's controls lie
// below it. Each item's shortcut also works while the menu is closed, and is
// written after the item's text in the old order of the modifiers
// ("Shift+Ctrl+Alt+F1"). The screen connects the items, found by name.
struct MenuItemSpec {
    const char* name;
    QString text;
    QKeySequence shortcut = {};
    bool lineBefore = false; // a separator above the item
};

struct MenuSpec {
    const char* barName = nullptr; // null: the form has no menu bar
    const char* name = nullptr;
    QString caption = {};
    std::vector<MenuItemSpec> items = {};
};

enum class Position {
    ScreenCenter, // centred on the screen once, at creation
    TopLeft,      // at 0, 0 of the screen
    Manual,       // wherever the screen's code puts it
};

struct FormSpec {
    const char* name; // the objectName, e.g. "DetcForm"
    Frame frame;
    QString caption;
    int clientWidth;
    int clientHeight;
    std::vector<ControlSpec> controls; // in the order the focus visits them
    BorderIcons icons = BorderIcons::None;
    Position position = Position::ScreenCenter;
    bool keyPreview = false;
    FontSpec font = {.pixelHeight = 13};
    MenuSpec menu = {};
};

// Gives the form its name, frame, client size and font, creates every control
// of the table in its client area, sets the tab order, the default and cancel
// buttons, and places the form.
void BuildForm(Screen& form, const FormSpec& spec);

// The control of the given name and type: a missing one is a programming
// error, reported at once rather than crashing later.
template <typename Widget> Widget* Find(const QObject& form, const char* name)
{
    auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr)
        throw Error(QStringLiteral("no control %1 of that type on %2").arg(QLatin1String(name), form.objectName()));
    return widget;
}

} // namespace Platform
