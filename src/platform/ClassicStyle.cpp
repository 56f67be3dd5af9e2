/*
 * Restyles a whole Qt application through three global settings: its style, its palette and its
 * default font. The font functions only name a family and a height; Qt's substitution table
 * decides which installed font draws the text. ApplyClassicLook fills that table, so the
 * substitutes come into play only once it has run.
 */
#include "ClassicStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace Platform {
namespace {

QPalette ClassicPalette()
{
    const QColor face(192, 192, 192);
    QPalette palette;
    // Every group starts from the same colours, so an inactive window looks like an active one.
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
    // These have to follow the loop, which sets the same roles for the disabled group. A disabled
    // entry field thus loses its white ground as well as its black text.
    const QColor grey(128, 128, 128);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

const QString kSansFamily = QStringLiteral("MS Sans Serif");
const QString kSerifFamily = QStringLiteral("Times New Roman");

// Qt turns to a substitute only when the named family is not installed, and tries the list in
// order.
void SubstituteFreeFonts()
{
    // Liberation's fonts share the metrics of the Windows fonts; DejaVu is
    // the last resort, present on every Debian machine.
    QFont::insertSubstitutions(kSansFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(kSerifFamily, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont PixelFont(const QString& family, int pixelHeight)
{
    QFont font(family);
    // A size in pixels, unlike one in points, does not change with the screen's resolution
    // setting.
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

void ApplyClassicLook(QApplication& application)
{
    SubstituteFreeFonts();
    // The factory returns null for a style it does not have; the application then keeps its
    // current style but still gets the palette and font.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        application.setStyle(style);
    // Set after the style, because a change of style can reset the palette.
    application.setPalette(ClassicPalette());
    application.setFont(SansSerifFont(13));
}

QFont SansSerifFont(int pixelHeight) { return PixelFont(kSansFamily, pixelHeight); }

QFont TimesFont(int pixelHeight) { return PixelFont(kSerifFamily, pixelHeight); }

} // namespace Platform
