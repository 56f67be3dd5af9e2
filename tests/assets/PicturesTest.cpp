// The program's pictures: their sizes and colours, the wizard pair on one
// palette, and the skull lying exactly over the wizard's computer.
#include "assets/Pictures.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

namespace {

const QPoint kSkullOffset(42, 20);

const QList<QRgb> kVga = {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
    qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
    qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// The plain background of both wizard pictures: VGA teal.
const QRgb kWizardBackground = qRgb(0, 128, 128);

bool IsBackground(const QImage& image, int x, int y) { return image.pixel(x, y) == kWizardBackground; }

// Visits the pixels of the skull's frame within the wizard picture.
void ForEachFramePixel(const std::function<void(int x, int y)>& visit)
{
    for (int y = 0; y < 91; ++y)
        for (int x = 0; x < 77; ++x)
            visit(x, y);
}

TEST(WizardPalette, HoldsVgaThenCubeThenGreys)
{
    const QList<QRgb> palette = Pictures::WizardPalette();
    ASSERT_EQ(palette.size(), 256);
    EXPECT_EQ(palette.mid(0, 16), kVga);
    EXPECT_EQ(palette[16], qRgb(0, 0, 0));
    EXPECT_EQ(palette[16 + 36 * 5 + 6 * 3 + 1], qRgb(255, 153, 51));
    EXPECT_EQ(palette[231], qRgb(255, 255, 255));
    EXPECT_EQ(palette[232], qRgb(8, 8, 8));
    EXPECT_EQ(palette[255], qRgb(238, 238, 238));
    EXPECT_TRUE(palette.contains(kWizardBackground));
}

TEST(WizardPictures, ShareThePaletteAtTheirSizes)
{
    const QImage wizard = Pictures::WizardPicture();
    const QImage skull = Pictures::SkullPicture();
    EXPECT_EQ(wizard.size(), QSize(140, 260));
    EXPECT_EQ(skull.size(), QSize(77, 91));
    EXPECT_EQ(wizard.format(), QImage::Format_Indexed8);
    EXPECT_EQ(skull.format(), QImage::Format_Indexed8);
    EXPECT_EQ(wizard.colorTable(), Pictures::WizardPalette());
    EXPECT_EQ(skull.colorTable(), Pictures::WizardPalette());
}

// Nothing may shift colour on the way from the XPM source to the palette.
TEST(WizardPictures, KeepEveryColourOfTheirSource)
{
    for (const auto& [name, picture] :
        {std::pair {"wizard", Pictures::WizardPicture()}, {"skull", Pictures::SkullPicture()}}) {
        const QImage source(QStringLiteral(":/pictures/%1.xpm").arg(name));
        ASSERT_EQ(source.size(), picture.size()) << name;
        int changed = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                changed += (source.pixel(x, y) | 0xFF000000u) != picture.pixel(x, y);
        EXPECT_EQ(changed, 0) << name;
    }
}

TEST(WizardPictures, StandOnThePlainBackground)
{
    const QImage wizard = Pictures::WizardPicture();
    const QImage skull = Pictures::SkullPicture();
    for (const QImage& image : {wizard, skull}) {
        for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                 QPoint(image.width() - 1, image.height() - 1)})
            EXPECT_TRUE(IsBackground(image, corner.x(), corner.y()));
    }
    // the skull's whole border, so that the fade shows no edge around it
    for (int x = 0; x < skull.width(); ++x) {
        EXPECT_TRUE(IsBackground(skull, x, 0)) << x;
        EXPECT_TRUE(IsBackground(skull, x, skull.height() - 1)) << x;
    }
    for (int y = 0; y < skull.height(); ++y) {
        EXPECT_TRUE(IsBackground(skull, 0, y)) << y;
        EXPECT_TRUE(IsBackground(skull, skull.width() - 1, y)) << y;
    }
}

TEST(WizardPictures, SkullLiesOnTheComputer)
{
    const QImage wizard = Pictures::WizardPicture();
    const QImage skull = Pictures::SkullPicture();
    int skullPixels = 0;
    int computerPixels = 0;
    int offTheComputer = 0;
    ForEachFramePixel([&](int x, int y) {
        const bool onComputer = !IsBackground(wizard, x + kSkullOffset.x(), y + kSkullOffset.y());
        const bool onSkull = !IsBackground(skull, x, y);
        computerPixels += onComputer;
        skullPixels += onSkull;
        offTheComputer += onSkull && !onComputer;
    });
    EXPECT_EQ(offTheComputer, 0);
    // both really fill the frame rather than a corner of it
    EXPECT_GT(computerPixels, 77 * 91 / 2);
    EXPECT_GT(skullPixels, 77 * 91 / 4);
}

// The frame's edge crosses only background, so the fade cuts nothing else of
// the picture (the box below, the computer's own outline).
TEST(WizardPictures, ComputerLiesWhollyInsideTheSkullFrame)
{
    const QImage wizard = Pictures::WizardPicture();
    ForEachFramePixel([&](int x, int y) {
        const bool edge = x == 0 || y == 0 || x == 76 || y == 90;
        if (edge) {
            EXPECT_TRUE(IsBackground(wizard, x + kSkullOffset.x(), y + kSkullOffset.y())) << x << "," << y;
        }
    });
}

