// The pictures the document keeps for its next change: whatever they hold, a render through them
// is the render of the list drawn afresh, and a change draws only the drawings above the nearest
// picture kept.
#include "RandomSpirals.h"
#include "TestRegistry.h"

#include "document/RenderCache.h"

#include <QRandomGenerator>
#include <QTest>

using namespace orbelin;

namespace {

Drawing drawing(quint64 id, QRandomGenerator& random) {
    SpiralParameters s = test::randomSmallSpiral(random);
    s.centerX = 20 + int(random.bounded(80));
    s.centerY = 20 + int(random.bounded(60));
    Drawing d;
    d.id = id;
    d.revision = id;
    d.drawn = {s, random.bounded(4) == 0 ? qint64(random.bounded(3000)) : kAllSegments, true};
    return d;
}

} // namespace

class tst_RenderCache : public QObject {
    Q_OBJECT
private slots:
    // Random lists changed at random (hide, show, delete, move, add, recolour), rendered through
    // one cache with a small budget: each render equals the list drawn afresh. The seed is printed;
    // ORBELIN_SEED repeats it.
    void equalsTheFreshRender() {
        const quint32 seed = test::testSeed("equalsTheFreshRender");
        QRandomGenerator random(seed);
        DrawingList list;
        DocumentBackground back;
        back.size = QSize(120, 100);
        back.painted = qRgb(250, 240, 230);
        list.setBackground(back);
        quint64 next = 1;
        for (int i = 0; i < 4; ++i)
            list.append(drawing(next++, random));
        // Room for five pictures: the cache lets pictures go as it works.
        RenderCache cache(5 * 120 * 100 * 4);
        ChainDrawer drawer;
        for (int step = 0; step < 80; ++step) {
            const qsizetype n = list.size();
            const qsizetype k = n > 0 ? qsizetype(random.bounded(int(n))) : 0;
            switch (n > 0 ? random.bounded(6) : 4) {
            case 0: {
                Drawing d = list.at(k);
                d.drawn.shown = !d.drawn.shown;
                list.replace(k, d);
                break;
            }
            case 1:
                list.remove(k);
                break;
            case 2:
                list.move(k, qsizetype(random.bounded(int(n))));
                break;
            case 3: {
                Drawing d = list.at(k);
                d.drawn.spiral.color1 = rgbValue(int(random.bounded(256)), 0, 0);
                d.revision = next++;
                list.replace(k, d);
                break;
            }
            default:
                list.append(drawing(next++, random));
                break;
            }
            const QImage picture = cache.render(list, drawer);
            QVERIFY2(picture == renderDrawings(list.backdrop(), list.shownDrawn()),
                     qPrintable(QStringLiteral("seed %1 step %2").arg(seed).arg(step)));
            QVERIFY(cache.bytes() <= cache.budget());
        }
    }

    // A change to the top drawing draws that drawing alone; one below it draws from the nearest
    // picture kept under it; the same list again draws nothing.
    void drawsOnlyAboveThePictureKept() {
        QRandomGenerator random(7);
        DrawingList list;
        DocumentBackground back;
        back.size = QSize(100, 80);
        list.setBackground(back);
        for (quint64 id = 1; id <= 9; ++id)
            list.append(drawing(id, random));
        RenderCache cache;
        ChainDrawer drawer;
        cache.render(list, drawer);
        QCOMPARE(cache.drawingsDrawn(), 9);
        cache.render(list, drawer);
        QCOMPARE(cache.drawingsDrawn(), 9);

        DrawingList top = list;
        Drawing d = top.at(8);
        d.drawn.spiral.color1 = 255;
        d.revision = 100;
        top.replace(8, d);
        cache.render(top, drawer);
        // The picture below the top drawing was kept.
        QCOMPARE(cache.drawingsDrawn(), 9 + 1);

        DrawingList hidden = list;
        Drawing h = hidden.at(2);
        h.drawn.shown = false;
        hidden.replace(2, h);
        cache.render(hidden, drawer);
        // Drawn from the picture of the first drawing alone (kept every fourth from the top: after
        // 9, 5 and 1 drawings), so drawings 2 and 4 to 9 again.
        QCOMPARE(cache.drawingsDrawn(), 9 + 1 + 7);
        QCOMPARE(cache.render(hidden, drawer), renderDrawings(hidden.backdrop(), hidden.shownDrawn()));
    }
};

ORBELIN_TEST(tst_RenderCache)
#include "tst_RenderCache.moc"
