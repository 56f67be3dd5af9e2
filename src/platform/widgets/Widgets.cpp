/*
 * Builds the plain controls of a form. Each Make function creates a child of the given parent,
 * passes it through Placed with its name and place, and sets what that kind of control needs; the
 * parent owns the result, as usual in Qt. Three private QLabel subclasses change only the
 * painting, so callers handle them as ordinary labels. MakeRadioGroup is the odd one out: it
 * returns the button group, not the box that is seen.
 */
#include "Widgets.h"

#include "ClassicStyle.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <qdrawutil.h>

namespace Platform {
namespace {

// Stretched at each paint rather than kept stretched: a small sign over a
// dialog would otherwise hold a hundred times its own memory.
class StretchedImage final : public QLabel {
public:
    StretchedImage(const QPixmap& picture, QWidget* parent)
        : QLabel(parent)
        , m_picture(picture)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Fills the widget whatever the picture's proportions. The picture is not the label's own
        // pixmap, so a later setPixmap on the returned label would not change what is drawn here.
        painter.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

// A picture at its own size. On a screen at 200 % each of its pixels is a
// 2 x 2 block, as the old pictures must look; a plain label smooths them.
class SharpImage final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap picture = pixmap();
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Placing goes by the size in logical pixels: a 64 x 32 picture with device pixel ratio 2
        // takes up 32 x 16.
        const QRect place = QStyle::alignedRect(
            layoutDirection(), alignment(), picture.deviceIndependentSize().toSize(), contentsRect());
        painter.drawPixmap(place.topLeft(), picture);
    }
};

// A panel whose bevel lies a pixel inside a sunken line, drawn as the
// program's other single-bordered panels draw theirs.
class BorderedPanel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The label draws its text and raised bevel first; the sunken line then goes round the
        // widget's outer edge.
        QLabel::paintEvent(event);
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
    }
};

void ShapeAsPanel(QLabel* panel)
{
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
}

} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, Place place, const QString& text, bool wordWrap)
{
    auto* label = Placed(new QLabel(text, parent), name, place);
    // Left to itself, QLabel would render text that looks like HTML as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, Place place, const QString& caption)
{
    auto* button = Placed(new QPushButton(caption, parent), name, place);
    // Qt sets this by default just for buttons whose parent is a QDialog; here it also holds for
    // buttons standing on a panel.
    button->setAutoDefault(true);
    return button;
}

QLabel* MakeImage(QWidget* parent, const char* name, Place place, const QPixmap& picture)
{
    auto* image = Placed(new SharpImage(parent), name, place);
    image->setPixmap(picture);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

QLabel* MakeStretchedImage(QWidget* parent, const char* name, Place place, const QPixmap& picture)
{
    return Placed(new StretchedImage(picture, parent), name, place);
}

QLabel* MakePanel(QWidget* parent, const char* name, Place place, const QString& caption)
{
    auto* panel = Placed(new QLabel(caption, parent), name, place);
    // Shared with MakeBorderedPanel, so that both kinds get the same bevel and centred caption.
    ShapeAsPanel(panel);
    return panel;
}

QLabel* MakeBorderedPanel(QWidget* parent, const char* name, Place place, const QString& caption)
{
    auto* panel = Placed(new BorderedPanel(caption, parent), name, place);
    ShapeAsPanel(panel);
    // Moves the bevel in by one pixel to leave the edge free for the line BorderedPanel paints. It
    // is worked out from the panel's current size, so it has to follow Placed.
    panel->setFrameRect(panel->rect().adjusted(1, 1, -1, -1));
    return panel;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, Place place, const QString& caption)
{
    return Placed(new QGroupBox(caption, parent), name, place);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, Place place, const QString& text)
{
    return Placed(new QLineEdit(text, parent), name, place);
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, Place place, const QStringList& lines)
{
    auto* memo = Placed(new QPlainTextEdit(parent), name, place);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long lines stay whole and are reached by scrolling sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

QButtonGroup* MakeRadioGroup(
    QWidget* parent, const char* name, Place place, const QString& caption, const QStringList& items, int selected)
{
    auto* box = MakeGroupBox(parent, name, place, caption);
    // As a child of the box, the group is deleted along with it.
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name) + QStringLiteral("Buttons"));
    // The old radio group spreads its items evenly over the height below
    // its caption.
    const int top = 16;
    // With height 100 and four items this is (100 - 16 - 4) / 4 = 20, so the rows start at 16, 36,
    // 56 and 76. The check for an empty list avoids dividing by zero.
    const int rowHeight = items.isEmpty() ? 0 : (place.height - top - 4) / static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        radio->setObjectName(QString::fromLatin1(name) + QString::number(i));
        radio->setGeometry(8, top + i * rowHeight, place.width - 16, std::max(rowHeight, 17));
        // The id equals the item's index, so the group's checkedId() gives the chosen item
        // directly.
        group->addButton(radio, i);
        // A selected value outside the list, such as -1, leaves every button unchecked.
        radio->setChecked(i == selected);
    }
    return group;
}

} // namespace Platform
