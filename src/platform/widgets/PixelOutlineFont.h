#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// A TrueType font made from one bitmap strike of another font: every pixel
// of every glyph becomes a square outline, with the strike's advances and
// line metrics. Drawn without antialiasing it gives the strike's very pixels
// at the strike's height, and each pixel as an n x n block at n times that
// height: the bitmap scaled nearest-neighbour, which is how a screen at
// 200 % must show a font that exists at one height only (the toolkit scales
// text by scaling the font, which a bitmap font cannot follow).
//
// `bitmapFont` is the font file's data, `pixelHeight` the strike's height;
// the font is named `family`. Empty when the data has no such strike.
// Needs the application object (the strike is read through the toolkit).
QByteArray PixelOutlineFont(const QByteArray& bitmapFont, int pixelHeight, const QString& family);

} // namespace Platform
