#include "TestRegistry.h"

#include <QTest>

namespace orbelin::test {

int runAll(int argc, char** argv) {
    int failed = 0;
    for (const RegisteredTest& t : registry()) {
        std::unique_ptr<QObject> object = t.make();
        if (QTest::qExec(object.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}

} // namespace orbelin::test
