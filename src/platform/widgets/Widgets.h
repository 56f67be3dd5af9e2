#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Platform {

// Where a control sits in its parent's client area, in pixels, as the
// screens' designs give it: left, top, width, height.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// Names a control (objectName) so that tests find it by the name the
// design gives it, and places it.
template <typename Control> Control* Placed(Control* control, const char* name, Place place)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place.left, place.top, place.width, place.height);
    return control;
}

// Every helper below names and places the control, and gives it its text.

QLabel* MakeLabel(QWidget* parent, const char* name, Place place, const QString& text, bool wordWrap = true);
QPushButton* MakeButton(QWidget* parent, const char* name, Place place, const QString& caption);
QLabel* MakeImage(QWidget* parent, const char* name, Place place, const QPixmap& picture);
// A picture stretched over its whole place, each pixel a block, as the old
// image control drew it with Stretch set.
QLabel* MakeStretchedImage(QWidget* parent, const char* name, Place place, const QPixmap& picture);
// An ordinary raised panel with its caption centred.
QLabel* MakePanel(QWidget* parent, const char* name, Place place, const QString& caption);
// The same panel inside the old single border: a sunken line around the
// panel's own bevel, which lies one pixel further in.
QLabel* MakeBorderedPanel(QWidget* parent, const char* name, Place place, const QString& caption);
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, Place place, const QString& caption = {});
QLineEdit* MakeEdit(QWidget* parent, const char* name, Place place, const QString& text = {});
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, Place place, const QStringList& lines);

// A captioned group of radio buttons, one per item, laid out top to bottom
// as the old radio group did; the returned button group numbers them from 0.
QButtonGroup* MakeRadioGroup(
    QWidget* parent, const char* name, Place place, const QString& caption, const QStringList& items, int selected);

} // namespace Platform
