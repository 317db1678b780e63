#include "forms/Prompts.h"
#include "forms/Services.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace orbelin {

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
    if (!q.fileName.isEmpty())
        dialog.selectFile(q.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

std::optional<QString> QtPrompts::openFileName(QWidget* parent, const FileQuestion& q) {
    QFileDialog dialog(parent, q.title, QString(), q.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!q.fileName.isEmpty())
        dialog.selectFile(q.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

std::optional<QColor> QtPrompts::color(QWidget* parent, const QString& title) {
    const QColor c = QColorDialog::getColor(Qt::white, parent, title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtPrompts::printer(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int Services::showModal(QDialog& dialog) const {
    if (runModal)
        return runModal(dialog);
    return dialog.exec();
}

} // namespace orbelin
