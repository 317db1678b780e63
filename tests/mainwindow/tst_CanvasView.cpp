/*
 * Declares a Qt test class with no test slots and passes it to ORBELIN_TEST.
 */
#include "TestRegistry.h"
#include <QTest>
class tst_CanvasView : public QObject {
    Q_OBJECT
};
ORBELIN_TEST(tst_CanvasView)
#include "tst_CanvasView.moc"
