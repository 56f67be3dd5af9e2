/*
 * Turns a bitmap strike into a TrueType file in memory, in three stages. ReadStrike draws each
 * supported character through Qt and keeps its dark pixels as rectangles in font units.
 * PixelOutlineFont writes these out glyph by glyph while gathering the extremes the header tables
 * need, and FontFile joins the tables behind a directory and fills in the checksums. A glyph's
 * number is its index in Strike::glyphs plus one, so glyf, loca, hmtx and the character map must
 * all follow that one order.
 */
#include "PixelOutlineFont.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace Platform {
namespace {

// Font units per pixel of the strike: the squares lie on whole units, and
// at the strike's height on whole pixels.
constexpr int kUnitsPerPixel = 64;

struct Square {
    int left, bottom, right, top; // font units, y upwards from the baseline
};

struct Glyph {
    char16_t code = 0;
    int advance = 0; // pixels
    std::vector<Square> squares;
};

struct Strike {
    int ascent = 0;
    int descent = 0;
    std::vector<Glyph> glyphs; // by character code
};

// The dark pixels of one glyph as drawn at the strike's height, joined into
// runs along each row (fewer outlines, the same pixels).
std::vector<Square> SquaresOf(const QRawFont& font, quint32 glyph, int ascent, int descent)
{
    // Room on both sides for ink that starts left of the origin or runs past the advance; it is
    // subtracted again when the squares are stored.
    const int margin = font.pixelSize() > 0 ? static_cast<int>(font.pixelSize()) : 16;
    const int advance = qRound(font.advancesForGlyphIndexes({glyph}).value(0).x());
    QImage image(advance + 2 * margin, ascent + descent, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(margin, ascent)});
        painter.setPen(Qt::black);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    std::vector<Square> squares;
    for (int y = 0; y < image.height(); ++y) {
        // Image rows count downwards, font units upwards from the baseline. With ascent 12, row 0
        // has its top at 768, and row 12, the first below the baseline, spans 0 down to -64.
        const int top = (ascent - y) * kUnitsPerPixel;
        for (int x = 0; x < image.width();) {
            if (qGray(image.pixel(x, y)) >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qGray(image.pixel(x, y)) < 128)
                ++x;
            // x is now one past the run. With margin 16, dark pixels 18 to 20 give start 18 and x
            // 21, so left is 128 and right 320.
            squares.push_back(
                {(start - margin) * kUnitsPerPixel, top - kUnitsPerPixel, (x - margin) * kUnitsPerPixel, top});
        }
    }
    return squares;
}

Strike ReadStrike(const QRawFont& font)
{
    Strike strike;
    strike.ascent = qRound(font.ascent());
    strike.descent = qRound(font.descent());
    // Codes are visited in ascending order, which CharacterMap relies on to form its segments and
    // the OS/2 table to take the first and last code from the ends of the list.
    for (char32_t code = 0x20; code <= 0xFFFD; ++code) {
        const QChar character(static_cast<char16_t>(code));
        if (character.isSurrogate() || !font.supportsCharacter(character))
            continue;
        const QList<quint32> indexes = font.glyphIndexesForString(QString(character));
        // Glyph 0 is the font's missing-glyph box; keeping it would claim characters the strike
        // does not have.
        if (indexes.size() != 1 || indexes.first() == 0)
            continue;
        Glyph glyph;
        glyph.code = static_cast<char16_t>(code);
        glyph.advance = qRound(font.advancesForGlyphIndexes(indexes).value(0).x());
        glyph.squares = SquaresOf(font, indexes.first(), strike.ascent, strike.descent);
        strike.glyphs.push_back(std::move(glyph));
    }
    return strike;
}

