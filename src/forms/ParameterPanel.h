#pragma once

#include "common/Twips.h"
#include "engine/SpiralParameters.h"

#include <QGroupBox>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace orbelin {

// The parameter panel under the canvas: the curve's kind at its head with the colouring and the
// repeats, then the pen width, the scale and the controls of the kind. For the classic circles
// these are the radii, the offset and the position of the second circle, laid out as they always
// were; the other kinds show their own controls in place of those.
class ParameterPanel : public QWidget {
    Q_OBJECT
public:
    ParameterPanel(const Twips& twips, QWidget* parent);

    // The height of the head rows, in twips.
    static constexpr int kHeadTwips = 660;

    // The panel's height at the kind chosen, in twips (the other kinds need more room).
    int heightTwips() const;
    // Lays the panel out `extra` pixels wider per column than it is designed.
    void stretch(int extra);

    CurveKindId kind() const;
    // Gives the parameters of the drawing the controls describe: a classic drawing (type 1 or 2,
    // as `gradient` says) stays one; a curve of another kind, with repeats or coloured along its
    // length becomes type 3 with its shape.
    void describe(SpiralParameters& spiral, bool gradient) const;
    // Sets the controls to a drawing's kind, shape, colouring and repeats (the classic sliders are
    // set by the window).
    void showShape(const SpiralParameters& spiral);

    // The head rows.
    QComboBox* cmbKind;
    QComboBox* cmbColouring;
    QSpinBox* spnCycles;
    QSpinBox* spnCopies;
    QSpinBox* spnTurnStep;
    QSpinBox* spnGrowStep;
    QSpinBox* spnSwitchbacks;

    // The classic frames.
    QGroupBox* fraRadiuses;
    QGroupBox* frawidth;
    QScrollBar* hscWidth;
    QGroupBox* fraposition;
    QRadioButton* optInner;
    QRadioButton* optOuter;
    QGroupBox* fraScale;
    QComboBox* cmbScale;
    QGroupBox* frafirst;
    QScrollBar* hscOuter;
    QGroupBox* frasecond;
    QScrollBar* hscInner;
    QGroupBox* fraOffset;
    QScrollBar* hscOffset;

    // The other kinds.
    QStackedWidget* stkKind;
    QComboBox* cmbRing;
    QComboBox* cmbWheel;
    QSpinBox* spnHole;
    QRadioButton* optFaceInside;
    QRadioButton* optFaceOutside;
    QTableWidget* tblArms;
    QPushButton* cmdAddArm;
    QPushButton* cmdRemoveArm;
    QComboBox* cmbTrack;
    QSpinBox* spnTrackTeeth;
    QSpinBox* spnSides;

signals:
    // A control that shapes the next drawing changed.
    void changed();
    // The kind changed, and with it the panel's height.
    void kindChanged();

private:
    void showKind();
    // Puts the wheel and hole controls (and for a track the face) on the page of the kind.
    void placeWheel(CurveKindId kind);
    void wheelChosen();
    void addArm(const RotorArm& arm);
    void ringChosen();
    void faceChosen();
    QSpinBox* spin(const char* name, int minimum, int maximum, int value, const QString& tip);

    const Twips& twips_;
    QWidget* head_;
    QWidget* kitPage_;
    QWidget* rotorsPage_;
    QWidget* trackPage_;
    QWidget* wheelHome_[2] = {};
    QLabel* lblCycles_;
    bool showing_ = false;
};

} // namespace orbelin
