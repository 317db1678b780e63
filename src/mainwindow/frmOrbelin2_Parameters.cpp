// The parameter panel: the slider captions and the scale box, whose keys are filtered so that it
// takes a percentage and gives way to the menu shortcuts.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "common/Numbers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace orbelin {

void frmOrbelin2::sliderCaption(QScrollBar* slider, int value) {
    const QString v = QString::number(value);
    if (slider == hscWidth) {
        frawidth->setTitle(QStringLiteral("Pen width: ") + v);
        picDraw->setPenWidth(value);
    } else if (slider == hscOuter) {
        frafirst->setTitle(QStringLiteral("Radius first circle  ") + v);
    } else if (slider == hscInner) {
        frasecond->setTitle(QStringLiteral("Radius second circle  ") + v);
    } else if (slider == hscOffset) {
        fraOffset->setTitle(QStringLiteral("Inner Offset  ") + v);
    }
}

void frmOrbelin2::cmbScale_Click(int index) {
    if (index < 0)
        return;
    state_.ScalePercent = roundToInt(leadingNumber(cmbScale->itemText(index)));
    refreshPreview();
}

void frmOrbelin2::cmbScale_Enter() {
    QString text = cmbScale->currentText();
    state_.ScalePercent = roundToInt(leadingNumber(text));
    if (state_.ScalePercent == 0) {
        text = QStringLiteral("100");
        state_.ScalePercent = 100;
    }
    // A text that already ends in "%" keeps its one sign.
    if (!text.endsWith(u'%'))
        text += u'%';
    cmbScale->setEditText(text);
    refreshPreview();
}

bool frmOrbelin2::isMenuShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QMenu* menu : {mnuFile, mnuEdit, mnuCenter, mnuExamples, mnuZoom, mnuHelp}) {
        for (const QAction* a : menu->actions()) {
            for (const QKeySequence& shortcut : a->shortcuts()) {
                if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                    return true;
            }
        }
    }
    return false;
}

bool frmOrbelin2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbScale) {
        if (event->type() == QEvent::ShortcutOverride && isMenuShortcut(*static_cast<QKeyEvent*>(event))) {
            // The box holds a percentage and nothing else: the menu shortcuts (Ctrl+X Exit,
            // Ctrl+V View examples, Ctrl+Insert Copy, Shift+Insert Paste...) win over its
            // text editing.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cmbScale_Enter();
                return true;
            }
            // A menu shortcut whose command is unavailable does not edit the text either.
            if (isMenuShortcut(*key))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orbelin
