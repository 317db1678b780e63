#pragma once

#include "export/ExportFiles.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orbelin {

class CheckedSpinBox;
class Prompts;

// Asks what to export: the drawings as SVG, the canvas as PNG, or an animated GIF of the drawings
// growing with its frames, delay, hold on the last frame and width. The animation needs a drawing.
// A number typed outside its range (shown beside its box) is refused with a message when the box is
// left or OK pressed; `prompts` shows it.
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
    CheckedSpinBox* spnFrames;
    QLabel* lblFramesRange;
    CheckedSpinBox* spnDelay;
    QLabel* lblDelayRange;
    QCheckBox* chkHold;
    CheckedSpinBox* spnHold;
    QLabel* lblHoldRange;
    CheckedSpinBox* spnWidth;
    QLabel* lblWidthRange;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // OK: refused while a number in use is out of its range.
    void accept() override;

private:
    void updateStates();
    // Whether the box's number is within its range; tells the user and puts the focus back in the
    // box when it is not.
    bool check(CheckedSpinBox* box);

    // The number boxes, from the top, each with its message: "... from %1 to %2 ...; %3 is not."
    struct Checked {
        CheckedSpinBox* box;
        QString message;
    };
    std::vector<Checked> checked_;
    Prompts& prompts_;
};

} // namespace orbelin
