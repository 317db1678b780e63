#pragma once

#include "export/PrintReady.h"

#include <QGroupBox>
#include <QSize>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace orbelin {

// The PNG's choices in the export dialog: the canvas as it is (hard edges, the default), or the
// drawing redrawn with smooth edges at a width in pixels or on a paper at a resolution, with k x k
// samples a pixel and, if wanted, a transparent background.
class PngOptions : public QGroupBox {
    Q_OBJECT
public:
    PngOptions(QSize canvasSize, QWidget* parent = nullptr);

    // Nothing for the canvas as it is.
    std::optional<PrintReadyOptions> options() const;
    // The picture's size for the choices made.
    QSize outputSize() const;

    QRadioButton* optPngCanvas;
    QRadioButton* optPngSmooth;
    QRadioButton* optPngPixels;
    QSpinBox* spnPngWidth;
    QRadioButton* optPngPaper;
    QComboBox* cmbPngPaper;
    QSpinBox* spnPngDpi;
    QSpinBox* spnPngSamples;
    QCheckBox* chkPngTransparent;
    QLabel* lblPngSize;

private:
    void updateStates();

    QSize canvas_;
};

} // namespace orbelin
