#pragma once

#include "common/Colour.h"

#include <QString>

class QPrinter;
class QWidget;

namespace orbelin {

class Prompts;

inline const QString kPhotoFilter =
    QStringLiteral("Picture files|*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur");

// The program's one common dialog: a set of properties the callers fill in before each use and
// read back afterwards. Every Show... returns false when the user cancelled; the caller then
// abandons its operation.
class cdgOrbelin2 {
public:
    cdgOrbelin2(Prompts& prompts, QWidget* owner) : prompts_(prompts), owner_(owner) {}

    bool CancelError = false;
    QString FileName;
    QString FileTitle;
    QString Filter;
    // The entry of Filter the dialog starts on, from 1 (the first).
    int FilterIndex = 1;
    int Flags = 0; // 2: the save dialog asks before overwriting an existing file
    QString DialogTitle;
    // The ending the save dialog gives a typed name that has none (before it checks for an
    // existing file); the chosen filter's ending replaces it.
    QString DefaultExt;
    ColorValue Color = 0;

    bool ShowSave();
    bool ShowOpen();
    bool ShowColor();
    bool ShowPrinter(QPrinter& printer, QWidget* options = nullptr);

    // "Bitmap|*.bmp" -> "Bitmap (*.bmp)"; several pairs become several filters.
    static QString qtFilter(const QString& filter);

private:
    void takeFile(const QString& path);

    Prompts& prompts_;
    QWidget* owner_;
};

} // namespace orbelin
