/*
 * Carries out the Add example command. It checks the photo mode, the canvas size and the drawn
 * flag, and turns down each wrong case with a question or a warning through the prompts service.
 * It then picks a number from a fresh read of the examples file, copies the record texts from the
 * list and hands them with the canvas image to addExample. Only a successful add moves the shared
 * example index onto the new example and shows the browser again; a refusal or a failure leaves
 * the index as it was.
 */
#include "examples/ExampleAdder.h"

#include "canvas/PictureBox.h"
#include "examples/AddExample.h"
#include "forms/Titles.h"

#include <QListWidget>

#include <utility>

namespace orbelin {

ExampleAdder::ExampleAdder(Parts parts, QObject* parent) : QObject(parent), p_(std::move(parts)) {}

void ExampleAdder::add() {
    const QString title = titles::question();
    Prompts& prompts = *p_.services.prompts;
    QWidget* window = &p_.window;
    // In photo mode adding always stops here, whatever the answer; a Yes only starts a new image.
    if (p_.state.PhotoMode) {
        const auto answer = prompts.message(
            window, {QMessageBox::Question, title,
                     QStringLiteral("For adding an example you should create a new image with sizes 320*240 "
                                    "pixels.\nDo you want to create a new image?"),
                     QMessageBox::Yes | QMessageBox::No});
        if (answer == QMessageBox::Yes)
            p_.newImage();
        return;
    }

    // Both sides through the horizontal factor, as the canvas was made from a size in pixels.
    const Twips& t = p_.services.twips;
    if (t.toPxX(p_.canvas.outerWidth()) != 320 || t.toPxX(p_.canvas.outerHeight()) != 240) {
        const auto answer = prompts.message(
            window, {QMessageBox::Question, title,
                     QStringLiteral("Example size must be 320*240 pixels.\nDo you want to create new image?"),
                     QMessageBox::Yes | QMessageBox::No});
        if (answer == QMessageBox::Yes)
            p_.newImage();
    }

    if (!p_.state.Drawn) {
        prompts.message(window, {QMessageBox::Warning, title, QStringLiteral("You should draw something"),
                                 QMessageBox::Ok | QMessageBox::Cancel});
        return;
    }

    const ExamplesFile file(p_.services.appFolder);
    // The number comes from the file as it is now, not from lines the browser read earlier, so
    // examples added or deleted since then are counted.
    const NewExampleNumber chosen = newExampleNumber(file.read());
    QStringList records;
    records.reserve(p_.records.count());
    // The records keep the list's order, and exampleLines numbers them from 1 in that order.
    for (int i = 0; i < p_.records.count(); ++i)
        records.append(p_.records.item(i)->text());
    if (const FileStatus added = addExample(file, chosen.number, p_.canvas.image(), records); !added) {
        prompts.message(window,
                        {QMessageBox::Warning, title,
                         QStringLiteral("The example could not be added.\n") + added.error, QMessageBox::Ok});
        return;
    }
    // The index is the example's place in file order, not its number: a file of 4 examples
    // numbered 1, 3, 4, 5 gets the new one as number 2, appended 5th, so the index becomes 5.
    p_.state.ExampleIndex = qint16(chosen.count + 1);
    p_.showBrowser();
}

} // namespace orbelin
