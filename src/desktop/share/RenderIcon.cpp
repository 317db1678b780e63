// Renders the program's SVG icon into PNG files of the given sizes, for the hicolor icon theme.
//   orbelin-render-icon ICON.svg OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/apps/<name>.png
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Checks the arguments and loads the SVG into one renderer, then paints it once per size argument
// into a square transparent image and saves that as a PNG. Exit code 2 means bad usage or a bad
// size, and 1 means an unreadable SVG or a failed write. It stops at the first failure, and sizes
// already written stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: orbelin-render-icon ICON.svg OUTPUT_DIR SIZE...\n", stderr);
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "orbelin-render-icon: %s is not a valid SVG picture\n", argv[1]);
        return 1;
    }
    // completeBaseName drops only the last suffix, so "app.icon.svg" names the file
    // "app.icon.png".
    const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
    for (int i = 3; i < argc; ++i) {
        // toInt gives 0 for text that is not wholly a number, such as "48px", so the range check
        // refuses it.
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "orbelin-render-icon: %s is not a size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it is filled first to keep the margins
        // around the drawing transparent.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, the renderer fills the whole image, so a non-square picture is
        // stretched to the square.
        renderer.render(&p);
        p.end();
        // For example, size 48 gives OUTPUT_DIR/48x48/apps.
        const QString folder = out + QStringLiteral("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + u'/' + name, "PNG")) {
            std::fprintf(stderr, "orbelin-render-icon: %s could not be written\n",
                         qPrintable(folder + u'/' + name));
            return 1;
        }
    }
    return 0;
}
