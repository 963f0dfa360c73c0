// Renders the scalable icon to a square PNG for the icon theme's fixed-size folders:
//     vantorix-render-icon <in.svg> <out.png> <size>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Checks for exactly three arguments and exits with 2 otherwise, then starts a GUI application on
// the offscreen platform so that painting needs no display. A size that is not a positive number,
// such as "abc" (read as 0), exits with 1, as an unreadable SVG does. The SVG is scaled over the
// whole transparent square, antialiased. The result is 0 only if the PNG is written.
int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: vantorix-render-icon <in.svg> <out.png> <size>\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const int size = QByteArray(argv[3]).toInt();
    if (!renderer.isValid() || size <= 0) {
        std::fputs("vantorix-render-icon: unreadable icon or size\n", stderr);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
