#include "forms/BackgroundWork.h"

#include "forms/CommandStates.h"
#include "forms/Titles.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace orbelin {

namespace {
int showAfter = BackgroundWork::kShowAfterMs;
} // namespace

int BackgroundWork::showAfterMs() {
    return showAfter;
}

void BackgroundWork::setShowAfterMs(int milliseconds) {
    showAfter = milliseconds;
}

bool WorkControl::step(int done, int total) {
    if (total != total_) {
        promise_.setProgressRange(0, total);
        total_ = total;
    }
    promise_.setProgressValue(done);
    return !promise_.isCanceled();
}

bool WorkControl::cancelled() const {
    return promise_.isCanceled();
}

KeepGoing WorkControl::going() const {
    return [this] { return !promise_.isCanceled(); };
}

FileStatus BackgroundWork::runInPlace(const Job& job) {
    QPromise<void> promise;
    promise.start();
    WorkControl control(promise);
    FileStatus status = job(control);
    promise.finish();
    return status;
}

BackgroundWork::BackgroundWork(QWidget& window, CommandStates& commands, const QString& what, Job job)
    : window_(window), commands_(commands), what_(what) {
    commands_.holdDocumentCommands();
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, this, &BackgroundWork::showProgress);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &BackgroundWork::end);
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &BackgroundWork::showDialog);
    // The outcome is kept beside the future: a result reported after Cancel would be dropped, yet a
    // job that got to its end has written its file.
    future_ = QtConcurrent::run([job = std::move(job), outcome = outcome_](QPromise<void>& promise) {
        WorkControl control(promise);
        *outcome = job(control);
    });
    watcher_.setFuture(future_);
    delay_.start(showAfterMs());
}

BackgroundWork::~BackgroundWork() {
    if (running_) {
        future_.cancel();
        future_.waitForFinished();
        watcher_.disconnect(this);
        delay_.stop();
        commands_.releaseDocumentCommands();
        QGuiApplication::restoreOverrideCursor();
    }
    delete dialog_;
}

void BackgroundWork::cancel() {
    if (!running_ || cancelled_)
        return;
    cancelled_ = true;
    future_.cancel();
    if (dialog_)
        dialog_->setLabelText(QStringLiteral("Cancelling…"));
}

void BackgroundWork::showDialog() {
    // Not modal: the window goes on painting and answering while the work runs.
    dialog_ = new QProgressDialog(what_ + QStringLiteral("…"), QStringLiteral("Cancel"), 0, 100, &window_,
                                  Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog_->setObjectName(QStringLiteral("prgWork"));
    dialog_->setWindowTitle(titles::question());
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    if (auto* button = dialog_->findChild<QPushButton*>())
        button->setObjectName(QStringLiteral("cmdCancel"));
    showProgress(watcher_.progressValue());
    // Cancel, Escape and closing the window all cancel the dialog.
    connect(dialog_, &QProgressDialog::canceled, this, &BackgroundWork::cancel);
    connect(dialog_, &QDialog::rejected, this, &BackgroundWork::cancel);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void BackgroundWork::showProgress(int value) {
    if (!dialog_)
        return;
    const int low = watcher_.progressMinimum();
    const int high = watcher_.progressMaximum();
    // The dialog's own range stays small: a picture may have more rows than a bar has steps.
    dialog_->setValue(high > low ? int(qint64(value - low) * 100 / (high - low)) : 0);
}

void BackgroundWork::end() {
    running_ = false;
    delay_.stop();
    if (dialog_) {
        dialog_->disconnect(this);
        dialog_->hide();
    }
    commands_.releaseDocumentCommands();
    QGuiApplication::restoreOverrideCursor();
    // A job that never started (cancelled at once) leaves the outcome unset.
    const FileStatus status = outcome_->value_or(FileStatus{false, {}});
    emit finished(status, !status && (cancelled_ || future_.isCanceled()));
}

} // namespace orbelin
