/*
 * Runs every class registered with ORBELIN_TEST from one executable, calling QTest::qExec once per
 * class. runAll splits the arguments into options, which every class gets, and names. It matches
 * the names against class names and against private slots with no arguments, which it finds in
 * each class's meta-object without making an object. If any name matches nothing, nothing runs.
 * Each chosen class is then made, run with its own argument list and destroyed in turn.
 */
#include "TestRegistry.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace orbelin::test {

namespace {

// The options of Qt Test that take the next argument as their value.
bool takesValue(const QByteArray& option) {
    // Without this list, the value of an option such as -o would be taken for a test name.
    static const std::set<QByteArray> withValue{
        "-o",          "-maxwarnings", "-eventdelay",   "-keydelay",     "-mousedelay",  "-seed",
        "-iterations", "-median",      "-minimumvalue", "-minimumtotal", "-perfcounter", "-repeat"};
    return withValue.count(option) != 0;
}

// Whether `object` has a test function called `name` (a private slot without arguments).
bool hasTestFunction(const QMetaObject* meta, const QByteArray& name) {
    // Starting at methodOffset skips methods inherited from base classes, so only slots declared
    // in the class itself are found.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Private &&
            m.parameterCount() == 0 && m.name() == name)
            return true;
    }
    return false;
}

// "dir/out.xml,junitxml" for the class C: "dir/out-C.xml,junitxml". Standard output ("-") stays.
QByteArray ownOutput(const QByteArray& value, const char* className) {
    // Example: "out/r.xml,junitxml" for class A splits into "out/r.xml" and ",junitxml" (the comma
    // is kept) and gives "out/r-A.xml,junitxml". baseName stops at the first dot, so "r.tar.xml"
    // becomes "r-A.tar.xml".
    const qsizetype comma = value.lastIndexOf(',');
    const QByteArray file = comma < 0 ? value : value.left(comma);
    const QByteArray format = comma < 0 ? QByteArray() : value.mid(comma);
    if (file == "-")
        return value;
    const QFileInfo info(QString::fromLocal8Bit(file));
    const QString suffix = info.completeSuffix();
    QString own = info.path() + u'/' + info.baseName() + u'-' + QLatin1String(className);
    if (!suffix.isEmpty())
        own += u'.' + suffix;
    return own.toLocal8Bit() + format;
}

} // namespace

bool listClasses(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-classes") == 0) {
            for (const RegisteredTest& t : registry())
                std::printf("%s\n", t.name);
            return true;
        }
    }
    return false;
}

int runAll(int argc, char** argv) {
    // The options go to every class; the names are shared out among the classes.
    std::vector<QByteArray> options;
    std::vector<QByteArray> names;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith('-')) {
            options.push_back(arg);
            if (takesValue(arg) && i + 1 < argc)
                options.push_back(QByteArray(argv[++i]));
        } else {
            names.push_back(arg);
        }
    }

    const std::vector<RegisteredTest>& tests = registry();
    // For each class that runs, the functions named for it; a class named whole runs them all.
    std::map<size_t, std::vector<QByteArray>> chosen;
    std::set<size_t> whole;
    int unknown = 0;
    // The names.empty() condition makes this loop select every class when no name is given, and
    // none otherwise.
    for (size_t c = 0; c < tests.size() && names.empty(); ++c)
        whole.insert(c);
    for (const QByteArray& name : names) {
        const qsizetype scope = name.indexOf("::");
        const QByteArray className = scope < 0 ? QByteArray() : name.left(scope);
        // Example: "Paint::drawsArc:big" gives class "Paint" and passes "drawsArc:big" to Qt Test,
        // but only "drawsArc" is used to look the function up.
        const QByteArray function = scope < 0 ? name : name.mid(scope + 2);
        const qsizetype tag = function.indexOf(':');
        const QByteArray functionName = tag < 0 ? function : function.left(tag);
        bool found = false;
        for (size_t c = 0; c < tests.size(); ++c) {
            // A bare name equal to a class's name selects that whole class; in every other class
            // the same name is looked up as a function, so one name can select several classes.
            if (scope < 0 && name == tests[c].name) {
                whole.insert(c);
                found = true;
            } else if ((scope < 0 || className == tests[c].name) &&
                       hasTestFunction(tests[c].meta, functionName)) {
                chosen[c].push_back(function);
                found = true;
            }
        }
        if (!found) {
            std::fprintf(stderr, "No test class or test function is called %s\n", name.constData());
            ++unknown;
        }
    }
    if (unknown != 0)
        return unknown;
    // An empty function list makes Qt Test run every function of the class, even when some of them
    // were also named one by one.
    for (size_t c : whole)
        chosen[c].clear();

    int failed = 0;
    for (const auto& [c, functions] : chosen) {
        std::vector<QByteArray> args{QByteArray(argv[0])};
        for (size_t i = 0; i < options.size(); ++i) {
            args.push_back(options[i]);
            // The -o value is rewritten only when more than one class runs; with a single class
            // the next loop step copies it as given.
            if (options[i] == "-o" && i + 1 < options.size() && chosen.size() > 1)
                args.push_back(ownOutput(options[++i], tests[c].name));
        }
        args.insert(args.end(), functions.begin(), functions.end());
        std::vector<char*> pointers;
        // These pointers point into the buffers of args, which outlives the qExec call below.
        for (QByteArray& a : args)
            pointers.push_back(a.data());
        const std::unique_ptr<QObject> object = tests[c].make();
        // A class counts as one failure, however many of its functions fail.
        if (QTest::qExec(object.get(), int(pointers.size()), pointers.data()) != 0)
            ++failed;
    }
    return failed;
}

} // namespace orbelin::test
