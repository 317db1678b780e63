#pragma once

// What every fuzz target shares: the process set up as the program's, a Qt application for the
// readers that need one, and a check that aborts so that libFuzzer reports the input.
#include "common/ProcessSetup.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace orbelin::fuzz {

inline void startQt() {
    static int argc = 1;
    static char name[] = "orbelin-fuzz";
    static char* argv[] = {name, nullptr};
    prepareProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

// A property that must hold for every input: a failure aborts with the reason.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

} // namespace orbelin::fuzz
