#pragma once

#include <QString>

class QWidget;

namespace orbelin {

class Prompts;

// The folder the windows are given as their application folder (see DataFolder.h): for a program
// started from `programFolder`, with the starter library copied into the user's data folder on
// the first start of an installed program. A copy that fails is told to the user, who can still
// draw; the examples library is then empty until the next start copies it.
QString prepareDataFolder(const QString& programFolder, Prompts& prompts, QWidget* parent = nullptr);

} // namespace orbelin
