/*
 * Declares a Qt test class with no test slots and passes it to ORBELIN_TEST.
 */
#include "TestRegistry.h"
#include <QTest>
class tst_CanvasSurface : public QObject {
    Q_OBJECT
};
ORBELIN_TEST(tst_CanvasSurface)
#include "tst_CanvasSurface.moc"
