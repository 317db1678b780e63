#pragma once

#include "common/AtomicFile.h"

#include <QString>

namespace orbelin {

// Where the examples library (<folder>/examples) and the default slide folder (<folder>/record)
// live. A program in its build folder keeps them beside itself, as it always has; an installed
// program, whose folder is not writable or holds no library of its own while an installed starter
// set exists, keeps them in the user's data folder, first filled from the starter set.

// What the choice is made from.
struct DataFolderFacts {
    QString programFolder; // the executable's folder
    bool programFolderWritable = false;
    bool libraryBesideProgram = false; // programFolder/examples/examples.lst exists
    QString userFolder;                // the user's data folder for the program (XDG data home)
    bool libraryInUserFolder = false;  // userFolder/examples/examples.lst exists
    QString starterFolder;             // the installed starter examples; empty when none was found
};

// The choice: the folder the windows are given as their application folder, and the starter
// folder to copy into its examples folder first (empty when nothing is to be copied).
struct DataFolderChoice {
    QString folder;
    QString seedFrom;
};

DataFolderChoice chooseDataFolder(const DataFolderFacts& facts);

// The installed starter examples relative to the program's folder: bin/ -> share/orbelin/examples.
QString starterFolderBeside(const QString& programFolder);

// Looks at the disk: the facts for a program started from `programFolder`, with the user's data
// folder `userFolder` (QStandardPaths' AppDataLocation in the program). The starter set is looked
// for beside the program's prefix, then in the XDG data folders.
DataFolderFacts gatherDataFolderFacts(const QString& programFolder, const QString& userFolder);

// Copies the starter library (examples.lst and its bitmaps) from `starterFolder` into
// `examplesFolder`, making the folder. Each file is written atomically and the examples file
// last, so a copy cut short is made again at the next start. Files other than the library's are
// not copied; an examples file already there is never replaced.
FileStatus seedExamples(const QString& starterFolder, const QString& examplesFolder);

// Removes the atomic writer's temporaries that a write killed half-way left in the data folder's
// examples and slide folders (see removeStaleTemporaries()). Done at every start, before seeding.
void tidyDataFolder(const QString& folder);

} // namespace orbelin
