#pragma once

#include "export/ExportFiles.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orbelin {

// Asks what to export: the drawings as SVG, the canvas as PNG, or an animated GIF of the drawings
// growing with its frames, delay, hold on the last frame and width. The animation needs a drawing.
class DialogExport : public QDialog {
    Q_OBJECT
public:
    DialogExport(QSize canvasSize, qsizetype drawings, QWidget* parent = nullptr);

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
    QSpinBox* spnWidth;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void updateStates();
};

} // namespace orbelin
