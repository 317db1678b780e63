#pragma once

#include "common/Twips.h"
#include "forms/FormKit.h"
#include "forms/Services.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbelin {

// The new image dialog: a name, a width and a height in pixels, centimetres or inches. Ok checks
// the size against the unit's limit, closes the dialog and says `sizeChosen` with the new image's
// outer size in twips and its name. Made for one showing, so every showing starts from its defaults.
class DialogNew : public QDialog {
    Q_OBJECT
public:
    DialogNew(Services& services, QWidget* parent);

    QLabel* Label1;
    QLineEdit* txtName;
    QGroupBox* Frame1;
    QLabel* lblWidth;
    QLineEdit* txtWidthSize;
    QLabel* lblHeight;
    QLineEdit* txtHeightSize;
    QComboBox* cmbParameter;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The unit now chosen, and the unit the two size fields are written in.
    ScaleUnit UnitMode = ScaleUnit::Pixels;
    ScaleUnit PrevUnitMode = ScaleUnit::Pixels;

    void cmbParameter_Click();
    // A typed character for a size field: the same code to take it, 0 to drop it.
    static int txtSize_KeyPress(int keyAscii);
    void OKButton_Click();
    void CancelButton_Click();

signals:
    // Ok with a size within the limits: the dialog is closed already.
    void sizeChosen(double widthTwips, double heightTwips, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    Services& services_;
    const Twips& twips_;
    // Places this form's controls in twips.
    TwipsPlacer place;
};

} // namespace orbelin
