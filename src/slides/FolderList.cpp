/*
 * Provides a folder-chain list and a volume combo box for choosing a folder. FolderList keeps one
 * open folder in path_; setPath checks and normalises it, then rebuild refills the list with one
 * entry per folder from the root down to the open one, each a level deeper, followed by the
 * folders inside it one level further still. Each item carries its folder path and level in item
 * data, which the delegate reads to indent it. Activating an entry or pressing Enter goes back
 * through setPath, while rebuilding_ keeps the refill from emitting highlighted. DriveList lists
 * mounted volumes by root path and keeps the chosen one across refreshes.
 */
#include "slides/FolderList.h"

#include "slides/SlideFrames.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace orbelin {

namespace {

// kPathRole holds the entry's absolute folder; kLevelRole its depth, 0 for the root.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;

// Draws each entry one step further in per level, as a folder chain reads.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // The shift is level times step: with 16-pixel icons step is 12, so a level-3 entry starts
        // 36 pixels in.
        const int indent = index.data(kLevelRole).toInt() * step(option);
        shifted.rect.setLeft(option.rect.left() + indent);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The hint grows by the same shift so the shifted text still fits when the list scrolls
        // sideways.
        size.rwidth() += index.data(kLevelRole).toInt() * step(option);
        return size;
    }

private:
    static int step(const QStyleOptionViewItem& option) { return option.decorationSize.width() / 2 + 4; }
};

} // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, &FolderList::open);
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        // clear() and setCurrentItem() inside rebuild also change the current item; without this
        // check they would report entries the user never chose.
        if (!rebuilding_ && current)
            emit highlighted(entryPath(current));
    });
}

QString FolderList::entryPath(const QListWidgetItem* item) const {
    return item ? item->data(kPathRole).toString() : QString();
}

bool FolderList::setPath(const QString& path) {
    if (path.isEmpty())
        return false;
    // Normalised so that "/usr/share/../lib/" and "/usr/lib" compare equal; a relative path is
    // resolved against the working directory.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!canListFolder(absolute))
        return false;
    // Taken before path_ is overwritten: the list is rebuilt even for the same folder, which
    // rereads its contents, but changed is emitted only on a real move.
    const bool moved = absolute != path_;
    path_ = absolute;
    rebuild();
    if (moved)
        emit changed(path_);
    return true;
}

void FolderList::rebuild() {
    rebuilding_ = true;
    clear();
    // clear() has deleted every item, so the old pointer must not survive.
    openEntry_ = nullptr;
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the open folder.
    QStringList chain;
    // Climbs until the root or until cdUp fails, prepending so the root comes first: "/usr/share"
    // gives "/", "/usr", "/usr/share".
    for (QDir dir(path_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int level = 0;
    for (const QString& folder : chain) {
        const QString name =
            QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(openIcon, name, this);
        item->setData(kPathRole, folder);
        item->setData(kLevelRole, level++);
        openEntry_ = item;
    }

    // The folders inside the open one.
    const QDir open(path_);
    const QStringList inside =
        open.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : inside) {
        auto* item = new QListWidgetItem(closedIcon, name, this);
        item->setData(kPathRole, open.absoluteFilePath(name));
        // level now equals the chain length, one beyond the open folder's own level.
        item->setData(kLevelRole, level);
    }
    if (openEntry_) {
        // Runs while rebuilding_ is still set, so this selection emits nothing.
        setCurrentItem(openEntry_);
        scrollToItem(openEntry_, QAbstractItemView::PositionAtTop);
    }
    rebuilding_ = false;
}

void FolderList::open(QListWidgetItem* item) {
    const QString folder = entryPath(item);
    if (!folder.isEmpty())
        setPath(folder);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // Accepted here so Enter is not passed on to the dialog's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    refresh();
}

QString DriveList::drive() const {
    return currentData().toString();
}

void DriveList::refresh() {
    // Blocks signals so that clearing and refilling do not report a change of volume.
    const QSignalBlocker block(this);
    const QString shown = drive();
    clear();
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& volume : volumes) {
        const QString root = volume.rootPath();
        // Skips volumes that are invalid, not ready, have no folder at their root, or share a root
        // already listed.
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir() || findData(root) >= 0)
            continue;
        const QString name = volume.name();
        // The label is added only when it says more than the root, as "/mnt/data  [Backup]".
        addItem(name.isEmpty() || name == root ? root : root + QStringLiteral("  [") + name + u']', root);
    }
    const int again = findData(shown);
    // The previous choice is found again by its root; otherwise the first volume, or none when the
    // list is empty.
    setCurrentIndex(again >= 0 ? again : (count() > 0 ? 0 : -1));
}

void DriveList::showDriveOf(const QString& path) {
    QString root = QStorageInfo(path).rootPath();
    // An empty root from QStorageInfo falls back to the system root.
    if (root.isEmpty())
        root = QDir::rootPath();
    const QSignalBlocker block(this);
    int index = findData(root);
    if (index < 0) {
        // A volume missing from the list is added, shown by its root alone.
        addItem(root, root);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

} // namespace orbelin
