#pragma once

#include "common/AtomicFile.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QPromise>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orbelin {

class CommandStates;

// What long work sees of its window while it runs on a worker thread: it tells how far it is and
// learns whether it should stop.
class WorkControl {
public:
    explicit WorkControl(QPromise<void>& promise) : promise_(promise) {}
    // `done` of `total` steps are done; false once the work has been cancelled: stop then.
    bool step(int done, int total);
    bool cancelled() const;
    // Asked by the work as it goes: false once it has been cancelled.
    KeepGoing going() const;

private:
    QPromise<void>& promise_;
    int total_ = -1;
};

// Long work (an export, a save) done on a worker thread while the window goes on painting and
// answering. Meanwhile the commands that would change the document are held, the cursor is busy
// and, once the work has taken half a second, a window `prgWork` names it, shows how far it is and
// offers Cancel (Escape does the same). Cancel stops the work; the job then leaves no file.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // How long the work runs before its window shows.
    static constexpr int kShowAfterMs = 500;
    // The same as the program uses it; a test that must see the window whatever the machine's
    // speed shows it at once.
    static int showAfterMs();
    static void setShowAfterMs(int milliseconds);

    // Runs on the worker: does the work, calling control.step() as it goes, and stops early once
    // that returns false.
    using Job = std::function<FileStatus(WorkControl& control)>;

    // Starts `job` at once; `what` names it for the person ("Exporting picture.png").
    BackgroundWork(QWidget& window, CommandStates& commands, const QString& what, Job job);
    // A work still running is cancelled and waited for.
    ~BackgroundWork() override;

    // Asks the work to stop; finished() follows once it has.
    void cancel();
    bool running() const { return running_; }
    bool wasCancelled() const { return cancelled_; }

    // Does `job` at once on the calling thread, never cancelled: for work too small to be worth a
    // worker, and for documents without a window.
    static FileStatus runInPlace(const Job& job);

    // The progress window once it shows, else null.
    QProgressDialog* dialog() const { return dialog_; }

signals:
    // The work has ended: its outcome, and whether it was cancelled (then nothing was written).
    // The commands are given back and the window is gone by then.
    void finished(const FileStatus& status, bool cancelled);

private:
    void showDialog();
    void showProgress(int value);
    void end();

    QWidget& window_;
    CommandStates& commands_;
    QString what_;
    std::shared_ptr<std::optional<FileStatus>> outcome_ = std::make_shared<std::optional<FileStatus>>();
    QFuture<void> future_;
    QFutureWatcher<void> watcher_;
    QTimer delay_;
    QPointer<QProgressDialog> dialog_;
    bool running_ = true;
    bool cancelled_ = false;
};

} // namespace orbelin
