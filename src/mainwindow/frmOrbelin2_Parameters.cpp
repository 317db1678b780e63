// The parameter panel: the slider captions and the scale box, which always shows the scale the
// next drawing uses; the keys that edit text edit it, the other menu shortcuts run their commands.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "common/Numbers.h"
#include "forms/EditingKeys.h"
#include "forms/Prompts.h"
#include "forms/Titles.h"

#include <QApplication>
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
    const QString text = cmbScale->currentText();
    if (beginsWithNumber(text)) {
        // The text becomes the scale as it is read: "1e3" draws at 1 %, "12.5" at 12 %.
        state_.ScalePercent = roundToInt(leadingNumber(text));
        if (state_.ScalePercent == 0)
            state_.ScalePercent = 100;
    }
    cmbScale->setEditText(QString::number(state_.ScalePercent) + u'%');
    if (!beginsWithNumber(text)) {
        services_.prompts->message(this, {QMessageBox::Warning, titles::question(),
                                          QStringLiteral("The scale \"%1\" is not a number. The drawing "
                                                         "keeps the scale of %2%.")
                                              .arg(text.trimmed())
                                              .arg(state_.ScalePercent)});
    }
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
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isTextEditingKey(*key)) {
                // Ctrl+A, Ctrl+X, Ctrl+V, Ctrl+Z... edit the text here, as in any text field;
                // the commands sharing those keys apply everywhere else.
                event->accept();
                return true;
            }
            if (isMenuShortcut(*key)) {
                // The other menu shortcuts (Ctrl+Insert Copy, Shift+Insert Paste...) win.
                event->ignore();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cmbScale_Enter();
                return true;
            }
            // A menu shortcut whose command is unavailable does not edit the text either.
            if (!isTextEditingKey(*key) && isMenuShortcut(*key))
                return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // A scale typed and left for another control of this window (Start, a slider...) is
            // taken as on Enter, so the box never shows a scale the next drawing would not use.
            // The list's pop-up, another window and the window closing leave the text alone.
            const QWidget* next = QApplication::focusWidget();
            if (next && next->window() == this && isVisible() &&
                cmbScale->currentText() != QString::number(state_.ScalePercent) + u'%')
                cmbScale_Enter();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orbelin
