#pragma once

#include "PictureFixtures.h"

#include "photos/Metafile.h"

#include <QTest>

namespace orbelin::test {

// The metafile fixtures as rows of a data table with the columns "bytes" and "enhanced": a
// placeable and a plain Windows metafile, and an enhanced one.
inline void addMetafileRows() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("enhanced");
    WmfFixture plain;
    plain.placeable = false;
    QTest::newRow("placeable wmf") << wmfFile({}) << false;
    QTest::newRow("plain wmf") << wmfFile(plain) << false;
    QTest::newRow("emf") << emfFile({}) << true;
}

// Whether the library that reads a metafile of the row's kind is built in.
inline bool metafileLibraryBuiltIn(bool enhanced) {
    return enhanced ? canReadEnhancedMetafiles() : canReadWindowsMetafiles();
}

} // namespace orbelin::test
