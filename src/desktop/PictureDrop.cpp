/*
 * Filters a window's drag and drop events. A drag carrying exactly one local file is accepted and
 * any other is refused. A drop hands the file to the callback once control is back in the event
 * loop. The filter is a child of the window, so it lives as long as the window does.
 */
#include "desktop/PictureDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace orbelin {

PictureDrop::PictureDrop(QWidget& window, std::function<void(const QString&)> open)
    : QObject(&window), window_(window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QString PictureDrop::droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // Two or more URLs, or one URL that is not a local file, make the drag refused.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

bool PictureDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Returning true stops the window's own handlers from changing the accept or ignore
        // decided here.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The zero-delay timer runs `open` after the drop has returned. With `this` as the
        // context, the call does not happen if the filter has been destroyed first.
        QTimer::singleShot(0, this, [this, file] { open_(file); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace orbelin
