#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Platform {

// File names as the file system keeps them, as bytes, and as the program
// shows them, as text. Linux lets a name hold any bytes; a name that is not
// valid UTF-8 still has to come back to the very same bytes, or two such
// files would both show as "��.exe" and neither could be opened. So every
// byte that is not part of valid UTF-8 becomes one lone low surrogate
// (U+DC80 to U+DCFF), which valid UTF-8 can never produce, and goes back to
// its byte on the way out.
QString DecodeNativeName(QByteArrayView bytes);
QByteArray EncodeNativeName(const QString& name);

} // namespace Platform
