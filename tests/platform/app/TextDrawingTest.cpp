// Every text is drawn letter by letter, as the old system drew it: a text
// with "TM" and "..." in it (a file name such as C:\TMP\WAIT...NOW.EXE) is
// exactly as wide on the screen as its letters drawn one at a time, in every
// kind of control that shows text. A ligature would draw "TM" as one
// trademark sign and "..." as one ellipsis, and the text would be narrower.
#include "platform/app/FormBuilder.h"
#include "platform/app/MessageBox.h"
#include "platform/app/Screen.h"
#include "platform/app/WindowFrame.h"
#include "platform/widgets/ClassicStyle.h"
#include "platform/widgets/RichEditView.h"
#include "platform/widgets/Widgets.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSample = QStringLiteral("C:\\TMP\\WAIT...NOW.EXE TM...");

// The first and last column of an area that holds a pixel of the ink.
struct InkSpan {
    int left = -1;
    int right = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
};

using IsInk = std::function<bool(QColor)>;

bool Dark(QColor colour) { return qGray(colour.rgb()) < 96; }
bool Bright(QColor colour) { return qGray(colour.rgb()) > 160; }

InkSpan SpanOf(const QImage& image, const QRect& area, const IsInk& isInk)
{
    InkSpan span;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (isInk(image.pixelColor(x, y))) {
                if (span.left < 0)
                    span.left = x;
                span.right = x;
                break;
            }
        }
    }
    return span;
}

// The text drawn one letter at a time, each at the advance of the letters
// before it, black on white.
int WidthLetterByLetter(const QString& text, const QFont& font, int strikes = 1)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) * 2 + 40, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int strike = 0; strike < strikes; ++strike) {
        int x = 10 + strike;
        for (const QChar letter : text) {
            painter.drawText(x, 5 + metrics.ascent(), QString(letter));
            x += metrics.horizontalAdvance(QString(letter));
        }
    }
    painter.end();
    return SpanOf(image, image.rect(), Dark).Width();
}

struct Drawn {
    QImage image;
    QRect area; // where the text stands, without the control's frame
    IsInk isInk;
    QFont font;
    int strikes = 1;
};

// Shows a control holding the sample and takes its picture.
Drawn DrawnControl(QWidget* control, QWidget* painted, int frame)
{
    control->setFocusPolicy(Qt::NoFocus); // no dotted focus line beside the text
    control->show();
    QApplication::processEvents();
    const QImage image = painted->grab().toImage();
    return {image, image.rect().adjusted(frame, frame, -frame, -frame), Dark, control->font()};
}

struct ControlCase {
    const char* what;
    std::function<Drawn(QWidget& window)> draw;
};

const ControlCase kControls[] = {
    {"label",
        [](QWidget& window) {
            QLabel* label = Platform::MakeLabel(&window, "Label", {0, 0, 400, 20}, kSample, false);
            return DrawnControl(label, label, 0);
        }},
    {"edit",
        [](QWidget& window) {
            QLineEdit* edit = Platform::MakeEdit(&window, "Edit", {0, 0, 400, 24}, kSample);
            edit->setCursorPosition(0);
            return DrawnControl(edit, edit, 3);
        }},
    {"list box",
        [](QWidget& window) {
            auto* list = new QListWidget(&window);
            list->setGeometry(0, 0, 400, 60);
            list->addItem(kSample);
            return DrawnControl(list, list->viewport(), 0);
        }},
    {"rich edit",
        [](QWidget& window) {
            auto* view = new Platform::RichEditView(&window);
            view->setGeometry(0, 0, 400, 80);
            view->ReplaceLastLines(0, {kSample});
            return DrawnControl(view, view->viewport(), 0);
        }},
    {"push button",
        [](QWidget& window) {
            QPushButton* button = Platform::MakeButton(&window, "Button", {0, 0, 400, 26}, kSample);
            return DrawnControl(button, button, 4);
        }},
    {"check box",
        [](QWidget& window) {
            auto* box = new QCheckBox(kSample, &window);
            box->setGeometry(0, 0, 400, 17);
            Drawn drawn = DrawnControl(box, box, 0);
            drawn.area.setLeft(20); // right of the box itself
            return drawn;
        }},
    {"text of 17 pixels",
        [](QWidget& window) {
            QLabel* label = Platform::MakeLabel(&window, "Label", {0, 0, 500, 24}, kSample, false);
            label->setFont(Platform::SansSerifFont(17));
            return DrawnControl(label, label, 0);
        }},
};

class TextDrawing : public TestSupport::WidgetTest { };

TEST_F(TextDrawing, EveryControlDrawsItsTextLetterByLetter)
{
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(520, 100);
        window.show();
        const Drawn drawn = c.draw(window);
        const int expected = WidthLetterByLetter(kSample, drawn.font, drawn.strikes);
        EXPECT_GT(expected, 100);
        EXPECT_NEAR(SpanOf(drawn.image, drawn.area, drawn.isInk).Width(), expected, 1);
        window.hide();
    }
}

TEST_F(TextDrawing, MessageBoxesAndCaptionsDrawTheirTextLetterByLetter)
{
    InkSpan text;
    QFont font;
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("MessageText"));
        ASSERT_NE(label, nullptr);
        font = label->font();
        const QImage image = label->grab().toImage();
        text = SpanOf(image, image.rect(), Dark);
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    Platform::ShowMessageBox(QStringLiteral("Caption"), kSample, Platform::MessageIcon::Error);
    EXPECT_EQ(text.Width(), WidthLetterByLetter(kSample, font));

    // The caption bar draws its title bold by striking it twice.
    Platform::Screen screen;
    screen.SetFrame(Platform::Frame::Dialog, kSample, Platform::BorderIcons::Close);
    screen.SetClientSize(500, 50);
    screen.show();
    QApplication::processEvents();
    const QImage image = screen.grab().toImage();
    const Platform::FrameLayout layout = screen.findChild<Platform::WindowFrame*>()->Layout();
    const QRect title(layout.caption.left(), layout.caption.top(), layout.closeBox.left() - layout.caption.left(),
        layout.caption.height());
    const Platform::CaptionFace face = Platform::CaptionFont(false);
    EXPECT_EQ(SpanOf(image, title, Bright).Width(), WidthLetterByLetter(kSample, face.font, face.overstrike ? 2 : 1));
    screen.hide();
}

} // namespace
