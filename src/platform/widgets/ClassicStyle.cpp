#include "ClassicStyle.h"

#include "PixelOutlineFont.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace Platform {
namespace {

// The old system's widget style. Every menu bar asks its style for the
// arrow of an overflowing bar, which Qt keeps as PNG files: reading them
// loads every image format plugin, the JPEG library with one, while the
// first screens are made. Our menus never overflow, so the arrow is left out.
class ClassicProxyStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    // Qt's Windows style keeps a one-pixel ring free around every button that
    // may become the default one, for the black frame the default button
    // wears. The old system drew every push button over its whole rectangle
    // and only the default button's bevel inside that frame, so only the
    // default button gives up the ring.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ButtonDefaultIndicator && !IsDefaultButton(option))
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // Qt draws the default button's frame and bevel a pixel short of its
    // right and bottom edges; the old system's frame lay on the button's
    // outermost pixels all round, with the bevel of any button inside it.
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element != CE_PushButtonBevel || !IsDefaultButton(option)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        qDrawPlainRect(painter, option->rect, option->palette.color(QPalette::Shadow), 1);
        QStyleOptionButton inner = *qstyleoption_cast<const QStyleOptionButton*>(option);
        inner.rect = option->rect.adjusted(1, 1, -1, -1);
        proxy()->drawPrimitive(PE_PanelButtonCommand, &inner, painter, widget);
    }

private:
    static bool IsDefaultButton(const QStyleOption* option)
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        return button != nullptr && (button->features & QStyleOptionButton::DefaultButton);
    }
};

QPalette ClassicPalette()
{
    const QColor face(192, 192, 192);
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, face);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Light, Qt::white);
        palette.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
        palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        palette.setColor(group, QPalette::Dark, QColor(128, 128, 128));
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    const QColor grey(128, 128, 128);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

const QString kSansFamily = QStringLiteral("MS Sans Serif");
const QString kSmallFamily = QStringLiteral("Small Fonts");
const QString kSerifFamily = QStringLiteral("Times New Roman");
const QStringList kSansStandIns = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};

// Wine's free bitmap fonts (Debian's fonts-wine) are the fonts the screens
// were laid out for, Cyrillic included; fontconfig does not know their
// folder. Setting KOX_NO_WINE_FONT=1 leaves them out, to see the screens
// with the outline stand-ins that are used without them.
const QString kWineFonts = QStringLiteral("/usr/share/wine/fonts/");

// The only character height Qt offers of each bitmap font: every other
// height would come out at this one, so other heights take a stand-in.
constexpr int kSansBitmapHeight = 13;
constexpr int kSmallBitmapHeight = 11;

struct WineFonts {
    bool sansSerif = false;
    bool small = false;
    bool outlined = false; // as pixel outlines, for scaled screens
};

WineFonts& Loaded()
{
    static WineFonts loaded;
    return loaded;
}

// A screen at 125 %, 200 % or 300 % takes every font at that multiple of its
// height, which a bitmap font cannot follow: its glyphs would keep their
// own size on the wider spacing. There the bitmap font is replaced by its
// pixels as outlines, which scale as the screen does and keep the look.
bool SomeScreenScaled()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [](const QScreen* screen) { return !qFuzzyCompare(screen->devicePixelRatio(), 1.0); });
}

bool LoadWineFont(const QString& file, const QString& family, int pixelHeight)
{
    QFile font(kWineFonts + file);
    if (!font.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = font.readAll();
    if (SomeScreenScaled()) {
        QByteArray outlined = PixelOutlineFont(data, pixelHeight, family);
        Loaded().outlined = !outlined.isEmpty();
        if (Loaded().outlined)
            data = std::move(outlined);
    }
    const int id = QFontDatabase::addApplicationFontFromData(data);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
}

void LoadWineFonts()
{
    if (Loaded().sansSerif || qEnvironmentVariableIntValue("KOX_NO_WINE_FONT") != 0
        || !QFile::exists(kWineFonts + QStringLiteral("ms_sans_serif.ttf")))
        return;
    Loaded().sansSerif = LoadWineFont(QStringLiteral("ms_sans_serif.ttf"), kSansFamily, kSansBitmapHeight);
    Loaded().small
        = Loaded().sansSerif && LoadWineFont(QStringLiteral("small_fonts.ttf"), kSmallFamily, kSmallBitmapHeight);
}

void SubstituteFreeFonts()
{
    // Liberation's fonts share the metrics of the Windows fonts; DejaVu is
    // the last resort, present on every Debian machine.
    QFont::insertSubstitutions(kSansFamily, kSansStandIns);
    QFont::insertSubstitutions(kSerifFamily, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

// Every text is drawn letter by letter, as the old system's text output drew
// it: no ligatures ("TM" would turn into one trademark sign and "..." into an
// ellipsis, in file names too), no other substitution, no kerning. Qt shapes
// text with the font's own rules unless told not to, and Wine's "MS Sans
// Serif" and the stand-ins all carry such rules; scripts that cannot be
// written without shaping are still shaped.
QFont Unshaped(QFont font, QFont::StyleStrategy smoothing)
{
    font.setStyleStrategy(QFont::StyleStrategy(smoothing | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
}

// A bitmap font is drawn as its pixels are, with no grey edges.
QFont BitmapFont(const QString& family, int pixelHeight)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    // Outlines that lie on the pixel grid need no hinting; hinting would
    // move their edges off it at 125 %.
    if (Loaded().outlined)
        font.setHintingPreference(QFont::PreferNoHinting);
    return Unshaped(font, QFont::NoAntialias);
}

QFont OutlineFont(const QStringList& families, int pixelHeight)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    return Unshaped(font, QFont::PreferAntialias);
}

} // namespace

void ApplyClassicLook(QApplication& application)
{
    LoadWineFonts();
    SubstituteFreeFonts();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        application.setStyle(new ClassicProxyStyle(style));
    application.setPalette(ClassicPalette());
    application.setFont(SansSerifFont(13));
}

QFont SansSerifFont(int pixelHeight)
{
    if (Loaded().sansSerif && pixelHeight == kSansBitmapHeight)
        return BitmapFont(kSansFamily, pixelHeight);
    // Without the bitmap font its name leads to the stand-ins.
    return OutlineFont(Loaded().sansSerif ? kSansStandIns : QStringList {kSansFamily}, pixelHeight);
}

QFont TimesFont(int pixelHeight) { return OutlineFont({kSerifFamily}, pixelHeight); }

CaptionFace CaptionFont(bool small)
{
    // The bitmap fonts have no bold cut: the old system drew them bold by
    // striking every glyph twice, one pixel apart.
    if (small && Loaded().small)
        return {BitmapFont(kSmallFamily, kSmallBitmapHeight), true};
    if (!small && Loaded().sansSerif)
        return {BitmapFont(kSansFamily, kSansBitmapHeight), true};
    QFont font = OutlineFont(kSansStandIns, small ? kSmallBitmapHeight : kSansBitmapHeight);
    font.setBold(true);
    return {font, false};
}

} // namespace Platform