TEST(WizardPictures, SkullIsRed)
{
    const QImage skull = Pictures::SkullPicture();
    int coloured = 0;
    int red = 0;
    ForEachFramePixel([&](int x, int y) {
        const QRgb colour = skull.pixel(x, y);
        if (IsBackground(skull, x, y) || colour == qRgb(0, 0, 0))
            return;
        ++coloured;
        red += qRed(colour) >= 153 && qGreen(colour) <= 102 && qBlue(colour) <= 102;
    });
    EXPECT_GT(red, coloured * 7 / 10) << red << " of " << coloured;
}

struct IconCase {
    const char* name;
    QPixmap (*picture)();
    int size;
    bool transparentAround;
};

void PrintTo(const IconCase& icon, std::ostream* out) { *out << icon.name; }

const IconCase kIcons[] = {
    {"ProgramIcon", Pictures::ProgramIcon, 16, true},
    {"SearchIcon", Pictures::SearchIcon, 32, true},
    {"TypicalIcon", Pictures::TypicalIcon, 32, true},
    {"PortableIcon", Pictures::PortableIcon, 32, true},
    {"CompactIcon", Pictures::CompactIcon, 32, true},
    {"CustomIcon", Pictures::CustomIcon, 32, true},
    {"ErrorIcon", Pictures::ErrorIcon, 32, true},
    {"QuestionIcon", Pictures::QuestionIcon, 32, true},
    {"Disk3ErrorIcon", Pictures::Disk3ErrorIcon, 32, true},
    {"NoSpacePicture", Pictures::NoSpacePicture, 32, false},
};

class Icon : public ::testing::TestWithParam<IconCase> {
protected:
    QImage Load() const { return GetParam().picture().toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST_P(Icon, HasItsSizeAndOnlyVgaColours)
{
    const QImage image = Load();
    ASSERT_EQ(image.size(), QSize(GetParam().size, GetParam().size));
    QSet<QRgb> foreign;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (qAlpha(colour) == 0)
                ++transparent;
            else if (qAlpha(colour) != 255 || !kVga.contains(colour))
                foreign.insert(colour);
        }
    }
    EXPECT_TRUE(foreign.isEmpty()) << foreign.size() << " colours outside the VGA palette";
    if (GetParam().transparentAround) {
        const int last = image.width() - 1;
        const int clearCorners = (qAlpha(image.pixel(0, 0)) == 0) + (qAlpha(image.pixel(last, 0)) == 0)
            + (qAlpha(image.pixel(0, last)) == 0) + (qAlpha(image.pixel(last, last)) == 0);
        EXPECT_GT(clearCorners, 0);
    } else {
        EXPECT_EQ(transparent, 0);
        EXPECT_EQ(image.pixel(0, 0), qRgb(192, 192, 192)); // the dialog grey
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Icon, ::testing::ValuesIn(kIcons), [](const auto& info) { return std::string(info.param.name); });

// The exit dialog's question: a blue mark inside a white balloon drawn in
// black, not the desktop theme's icon.
TEST(QuestionSign, ShowsABlueMarkInAWhiteBalloon)
{
    const QImage image = Pictures::QuestionIcon().toImage().convertToFormat(QImage::Format_ARGB32);
    int white = 0, blue = 0, black = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            white += image.pixel(x, y) == qRgb(255, 255, 255);
            blue += image.pixel(x, y) == qRgb(0, 0, 255);
            black += image.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(blue, 40);
    EXPECT_GT(black, 50) << "the balloon's outline";
    EXPECT_EQ(image.pixel(12, 8), qRgb(0, 0, 255)) << "the mark's hook sits in the balloon's upper half";
    EXPECT_EQ(image.pixel(5, 12), qRgb(255, 255, 255));
}

// The error signs: a white cross in the middle of a red disc, and only the
// disk-3 one with a grey shadow.
TEST(ErrorSigns, ShowAWhiteCrossOnARedDisc)
{
    struct Sign {
        QPixmap picture;
        bool shadow;
    };
    for (const Sign& sign : {Sign {Pictures::ErrorIcon(), false}, Sign {Pictures::NoSpacePicture(), false},
             Sign {Pictures::Disk3ErrorIcon(), true}}) {
        const QImage image = sign.picture.toImage().convertToFormat(QImage::Format_ARGB32);
        int white = 0, red = 0, grey = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                white += image.pixel(x, y) == qRgb(255, 255, 255);
                red += image.pixel(x, y) == qRgb(255, 0, 0);
                grey += image.pixel(x, y) == qRgb(128, 128, 128);
            }
        }
        EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
        EXPECT_GT(white, 40);
        EXPECT_GT(red, 300);
        EXPECT_EQ(grey > 20, sign.shadow);
    }
}

} // namespace
