#include "TestRegistry.h"
#include <QTest>
class tst_MainWindow : public QObject {
    Q_OBJECT
};
ORBELIN_TEST(tst_MainWindow)
#include "tst_MainWindow.moc"