// Big-endian writing, as every TrueType table is laid out.
class Table {
public:
    Table& U8(int value)
    {
        m_bytes.append(static_cast<char>(value & 0xFF));
        return *this;
    }
    // Negative values come out as 16-bit two's complement, since U8 masks each half: -64 is
    // written as FF C0.
    Table& U16(int value) { return U8(value >> 8).U8(value); }
    Table& U32(uint32_t value) { return U16(static_cast<int>(value >> 16)).U16(static_cast<int>(value & 0xFFFF)); }
    Table& Bytes(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    Table& Zeros(int count)
    {
        m_bytes.append(QByteArray(count, '\0'));
        return *this;
    }
    void PadTo4()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.append('\0');
    }
    int Size() const { return static_cast<int>(m_bytes.size()); }
    const QByteArray& Data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

struct Bounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

Bounds BoundsOf(const std::vector<Square>& squares)
{
    // A blank glyph such as the space gets all zeros, which the running minimums and maximums of
    // the caller can take in unharmed.
    if (squares.empty())
        return {};
    Bounds b {squares[0].left, squares[0].bottom, squares[0].right, squares[0].top};
    for (const Square& s : squares) {
        b.xMin = std::min(b.xMin, s.left);
        b.yMin = std::min(b.yMin, s.bottom);
        b.xMax = std::max(b.xMax, s.right);
        b.yMax = std::max(b.yMax, s.top);
    }
    return b;
}

// One simple glyph: each square a clockwise contour of four points on the
// curve (up the left side, along the top, down the right side).
QByteArray GlyphRecord(const std::vector<Square>& squares)
{
    // A blank glyph has a record of no bytes: its two loca offsets are then equal, which is how
    // TrueType marks a glyph without outline.
    if (squares.empty())
        return {};
    const Bounds b = BoundsOf(squares);
    Table t;
    t.U16(static_cast<int>(squares.size())).U16(b.xMin).U16(b.yMin).U16(b.xMax).U16(b.yMax);
    // The index of each contour's last point: 3, 7, 11 and so on.
    for (size_t i = 0; i < squares.size(); ++i)
        t.U16(static_cast<int>(i * 4 + 3));
    t.U16(0); // no instructions
    // The flag says on the curve and nothing else, so every coordinate below must be a full 16-bit
    // difference, with no short or repeated forms.
    for (size_t i = 0; i < squares.size() * 4; ++i)
        t.U8(0x01);
    // Coordinates are differences from the previous point and run on across contours. A square
    // from 0,0 to 64,64 writes x as 0, 0, 64, 0 and y as 0, 64, 0, -64; the next one starts from
    // 64,0.
    int x = 0;
    for (const Square& s : squares) {
        for (const int next : {s.left, s.left, s.right, s.right}) {
            t.U16(next - x);
            x = next;
        }
    }
    int y = 0;
    for (const Square& s : squares) {
        for (const int next : {s.bottom, s.top, s.top, s.bottom}) {
            t.U16(next - y);
            y = next;
        }
    }
    // Keeps the offset at which the next glyph starts a multiple of four.
    t.PadTo4();
    return t.Data();
}

QByteArray CharacterMap(const std::vector<Glyph>& glyphs)
{
    // Runs of consecutive codes on consecutive glyphs (glyph 0 is .notdef).
    struct Segment {
        int start, end, delta;
    };
    std::vector<Segment> segments;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int code = glyphs[i].code;
        const int glyph = static_cast<int>(i) + 1;
        // Codes 0x20, 0x21 and 0x23 on glyphs 1, 2 and 3 give two segments: 0x20 to 0x21 with
        // delta -31, and 0x23 alone with delta -32.
        if (!segments.empty() && segments.back().end + 1 == code && segments.back().delta == glyph - code)
            segments.back().end = code;
        else
            segments.push_back({code, code, glyph - code});
    }
    // Format 4 requires a last segment ending at 0xFFFF; delta 1 wraps that code round to glyph 0.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const int count = static_cast<int>(segments.size());
    int power = 1;
    int log = 0;
    // The largest power of two not above count, for the binary search fields. Five segments give
    // power 4 and log 2, written below as 8, 2 and 2.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    Table sub;
    sub.U16(4).U16(16 + 8 * count).U16(0).U16(2 * count).U16(2 * power).U16(log).U16(2 * count - 2 * power);
    for (const Segment& s : segments)
        sub.U16(s.end);
    sub.U16(0);
    for (const Segment& s : segments)
        sub.U16(s.start);
    for (const Segment& s : segments)
        sub.U16(s.delta & 0xFFFF);
    // A zero range offset makes the reader compute the glyph as code plus delta, so no glyph array
    // follows.
    for (int i = 0; i < count; ++i)
        sub.U16(0);
    Table t;
    t.U16(0).U16(1).U16(3).U16(1).U32(12).Bytes(sub.Data());
    return t.Data();
}

QByteArray NameTable(const QString& family)
{
    // PostScript names may not contain spaces.
    const QString postScript = QString(family).remove(QLatin1Char(' '));
    const std::vector<std::pair<int, QString>> names
        = {{1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}};
    Table strings;
    Table t;
    t.U16(0).U16(static_cast<int>(names.size())).U16(6 + 12 * static_cast<int>(names.size()));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            utf16.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
        // The offset counts from the start of the string storage, so it is read before this string
        // is appended.
        t.U16(3).U16(1).U16(0x409).U16(id).U16(static_cast<int>(utf16.size())).U16(strings.Size());
        strings.Bytes(utf16);
    }
    t.Bytes(strings.Data());
    return t.Data();
}

// Sums big-endian 32-bit words, wrapping on overflow; a short tail counts as if filled up with
// zeros.
uint32_t CheckSum(const QByteArray& table)
{
    QByteArray padded = table;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    uint32_t sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<uint32_t>(padded.constData() + i);
    return sum;
}

