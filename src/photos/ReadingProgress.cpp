/*
 * Shows that a picture is being read. From construction the cursor is busy and Escape on the
 * window cancels, and a single-shot timer brings up a non-modal progress dialog after
 * kShowAfterMs. Each way of cancelling emits cancelled. end() undoes all of this once, and the
 * destructor runs it before deleting the shortcut and the dialog.
 */
#include "photos/ReadingProgress.h"

#include "forms/Titles.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace orbelin {

ReadingProgress::ReadingProgress(QWidget& window, const QString& what) : window_(window), what_(what) {
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
    connect(escape_, &QShortcut::activated, this, &ReadingProgress::cancelled);
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &ReadingProgress::showDialog);
    delay_.start(kShowAfterMs);
}

ReadingProgress::~ReadingProgress() {
    end();
    delete escape_;
    delete dialog_;
}

void ReadingProgress::end() {
    // Runs only once, so the override cursor set in the constructor is restored exactly once,
    // whether end() or the destructor comes first.
    if (std::exchange(ended_, true))
        return;
    delay_.stop();
    if (escape_)
        escape_->setEnabled(false);
    if (dialog_) {
        // Cut off so that the dialog can no longer emit cancelled once the reading has ended.
        dialog_->disconnect(this);
        dialog_->hide();
    }
    QGuiApplication::restoreOverrideCursor();
}

void ReadingProgress::showDialog() {
    // Not modal: the window goes on painting and answering while the picture is read.
    dialog_ = new QProgressDialog(QStringLiteral("Reading %1…").arg(what_), QStringLiteral("Cancel"), 0, 0,
                                  &window_, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog_->setObjectName(QStringLiteral("frmReading"));
    dialog_->setWindowTitle(titles::question());
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    if (auto* cancel = dialog_->findChild<QPushButton*>())
        cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel, Escape and closing the window all cancel the dialog.
    connect(dialog_, &QProgressDialog::canceled, this, &ReadingProgress::cancelled);
    connect(dialog_, &QDialog::rejected, this, &ReadingProgress::cancelled);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

} // namespace orbelin
