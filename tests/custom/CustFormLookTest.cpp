/*
 * Looks at the custom installation dialog as it is drawn. Texts are measured against the room
 * their controls give them, and pixels of grabbed pictures are compared for borders, alignment and
 * colours. The pixel tests run inside RunCustForm, while the dialog is up, and leave it with
 * CloseWithOk. One test also writes pictures into the current directory for people to look at;
 * whether the saving works is not checked.
 */
#include "CustomScreensFixture.h"

#include "platform/widgets/HeaderBar.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using CustFormLook = CustomScreensTest;

// Whether a label shows its whole text in its box, wrapped as it wraps.
bool LabelTextFits(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // With TextShowMnemonic the & of an access key is not counted as a drawn character, so the
    // measure agrees with what the label shows.
    const int flags = Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // The box has the label's width but a height of 10000, so wrapped text can grow downwards
    // freely and its real height comes back. Text that does not wrap may come back wider than the
    // box, which the width comparison catches.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), flags, label->text());
    return needed.width() <= label->contentsRect().width() && needed.height() <= label->contentsRect().height();
}

TEST_F(CustFormLook, EveryTextIsWhole)
{
    for (const QLabel* label : CustForm->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_TRUE(LabelTextFits(label)) << label->objectName().toStdString();
        }
    }
    for (const QAbstractButton* button : CustForm->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        }
    }
    const auto* header = Control<Platform::HeaderBar>("HeaderChooce");
    const QFontMetrics metrics(header->font());
    // The comparison is strict: a heading exactly as wide as its section fails, as it would leave
    // no room at all beside the text.
    for (int section = 0; section < header->SectionCount(); ++section)
        EXPECT_LT(metrics.horizontalAdvance(header->model()->headerData(section, Qt::Horizontal).toString()),
            header->SectionWidth(section));
}

// The countdown's panel lies in a single border: a sunken line around the
// panel's own raised bevel.
TEST_F(CustFormLook, TheCountdownPanelHasItsSingleBorderAroundItsBevel)
{
    RunCustForm([this] {
        const QImage client = CustForm->ClientArea()->grab().toImage();
        // Place and size are fixed in client coordinates. QRect counts its last pixel in, so
        // right() is 32 + 98 - 1 = 129 and bottom() is 200, both still on the border line.
        const QRect panel(32, 160, 98, 41);
        const QColor grey(128, 128, 128);
        const QColor white(255, 255, 255);
        const struct {
            const char* what;
            QRect ring;
            QColor topLeft;
            // The second ring lies one pixel further in, with the two colours swapped: light from
            // the top left makes grey over white look sunken and white over grey look raised.
            QColor bottomRight;
        } rings[] = {
            {"the border, sunken", panel, grey, white},
            {"the bevel, raised", panel.adjusted(1, 1, -1, -1), white, grey},
        };
        for (const auto& ring : rings) {
            SCOPED_TRACE(ring.what);
            const QRect r = ring.ring;
            // The points are taken at the middle of each side, away from the corners where the two
            // colours meet.
            for (const QPoint& point : {QPoint(r.left(), r.center().y()), QPoint(r.center().x(), r.top())})
                EXPECT_EQ(client.pixelColor(point), ring.topLeft) << point.x() << "," << point.y();
            for (const QPoint& point : {QPoint(r.right(), r.center().y()), QPoint(r.center().x(), r.bottom())})
                EXPECT_EQ(client.pixelColor(point), ring.bottomRight) << point.x() << "," << point.y();
        }
        CloseWithOk();
    });
}

// The darkest column of a figure's text, counted from the right edge of the
// header's second section.
int GapRightOfText(const QImage& form, const QRect& label, int sectionRight)
{
    // Columns are searched from the right, so the first one with a pixel darker than 96 is the end
    // of the text. Middle grey, 128, does not count. Without any dark pixel the result is -1.
    for (int x = label.right(); x >= label.left(); --x) {
        for (int y = label.top(); y <= label.bottom(); ++y) {
            if (qGray(form.pixel(x, y)) < 96)
                return sectionRight - x;
        }
    }
    return -1;
}

// Pictures of the dialog at the top and scrolled to the bottom, saved for
// people to look at, and the figures right-aligned under "Размер, байт".
TEST_F(CustFormLook, FiguresStandRightAlignedUnderTheSizeSection)
{
    RunCustForm([this] {
        // The countdown 10 ms after its start.
        bool done = true;
        // The first pass only fixes the start; after the 10 ms the second one draws 2:59:59.99, so
        // the pictures come out the same in each run.
        CustForm->UpdateCountdown(done);
        m_clock.Advance(10);
        CustForm->UpdateCountdown(done);
        auto* header = Control<Platform::HeaderBar>("HeaderChooce");
        // The section's edge is mapped into the client area, the coordinates of the picture and of
        // the label boxes. It is the column just past the section, so text that fills the last
        // column has a gap of 1.
        const int sectionRight
            = header->mapTo(CustForm->ClientArea(), QPoint(header->sectionPosition(1) + header->SectionWidth(1), 0))
                  .x();
        const QImage top = CustForm->ClientArea()->grab().toImage();
        top.save(QDir::current().filePath(QStringLiteral("custom-dialog-top.png")));
        for (int n = 1; n <= 2; ++n) {
            auto* label = Control<QLabel>(QStringLiteral("LabelCpn%1").arg(n).toLatin1().constData());
            const QRect box(label->mapTo(CustForm->ClientArea(), QPoint(0, 0)), label->size());
            const int gap = GapRightOfText(top, box, sectionRight);
            // A negative gap means either that no text was found or that it runs past the
            // section's edge.
            EXPECT_GE(gap, 0) << n;
            EXPECT_LE(gap, 12) << n;
        }
        // The countdown's red on the white of the ellipse.
        const QRect panel(Control<QWidget>("PanelTime")->mapTo(CustForm->ClientArea(), QPoint(0, 0)), QSize(98, 41));
        // Only pure red is counted; pixels blended at the edges of the digits are left out, which
        // is why the test asks for a minimum and not an exact number.
        int red = 0;
        for (int x = panel.left(); x <= panel.right(); ++x) {
            for (int y = panel.top(); y <= panel.bottom(); ++y)
                red += top.pixelColor(x, y) == QColor(255, 0, 0);
        }
        EXPECT_GT(red, 20);
        EXPECT_EQ(top.pixelColor(80, 40), QColor(255, 255, 255)) << "inside the ellipse, above the text";

        // Rows 7 and 9 with their long texts, and the very bottom.
        auto* scroll = Control<QScrollArea>("ScrollBoxCust");
        // The bottom position is read from the scroll bar while the dialog is up, as it depends on
        // the height of the viewport.
        const struct {
            int contentTop;
            const char* file;
        } views[] = {{284, "custom-dialog-row7.png"}, {474, "custom-dialog-row9.png"},
            {scroll->verticalScrollBar()->maximum(), "custom-dialog-bottom.png"}};
        for (const auto& view : views) {
            scroll->verticalScrollBar()->setValue(view.contentTop);
            CustForm->grab().toImage().save(QDir::current().filePath(QString::fromLatin1(view.file)));
        }
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 645 - scroll->viewport()->height());
        // This relies on the last view above having left the box scrolled to its very bottom.
        EXPECT_FALSE(Control<QWidget>("RadioButtonEnd1")->visibleRegion().isEmpty());
        CloseWithOk();
    });
}

} // namespace
