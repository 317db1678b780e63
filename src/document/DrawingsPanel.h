#pragma once

#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QWidget>

class QAction;
class QMenu;

namespace orbelin {

class Document;

// The list of the Drawings panel: a drop inside it asks for a move instead of moving its rows
// itself, so that the document decides the order.
class DrawingsList : public QListWidget {
    Q_OBJECT
public:
    explicit DrawingsList(QWidget* parent = nullptr);

signals:
    // A row was dragged to the place of row `to` (rows counted from the top).
    void moveRequested(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
    // The keys of the commands added to the list (Space, Delete, Ctrl+Up, Ctrl+Down) go to those
    // commands, before the list's own use of them.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* commandFor(const QKeyEvent& key) const;
};

// The Drawings panel: one row per drawing of the document, the latest on top, each with its check
// box (shown or hidden), a small picture of its curve and a caption; under the list a row of
// buttons for the commands on the selected drawing, which its pop-up menu offers as well. The
// commands are the main window's actions (Edit > Drawing); the panel only shows the list, keeps
// the selection across changes and reports what the person did with the list itself.
class DrawingsPanel : public QWidget {
    Q_OBJECT
public:
    // The commands on the selected drawing, in the order the tool row and the pop-up menu show
    // them.
    struct Actions {
        QAction* show = nullptr;
        QAction* remove = nullptr;
        QAction* up = nullptr;
        QAction* down = nullptr;
        QAction* duplicate = nullptr;
        QAction* apply = nullptr;
        QAction* replace = nullptr;
        QAction* recolour = nullptr;
    };

    DrawingsPanel(Document& document, const Actions& actions, QWidget* parent = nullptr);

    DrawingsList* lstDrawings;

    // The width the panel asks for beside the canvas.
    static constexpr int kPanelWidth = 260;
    QSize sizeHint() const override;

    // The id of the selected drawing, or 0.
    quint64 selectedId() const;
    void select(quint64 id);

signals:
    // The selection changed (0: none).
    void selectionChanged(quint64 id);
    // The person ticked or unticked a drawing's check box.
    void shownToggled(quint64 id, bool shown);
    // The person dragged a drawing to the place `to` of the document's list (0 the lowest).
    void moveRequested(quint64 id, qsizetype to);

private:
    // The rows again from the document, the selection kept where its drawing still is.
    void rebuild();
    void updateCommands();
    QIcon thumbnail(quint64 id, quint64 revision);

    Document& document_;
    Actions actions_;
    bool rebuilding_ = false;
    QHash<QPair<quint64, quint64>, QIcon> thumbnails_;
};

} // namespace orbelin
