#pragma once

#include "export/ExportFiles.h"
#include "export/PlotPaths.h"
#include "export/PrintReady.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orbelin {

class PngOptions;

// Asks what to export: the drawings as SVG (as they look, or laid out on paper for plotting), the
// canvas as PNG (or redrawn with smooth edges for print), an animated GIF of the drawings growing
// with its frames, delay, hold on the last frame and width, or the drawings as HPGL for a pen
// plotter. The animation needs a drawing. For
// plotting, the paper, margin, scale, tolerance and pen speeds are asked, and a summary of the
// plot (layers, paths, points, lengths and time) follows every change of them.
class DialogExport : public QDialog {
    Q_OBJECT
public:
    DialogExport(QSize canvasSize, qsizetype drawings, QWidget* parent = nullptr);

    ExportFormat format() const;
    AnimationOptions animationOptions() const;
    PlotOptions plotOptions() const;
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
    QSpinBox* spnFrames;
    QSpinBox* spnDelay;
    QCheckBox* chkHold;
    QSpinBox* spnHold;
    QSpinBox* spnWidth;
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
    QLabel* lblSummary;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void updateStates();
    void updatePlot();
    void updateSummary();

    ExportScene scene_;
    PlotDrawing plot_;
};

} // namespace orbelin
