#pragma once

#include "common/Twips.h"
#include "forms/Prompts.h"

#include <QString>

#include <functional>

class QDialog;

namespace orbelin {

// What every window of the program is given besides the shared state: where questions go, how
// our own modal dialogs are run, and the folder the program was started from.
struct Services {
    Prompts* prompts = nullptr;
    // Runs one of our own modal dialogs (DialogNew, DialogSlide, DialogOverwrite, frmAbout) and
    // returns its result. The program calls exec(); tests fill in fields and press buttons.
    std::function<int(QDialog&)> runModal;
    // The folder the examples library and the default slide folder live in: the executable's
    // folder for a program in its build folder, the user's data folder for an installed one.
    QString appFolder;
    // Twips to pixels on this screen.
    Twips twips;
    // The manual's main file (Help, Contents); empty when the program has none.
    QString manual;

    int showModal(QDialog& dialog) const;
};

} // namespace orbelin
