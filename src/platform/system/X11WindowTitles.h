#pragma once

#include <QObject>

namespace Platform {

// Window titles in both X11 title properties. Qt writes _NET_WM_NAME as
// UTF-8, but WM_NAME through Xlib in the encoding of the user's locale;
// under LANG=C that is Latin-1, and "Поиск установленного оборудования..."
// arrives garbled to window managers and tools that read WM_NAME. So each
// window's WM_NAME is written again as UTF8_STRING whenever Qt has set it:
// when the window appears and when its title changes.
class X11WindowTitles : public QObject {
    Q_OBJECT
public:
    explicit X11WindowTitles(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Platform
