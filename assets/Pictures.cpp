/*
 * Decodes the pictures compiled in as XPM resources into images and pixmaps. The picture functions
 * all go through Load, which registers the resources on first use and reads one file by name.
 * Icons become pixmaps directly, while the wizard picture and the skull are rebuilt as indexed
 * images on the table from WizardPalette, so one index means one colour in both. Pictures are not
 * cached here: each call decodes again.
 */
#include "Pictures.h"

#include <QHash>
#include <QImageReader>

// Resources of a static library are registered by hand; this has to happen
// outside any namespace.
static void RegisterPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace Pictures {

namespace {

QImage Load(const QString& name)
{
    // A function-local static runs its initializer once, before the first reader opens a resource
    // path.
    static const bool registered = [] {
        RegisterPictureResources();
        return true;
    }();
    Q_UNUSED(registered);
    // Qt would otherwise load every image format plugin (and the JPEG
    // library with one of them) to ask each whether it reads the file better.
    QImageReader reader(QStringLiteral(":/pictures/%1.xpm").arg(name), "XPM");
    reader.setAutoDetectImageFormat(false);
    // A failed read gives a null image, which has no pixels, so OnWizardPalette has nothing to
    // loop over.
    return reader.read();
}

// Squared RGB distance, at most 3 * 255 * 255 = 195075, so an int holds it. The strict comparison
// keeps the lowest index on a tie.
int NearestIndex(const QList<QRgb>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        int dr = qRed(palette[i]) - qRed(colour);
        int dg = qGreen(palette[i]) - qGreen(colour);
        int db = qBlue(palette[i]) - qBlue(colour);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Qt gives an XPM only the colours it lists, in its own order; both wizard
// pictures must index the one shared table instead.
QImage OnWizardPalette(const QImage& source)
{
    const QList<QRgb> palette = WizardPalette();
    QHash<QRgb, int> indexOf;
    // Runs backwards so that the first index of a repeated colour is stored last and stays: white
    // is entered as 231, then overwritten with 15.
    for (int i = palette.size() - 1; i >= 0; --i)
        indexOf[palette[i]] = i;
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // The table's entries are opaque, so a pixel with another alpha would miss the hash
            // without this.
            const QRgb colour = source.pixel(x, y) | 0xFF000000u;
            const int index = indexOf.value(colour, -1);
            result.setPixel(x, y, index >= 0 ? index : NearestIndex(palette, colour));
        }
    }
    return result;
}

QPixmap LoadPixmap(const QString& name) { return QPixmap::fromImage(Load(name)); }

} // namespace

QList<QRgb> WizardPalette()
{
    static const QList<QRgb> palette = [] {
        QList<QRgb> colours
            = {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 128),
                qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
                qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
        // Blue varies fastest: levels 1, 2, 3 land at 16 + 36 + 12 + 3 = 67, which is (51, 102,
        // 153).
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.append(qRgb(51 * r, 51 * g, 51 * b));
        // Gives 24 greys, and 16 + 216 + 24 = 256 fills an 8-bit index exactly.
        for (int grey = 8; grey <= 238; grey += 10)
            colours.append(qRgb(grey, grey, grey));
        return colours;
    }();
    return palette;
}

QImage WizardPicture() { return OnWizardPalette(Load(QStringLiteral("wizard"))); }

QImage SkullPicture() { return OnWizardPalette(Load(QStringLiteral("skull"))); }

QPixmap ProgramIcon() { return LoadPixmap(QStringLiteral("program")); }
QPixmap SearchIcon() { return LoadPixmap(QStringLiteral("search")); }
QPixmap TypicalIcon() { return LoadPixmap(QStringLiteral("typical")); }
QPixmap PortableIcon() { return LoadPixmap(QStringLiteral("portable")); }
QPixmap CompactIcon() { return LoadPixmap(QStringLiteral("compact")); }
QPixmap CustomIcon() { return LoadPixmap(QStringLiteral("custom")); }
QPixmap ErrorIcon() { return LoadPixmap(QStringLiteral("error")); }
QPixmap QuestionIcon() { return LoadPixmap(QStringLiteral("question")); }
QPixmap Disk3ErrorIcon() { return LoadPixmap(QStringLiteral("disk3-error")); }
QPixmap NoSpacePicture() { return LoadPixmap(QStringLiteral("no-space")); }

} // namespace Pictures
