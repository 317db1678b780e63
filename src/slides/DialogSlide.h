#pragma once

#include "common/SharedState.h"
#include "forms/FormKit.h"
#include "forms/Services.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace orbelin {

class DriveList;
class FolderList;

// The slide options: the folder the frames go to and the number of slides per drawing. Modal,
// fixed, centred on its owner; made for one showing and destroyed when it closes. The slider's
// value goes into SlideCount at once; OK sets SlideFolder, offering to create a missing folder.
class DialogSlide : public QDialog {
    Q_OBJECT
public:
    DialogSlide(SharedState& state, const Services& services, QWidget* owner);

    QGroupBox* fraFolder;
    QLabel* lblPath;
    QLineEdit* txtPath;
    QLabel* lblDir;
    FolderList* DirFolder;
    QLabel* Label1;
    DriveList* Drive;
    QGroupBox* fraSlide;
    QSlider* sldSlide;
    QPushButton* cmdOk;

    void Drive_Change();
    void DirFolder_Change();
    void sldSlide_Change(int value);
    void cmdOk_Click();

protected:
    // Esc presses OK, which is also the cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons);

    SharedState& state_;
    const Services& services_;
    // Places this form's controls in twips.
    TwipsPlacer place;
};

} // namespace orbelin
