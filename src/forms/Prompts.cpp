#include "forms/Prompts.h"
#include "forms/Services.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace orbelin {

namespace {

// Shows a file dialog set up by the caller, with `fileName` proposed: the chosen file, an empty
// name when none was chosen, or nothing when the dialog was cancelled.
std::optional<QString> askFile(QFileDialog& dialog, const QString& fileName) {
    // A name ending in "/" is a folder to start in, with no file proposed.
    if (fileName.endsWith(u'/'))
        dialog.setDirectory(fileName);
    else if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QMessageBox::StandardButton QtPrompts::message(QWidget* parent, const MessageQuestion& q) {
    QMessageBox box(q.icon, q.title, q.text, q.buttons, parent);
    if (q.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(q.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

std::optional<QString> QtPrompts::saveFileName(QWidget* parent, const FileQuestion& q) {
    QFileDialog dialog(parent, q.title, QString(), q.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !q.confirmOverwrite);
    if (!q.selectedFilter.isEmpty())
        dialog.selectNameFilter(q.selectedFilter);
    // A typed name without an ending gets the chosen filter's before the dialog looks for an
    // existing file of that name, so the question about replacing it names the file written.
    dialog.setDefaultSuffix(q.defaultSuffix);
    if (!q.defaultSuffix.isEmpty()) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const QString pattern = filter.section(u'(', 1).section(u')', 0, 0).section(u' ', 0, 0);
            const QString suffix = pattern.section(u'.', 1);
            if (!suffix.isEmpty() && !suffix.contains(u'*'))
                dialog.setDefaultSuffix(suffix);
        });
    }
    return askFile(dialog, q.fileName);
}

std::optional<QString> QtPrompts::openFileName(QWidget* parent, const FileQuestion& q) {
    QFileDialog dialog(parent, q.title, QString(), q.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return askFile(dialog, q.fileName);
}

std::optional<QColor> QtPrompts::color(QWidget* parent, const QString& title) {
    const QColor c = QColorDialog::getColor(Qt::white, parent, title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtPrompts::printer(QWidget* parent, QPrinter& printer, QWidget* options) {
    QPrintDialog dialog(&printer, parent);
    if (options)
        dialog.setOptionTabs({options});
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (options) {
        // The dialog took the tab in; give it back before the dialog goes.
        options->hide();
        options->setParent(nullptr);
    }
    return accepted;
}

int Services::showModal(QDialog& dialog) const {
    if (runModal)
        return runModal(dialog);
    return dialog.exec();
}

} // namespace orbelin
