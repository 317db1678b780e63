/*
 * Paints the program's pictures at run time into transparent pixmaps made by canvas(): a spiral
 * badge, left and right arrows and the toolbar pictures. The application icon is rendered from an
 * SVG resource. spiralPicture() traces the curve of spiralPath() inside a ringed disc, and
 * toolbarIcon() reuses it for About. Each picture is drawn with QPainter on a fixed grid, 16
 * pixels for arrows and 24 for toolbar entries.
 */
#include "forms/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>

#include <cstring>

// The icon's picture is a resource of a static library: it is registered by name before use.
static void registerIconResource() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so registration sits in this file-level
    // function, called from appIcon() before the resource path is read.
    Q_INIT_RESOURCE(orbelin_icon);
}

namespace orbelin::icons {

namespace {

// A small hypotrochoid (R 5, r 3, d 5 in units of the box) filling the square.
QPainterPath spiralPath(double size) {
    // With these values k = (R + r) / r = 2 / −3, so after t runs three full turns, k·t has run
    // exactly two and the curve closes on itself.
    const double R = 5, r = -3, d = 4.2;
    const double k = (R + r) / r;
    // The point is never farther from the centre than |R + r| + |r − d| = 2 + 7.2 = 9.2 units.
    // Mapping 9.2 units to 95% of half the size keeps the curve inside the square with a margin.
    const double scale = size / 2.0 / (std::abs(R + r) + std::abs(r - d)) * 0.95;
    QPainterPath path;
    // Steps of 3 degrees over 1080 degrees give 361 points, the last landing on the first.
    for (int i = 0; i <= 3 * 360; i += 3) {
        const double t = qDegreesToRadians(double(i));
        const double x = (R + r) * std::cos(t) - (r - d) * std::cos(k * t);
        const double y = (R + r) * std::sin(t) - (r - d) * std::sin(k * t);
        const QPointF p(size / 2 + x * scale, size / 2 + y * scale);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPixmap canvas(int size) {
    QPixmap pm(size, size);
    // Filled transparent because a new QPixmap's pixels are uninitialised.
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap spiralPicture(int size) {
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255));
    // The rim's pen grows with the size, 1/32 of it: 0.75 pixel at 24.
    p.setPen(QPen(QColor(40, 40, 90), size / 32.0));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(220, 40, 120));
    g.setColorAt(1, QColor(40, 80, 220));
    // The curve's pen is at least one pixel: at size 24, size / 40 is 0.6, so 1 is used.
    p.setPen(QPen(QBrush(g), qMax(1.0, size / 40.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(spiralPath(size));
    return pm;
}

QIcon appIcon() {
    // The installed icon (drawn from one of the program's spirals), in the sizes window
    // decorations and task bars ask for.
    registerIconResource();
    QSvgRenderer svg(QStringLiteral(":/orbelin/org.example.orbelin.svg"));
    QIcon icon;
    // Each size is rendered separately from the vector picture; QIcon then picks the pixmap
    // nearest the size it is asked for.
    for (int s : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm = canvas(s);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon arrowIcon(bool forward) {
    QPixmap pm = canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    QPolygonF tri;
    // Points right when forward and left otherwise, inside the 16-pixel square.
    if (forward)
        tri << QPointF(5, 3) << QPointF(12, 8) << QPointF(5, 13);
    else
        tri << QPointF(11, 3) << QPointF(4, 8) << QPointF(11, 13);
    p.drawPolygon(tri);
    return QIcon(pm);
}

QIcon toolbarIcon(const char* key) {
    // A key matching none of the names below draws nothing and gives a fully transparent 24-pixel
    // icon.
    const int s = 24;
    QPixmap pm = canvas(s);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 60);
    p.setPen(QPen(ink, 1.5));
    if (std::strcmp(key, "New") == 0) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF() << QPointF(5, 2) << QPointF(15, 2) << QPointF(20, 7) << QPointF(20, 22)
                                  << QPointF(5, 22));
        p.drawPolyline(QPolygonF() << QPointF(15, 2) << QPointF(15, 7) << QPointF(20, 7));
    } else if (std::strcmp(key, "Load") == 0) {
        p.setBrush(QColor(150, 200, 255));
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(QColor(60, 150, 60));
        p.drawPolygon(QPolygonF() << QPointF(3, 19) << QPointF(10, 10) << QPointF(15, 16) << QPointF(18, 13)
                                  << QPointF(21, 19));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPointF(17, 8.5), 2, 2);
    } else if (std::strcmp(key, "Save") == 0) {
        p.setBrush(QColor(70, 100, 170));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(6, 13, 12, 8));
    } else if (std::strcmp(key, "Print") == 0) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 7));
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
    } else if (std::strcmp(key, "Undo") == 0 || std::strcmp(key, "Redo") == 0) {
        const bool redo = std::strcmp(key, "Redo") == 0;
        // Redo is Undo mirrored: translating by the width and then scaling x by −1 maps each x to
        // 24 − x.
        if (redo) {
            p.translate(s, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(QColor(30, 90, 160), 2.5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath arc;
        arc.moveTo(7, 9);
        arc.cubicTo(14, 4, 22, 9, 19, 16);
        arc.cubicTo(17, 20, 12, 20, 10, 19);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 160));
        p.drawPolygon(QPolygonF() << QPointF(3, 10) << QPointF(10, 4) << QPointF(10, 14));
    } else if (std::strcmp(key, "Set") == 0) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.drawLine(QPointF(12, 1), QPointF(12, 23));
        p.drawLine(QPointF(1, 12), QPointF(23, 12));
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
    } else if (std::strcmp(key, "About") == 0) {
        // About shows the spiral badge at the toolbar size.
        p.drawPixmap(0, 0, spiralPicture(s));
    } else if (std::strcmp(key, "Surprise") == 0) {
        // A die showing five.
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3.5, 3.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        for (const QPointF& pip :
             {QPointF(8, 8), QPointF(16, 8), QPointF(12, 12), QPointF(8, 16), QPointF(16, 16)})
            p.drawEllipse(pip, 1.8, 1.8);
    }
    return QIcon(pm);
}

} // namespace orbelin::icons
