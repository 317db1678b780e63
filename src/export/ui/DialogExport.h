#pragma once

#include "export/ExportFiles.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orbelin {

class CheckedSpinBox;
class Prompts;

// Asks what to export: the drawings as SVG, the canvas as PNG, or an animated GIF of the drawings
// growing with its frames, delay, hold on the last frame and width. The animation needs a drawing.
// A width typed outside its range (shown beside it) is refused with a message when the box is left
// or OK pressed; `prompts` shows it.
class DialogExport : public QDialog {
    Q_OBJECT
public:
    DialogExport(QSize canvasSize, qsizetype drawings, Prompts& prompts, QWidget* parent = nullptr);

    ExportFormat format() const;
    AnimationOptions animationOptions() const;

    QRadioButton* optSvg;
    QRadioButton* optPng;
    QRadioButton* optAnimation;
    QGroupBox* fraAnimation;
    QRadioButton* optLastDrawing;
    QRadioButton* optAllDrawings;
    QSpinBox* spnFrames;
    QSpinBox* spnDelay;
    QCheckBox* chkHold;
    QSpinBox* spnHold;
    CheckedSpinBox* spnWidth;
    QLabel* lblWidthRange;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // OK: refused while the animation's width is out of range.
    void accept() override;

private:
    void updateStates();
    // Whether the width is within its range; tells the user and puts the focus back in the box
    // when it is not.
    bool checkWidth();

    Prompts& prompts_;
};

} // namespace orbelin
