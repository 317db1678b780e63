#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace orbelin {

// A picture file dropped on a window is handed to `open` (the window loads it as a photo). The
// drag is taken when it carries exactly one local file; `open` runs after the drop has ended, so
// the questions it may ask do not hold up the program the file came from.
class PictureDrop : public QObject {
    Q_OBJECT
public:
    PictureDrop(QWidget& window, std::function<void(const QString&)> open);

    // The one local file a drag carries, or empty.
    static QString droppedFile(const QMimeData* mime);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void(const QString&)> open_;
};

} // namespace orbelin