QByteArray FontFile(const std::map<QByteArray, QByteArray>& tables)
{
    const int count = static_cast<int>(tables.size());
    int power = 1;
    int log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    Table directory;
    directory.U32(0x00010000).U16(count).U16(power * 16).U16(log).U16(count * 16 - power * 16);
    uint32_t offset = 12 + 16 * count;
    Table body;
    // The map iterates in byte order of the tags, the sorted order a table directory must have.
    for (const auto& [tag, data] : tables) {
        // The length recorded is the unpadded one, while the next table's offset includes the
        // padding.
        directory.Bytes(tag).U32(CheckSum(data)).U32(offset).U32(static_cast<uint32_t>(data.size()));
        body.Bytes(data);
        body.PadTo4();
        offset = 12 + 16 * count + body.Size();
    }
    QByteArray file = directory.Data() + body.Data();
    // The whole file sums to the constant that the head table's adjustment
    // makes up; readers rarely look, but a font should be whole.
    const uint32_t adjustment = 0xB1B0AFBA - CheckSum(file);
    // A directory entry holds tag, checksum and offset, four bytes each, so the offset lies 8
    // bytes after the tag.
    const int headOffset = qFromBigEndian<int32_t>(file.constData() + file.indexOf("head") + 8);
    // The adjustment lies 8 bytes into head, and was written as zero there so that the sum above
    // excludes it.
    qToBigEndian(adjustment, file.data() + headOffset + 8);
    return file;
}

} // namespace

QByteArray PixelOutlineFont(const QByteArray& bitmapFont, int pixelHeight, const QString& family)
{
    const QRawFont font(bitmapFont, pixelHeight, QFont::PreferNoHinting);
    if (!font.isValid())
        return {};
    const Strike strike = ReadStrike(font);
    if (strike.glyphs.empty())
        return {};
    const int unitsPerEm = pixelHeight * kUnitsPerPixel;
    const int ascent = strike.ascent * kUnitsPerPixel;
    const int descent = strike.descent * kUnitsPerPixel;

    Table glyf;
    Table loca;
    Table hmtx;
    Bounds all;
    int maxPoints = 0;
    int maxContours = 0;
    int widest = 0;
    int minRight = 0;
    // loca holds one entry more than there are glyphs: where glyph 0 starts, then where each glyph
    // ends, which is where the next one starts.
    loca.U32(0).U32(0); // .notdef, empty
    hmtx.U16(0).U16(0);
    for (const Glyph& glyph : strike.glyphs) {
        glyf.Bytes(GlyphRecord(glyph.squares));
        loca.U32(static_cast<uint32_t>(glyf.Size()));
        const Bounds b = BoundsOf(glyph.squares);
        const int advance = glyph.advance * kUnitsPerPixel;
        hmtx.U16(advance).U16(b.xMin);
        // The box starts at zeros, so it always includes the origin.
        all = {std::min(all.xMin, b.xMin), std::min(all.yMin, b.yMin), std::max(all.xMax, b.xMax),
            std::max(all.yMax, b.yMax)};
        maxContours = std::max(maxContours, static_cast<int>(glyph.squares.size()));
        maxPoints = std::max(maxPoints, static_cast<int>(glyph.squares.size()) * 4);
        widest = std::max(widest, advance);
        if (!glyph.squares.empty())
            minRight = std::min(minRight, advance - b.xMax);
    }
    const int glyphCount = static_cast<int>(strike.glyphs.size()) + 1;

    Table head;
    // A 16-pixel strike has 1024 units to the em, which makes 64 units exactly one pixel at that
    // height.
    head.U32(0x00010000).U32(0x00010000).U32(0).U32(0x5F0F3CF5).U16(0x000B).U16(unitsPerEm).Zeros(16);
    // The 1 before the last zero announces 32-bit loca offsets and must match the U32 entries
    // written above.
    head.U16(all.xMin).U16(all.yMin).U16(all.xMax).U16(all.yMax).U16(0).U16(6).U16(2).U16(1).U16(0);

    Table hhea;
    hhea.U32(0x00010000).U16(ascent).U16(-descent).U16(0).U16(widest).U16(all.xMin).U16(minRight).U16(all.xMax);
    hhea.U16(1).U16(0).U16(0).Zeros(8).U16(0).U16(glyphCount);

    Table maxp;
    maxp.U32(0x00010000).U16(glyphCount).U16(maxPoints).U16(maxContours).U16(0).U16(0).U16(2).Zeros(16);

    Table os2;
    const int average = widest / 2;
    os2.U16(3).U16(average).U16(400).U16(5).U16(0).Zeros(20).U16(0).Zeros(10);
    os2.U32(0x00000203).U32(0).U32(0).U32(0).Bytes("KOX ").U16(0x0040);
    os2.U16(strike.glyphs.front().code).U16(strike.glyphs.back().code);
    // The typographic descent is negative below the baseline, the Windows one that ends this line
    // positive.
    os2.U16(ascent).U16(-descent).U16(0).U16(ascent).U16(descent);
    os2.U32(0x00000005).U32(0).U16(0).U16(0).U16(0).U16(0x20).U16(1);

    Table post;
    post.U32(0x00030000).Zeros(28);

    return FontFile({{"OS/2", os2.Data()}, {"cmap", CharacterMap(strike.glyphs)}, {"glyf", glyf.Data()},
        {"head", head.Data()}, {"hhea", hhea.Data()}, {"hmtx", hmtx.Data()}, {"loca", loca.Data()},
        {"maxp", maxp.Data()}, {"name", NameTable(family)}, {"post", post.Data()}});
}

} // namespace Platform
