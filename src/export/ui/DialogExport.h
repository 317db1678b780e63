#pragma once

#include "export/ExportFiles.h"
#include "export/GcodeWriter.h"
#include "export/PlotPaths.h"
#include "export/PrintReady.h"
#include "export/ThetaRho.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QPushButton;
class QRadioButton;

namespace orbelin {

class CheckedSpinBox;
class PngOptions;
class Prompts;

// Asks what to export: the drawings as SVG (as they look, or laid out on paper for plotting), the
// canvas as PNG (or redrawn with smooth edges for print), an animated GIF of the drawings growing
// with its frames, delay, hold on the last frame and width, or the drawings as HPGL for a pen
// plotter, as G-code for a pen plotter or a laser (by a machine profile), or as a sand table's
// theta-rho track. The animation needs a drawing. For plotting, the paper, margin, scale, tolerance,
// the pens a gradient along the curve is drawn with and the pen speeds are asked, and a summary of the plot
// (layers, paths, points, lengths and time) follows every change of them. A number of the animation typed
// outside its range (shown beside its box), or a machine profile that cannot work, is refused with a message
// when OK is pressed (a number also when its box is left); `prompts` shows it. Every choice is remembered, in
// the program's settings, once OK has accepted it, and the next dialog starts from it.
class DialogExport : public QDialog {
    Q_OBJECT
public:
    DialogExport(QSize canvasSize, qsizetype drawings, Prompts& prompts, QWidget* parent = nullptr);

    ExportFormat format() const;
    AnimationOptions animationOptions() const;
    PlotOptions plotOptions() const;
    GcodeOptions gcodeOptions() const;
    ThetaRhoOptions thetaRhoOptions() const;
    // The drawings the plot summary tells about.
    void setPlotScene(const ExportScene& scene);
    // The PNG redrawn for print, or nothing for the canvas as it is.
    std::optional<PrintReadyOptions> printReadyOptions() const;

    QRadioButton* optSvg;
    QRadioButton* optPng;
    QRadioButton* optAnimation;
    PngOptions* fraPng;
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
    QCheckBox* chkPlot;
    QRadioButton* optHpgl;
    QGroupBox* fraPlot;
    QComboBox* cmbPaper;
    QDoubleSpinBox* spnPaperWidth;
    QDoubleSpinBox* spnPaperHeight;
    QCheckBox* chkLandscape;
    QDoubleSpinBox* spnMargin;
    QRadioButton* optFit;
    QRadioButton* optScale;
    QDoubleSpinBox* spnScale;
    QDoubleSpinBox* spnTolerance;
    QDoubleSpinBox* spnDrawSpeed;
    QDoubleSpinBox* spnTravelSpeed;
    QSpinBox* spnPlotPens;
    QLabel* lblSummary;
    QRadioButton* optGcode;
    QRadioButton* optThetaRho;
    QGroupBox* fraMachine;
    QComboBox* cmbProfile;
    QStackedWidget* stkProfile;
    QSpinBox* spnServoUp;
    QSpinBox* spnServoDown;
    QDoubleSpinBox* spnDwell;
    QDoubleSpinBox* spnZUp;
    QDoubleSpinBox* spnZDown;
    QDoubleSpinBox* spnPlungeFeed;
    QSpinBox* spnLaserPower;
    QSpinBox* spnPasses;
    QPlainTextEdit* txtTemplate;
    QComboBox* cmbOrigin;
    QRadioButton* optPenPause;
    QRadioButton* optFilePerPen;
    QComboBox* cmbTrackEnds;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // OK: refused while a number in use is out of its range.
    void accept() override;

private:
    void buildMachine();
    void updateStates();
    // The choices of the last accepted dialog, and keeping these.
    void restoreChoices(qsizetype drawings);
    void rememberChoices() const;
    // What keeps the G-code from being written, in a sentence, or empty.
    QString machineError() const;
    void updatePlot();
    void updateSummary();

    ExportScene scene_;
    PlotDrawing plot_;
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
