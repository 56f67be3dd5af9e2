// The floor for the start-up figures: the least a Qt Widgets program does to
// put one full-screen window on the display, painted the colour the
// program's backdrop has in its bottom row.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class RedWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    RedWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return application.exec();
}
