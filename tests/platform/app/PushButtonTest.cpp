// Push buttons cover their whole rectangles, as on the old system: the white
// and black lines of a button's bevel are its outermost pixels; the default
// button wears a black frame there instead, with its bevel inside it.
#include "platform/app/FormBuilder.h"
#include "platform/app/Screen.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Platform::ControlKind;

const QColor kFace(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

struct ButtonCase {
    const char* name;
    Platform::Place place;
    unsigned flags;
    QColor topLeft;     // the outermost ring's top and left lines
    QColor bottomRight; // its bottom and right lines
};

// The wizard's buttons, in their sizes, a little apart so that the pixels
// around each are the form's.
const ButtonCase kButtons[] = {
    {"ButtonBack", {208, 352, 120, 26}, Platform::Disabled, kWhite, kBlack},
    {"ButtonNext", {336, 352, 123, 26}, Platform::Default, kBlack, kBlack},
    {"ButtonCancel", {478, 352, 99, 26}, Platform::Cancel, kWhite, kBlack},
    {"ButtonOk", {16, 16, 90, 30}, Platform::NoFlags, kWhite, kBlack},
};

class PushButtons : public TestSupport::WidgetTest { };

TEST_F(PushButtons, CoverTheirWholeRectangles)
{
    Platform::FormSpec spec {"ButtonForm", Platform::Frame::Dialog, QStringLiteral("Кнопки"), 593, 391, {}};
    for (const ButtonCase& c : kButtons)
        spec.controls.push_back({ControlKind::Button, c.name, c.place, QStringLiteral("&Кнопка"), c.flags});
    Platform::Screen form;
    Platform::BuildForm(form, spec);
    form.show();
    QApplication::processEvents();
    const QImage client = form.ClientArea()->grab().toImage();
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.name);
        const QRect rect(c.place.left, c.place.top, c.place.width, c.place.height);
        for (int x = rect.left(); x < rect.right(); ++x) {
            ASSERT_EQ(client.pixelColor(x, rect.top()), c.topLeft) << x;
            ASSERT_EQ(client.pixelColor(x, rect.top() - 1), kFace) << x;
            ASSERT_EQ(client.pixelColor(x + 1, rect.bottom()), c.bottomRight) << x;
            ASSERT_EQ(client.pixelColor(x + 1, rect.bottom() + 1), kFace) << x;
        }
        for (int y = rect.top(); y < rect.bottom(); ++y) {
            ASSERT_EQ(client.pixelColor(rect.left(), y), c.topLeft) << y;
            ASSERT_EQ(client.pixelColor(rect.left() - 1, y), kFace) << y;
            ASSERT_EQ(client.pixelColor(rect.right(), y + 1), c.bottomRight) << y;
            ASSERT_EQ(client.pixelColor(rect.right() + 1, y + 1), kFace) << y;
        }
        // Inside the default button's frame, its bevel.
        if (c.flags & Platform::Default) {
            EXPECT_EQ(client.pixelColor(rect.left() + 1, rect.top() + 1), kWhite);
        }
    }
    form.hide();
}

} // namespace
