// kox-picture-sheet OUTPUT.png: lays every picture of the program out on one
// sheet, at 1:1 and enlarged four times, with the wizard's computer fading
// into the skull in six steps, so that a person can look them over at once.
#include "assets/Pictures.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kMargin = 16;
constexpr int kZoom = 4;
const QPoint kSkullOffset(42, 20);

struct Entry {
    const char* name;
    std::function<QImage()> picture;
};

std::vector<Entry> Icons()
{
    auto image = [](QPixmap (*icon)()) { return [icon] { return icon().toImage(); }; };
    return {{"ProgramIcon", image(Pictures::ProgramIcon)}, {"SearchIcon", image(Pictures::SearchIcon)},
        {"TypicalIcon", image(Pictures::TypicalIcon)}, {"PortableIcon", image(Pictures::PortableIcon)},
        {"CompactIcon", image(Pictures::CompactIcon)}, {"CustomIcon", image(Pictures::CustomIcon)},
        {"ErrorIcon", image(Pictures::ErrorIcon)}, {"Disk3ErrorIcon", image(Pictures::Disk3ErrorIcon)},
        {"NoSpacePicture", image(Pictures::NoSpacePicture)}};
}

int NearestIndex(const QList<QRgb>& palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        if (dr * dr + dg * dg + db * db < bestDistance) {
            bestDistance = dr * dr + dg * dg + db * db;
            best = i;
        }
    }
    return best;
}

// The wizard's fade at one factor (0 skull, 50 computer), blended per channel
// and put back on the shared palette, as the wizard screen does it.
QImage Faded(int factor)
{
    QImage wizard = Pictures::WizardPicture();
    const QImage skull = Pictures::SkullPicture();
    const QList<QRgb> palette = Pictures::WizardPalette();
    auto blend = [factor](int v, int t) { return v + (t - v) * factor / 50; };
    for (int y = 0; y < skull.height(); ++y) {
        for (int x = 0; x < skull.width(); ++x) {
            QRgb s = skull.pixel(x, y);
            QRgb b = wizard.pixel(x + kSkullOffset.x(), y + kSkullOffset.y());
            int index = NearestIndex(
                palette, blend(qRed(s), qRed(b)), blend(qGreen(s), qGreen(b)), blend(qBlue(s), qBlue(b)));
            wizard.setPixel(x + kSkullOffset.x(), y + kSkullOffset.y(), index);
        }
    }
    return wizard;
}

class Sheet {
public:
    explicit Sheet(QSize size)
        : m_image(size, QImage::Format_RGB32)
    {
        m_image.fill(QColor(192, 192, 192));
        m_painter.begin(&m_image);
        m_painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    // Draws the picture at its place and scale with its name above; returns its width.
    int Put(const QImage& picture, QPoint at, int zoom, const QString& name)
    {
        m_painter.setPen(Qt::black);
        m_painter.drawText(at, name);
        m_painter.drawImage(QRect(at + QPoint(0, 6), picture.size() * zoom), picture);
        return picture.width() * zoom;
    }
    bool Save(const QString& path)
    {
        m_painter.end();
        return m_image.save(path);
    }

private:
    QImage m_image;
    QPainter m_painter;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kox-picture-sheet OUTPUT.png\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QImage wizard = Pictures::WizardPicture();
    const QImage skull = Pictures::SkullPicture();
    Sheet sheet(QSize(1500, 1680));

    // 1:1, as the screens show them
    int x = kMargin;
    const int top = 24;
    x += sheet.Put(wizard, {x, top}, 1, QStringLiteral("Wizard")) + kMargin;
    x += sheet.Put(skull, {x, top}, 1, QStringLiteral("Skull")) + kMargin;
    for (const Entry& icon : Icons())
        x += sheet.Put(icon.picture(), {x, top}, 1, QString()) + kMargin;

    // four times, to judge the pixels
    const int zoomTop = top + 260 + 40;
    x = kMargin;
    x += sheet.Put(wizard, {x, zoomTop}, kZoom, QStringLiteral("WizardPicture x4")) + kMargin;
    sheet.Put(skull, {x, zoomTop}, kZoom, QStringLiteral("SkullPicture x4"));
    int column = 0;
    int row = 0;
    for (const Entry& icon : Icons()) {
        QPoint at(x + column * 150, zoomTop + 91 * kZoom + 40 + row * 170);
        sheet.Put(icon.picture(), at, kZoom, QString::fromLatin1(icon.name));
        if (++column == 3) {
            column = 0;
            ++row;
        }
    }

    // the fade from the computer (50) to the skull (0)
    const int fadeTop = zoomTop + 260 * kZoom + 40;
    x = kMargin;
    for (int factor : {50, 40, 30, 20, 10, 0}) {
        QImage faded = Faded(factor).copy(QRect(kSkullOffset - QPoint(10, 10), skull.size() + QSize(20, 20)));
        x += sheet.Put(faded, {x, fadeTop}, 2, QStringLiteral("fade %1").arg(factor)) + kMargin;
    }
    if (!sheet.Save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
