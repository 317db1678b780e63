#pragma once

#include <QString>
#include <QStringList>

namespace orbelin {

// The manual's main file, relative to its folder.
inline constexpr char kManualFile[] = "index.md";

// Where the manual that ships with the program is: its main file, or empty when there is none.
// A program in its build folder (or a copy of it) finds it in the folder `manual` beside itself;
// an installed one in the documentation folder of its prefix (share/doc/orbelin/manual), or else
// in that of one of the system's data folders (`dataFolders`, the XDG data folders).
QString findManual(const QString& programFolder, const QStringList& dataFolders);

} // namespace orbelin
