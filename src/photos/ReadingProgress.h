#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QShortcut>
#include <QString>
#include <QTimer>

class QWidget;

namespace orbelin {

// What the user sees while a picture is being read: a busy cursor at once and, after half a
// second, a small window "Reading <name>…" with a Cancel button. Cancel, Escape in that window or
// Escape in `window` emit cancelled(). The cursor and the window go when the object does.
class ReadingProgress : public QObject {
    Q_OBJECT
public:
    // How long a reading runs before its window shows.
    static constexpr int kShowAfterMs = 500;

    ReadingProgress(QWidget& window, const QString& what);
    ~ReadingProgress() override;

    // Takes the cursor back and hides the window at once; the object itself may go later.
    void end();

    // The progress window once it shows, else null.
    QProgressDialog* dialog() const { return dialog_; }

signals:
    void cancelled();

private:
    void showDialog();

    QWidget& window_;
    QString what_;
    QTimer delay_;
    // Both belong to the window, which may go first.
    QPointer<QShortcut> escape_;
    QPointer<QProgressDialog> dialog_;
    bool ended_ = false;
};

} // namespace orbelin
