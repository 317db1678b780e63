#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace orbelin {

// A folder list: the open folder with the chain of folders above it, each one step further in,
// then the folders inside it. Double-click or Enter on an entry opens it; `changed` reports a new
// open folder. Hidden folders are not shown.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder (absolute, without a closing separator except for the root).
    QString path() const { return path_; }
    // Opens the folder; false, with nothing changed, when it does not exist or cannot be listed.
    bool setPath(const QString& path);
    // The folder an entry stands for.
    QString entryPath(const QListWidgetItem* item) const;
    // The entry of the open folder.
    QListWidgetItem* openEntry() const { return openEntry_; }

protected:
    // Enter opens the highlighted entry and goes no further (it does not press the dialog's button).
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // The open folder changed.
    void changed(const QString& path);
    // The highlighted entry changed, by the user (not by opening a folder).
    void highlighted(const QString& path);

private:
    void rebuild();
    void open(QListWidgetItem* item);

    QString path_;
    QListWidgetItem* openEntry_ = nullptr;
    bool rebuilding_ = false;
};

// A drive list: the mounted volumes, each shown by the folder it is mounted on (and its label).
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The folder the chosen volume is mounted on.
    QString drive() const;
    // Shows the volume that holds `path`, without reporting a change.
    void showDriveOf(const QString& path);
    // Reads the mounted volumes again.
    void refresh();
};

} // namespace orbelin
