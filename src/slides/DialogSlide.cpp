/*
 * Builds the slide options dialog: a working folder chosen through a path box, a folder list and a
 * drive list, and a slider for the number of slides. The constructor lays out the controls in
 * twips, wires them and then loads the shared state into them. The folder and drive lists follow
 * each other. The slider writes the slide count into the shared state as it moves. The folder is
 * written only when OK accepts a path that is a folder, or that has just been made one. Escape
 * presses OK.
 */
#include "slides/DialogSlide.h"
#include "forms/FormKit.h"
#include "forms/Titles.h"

#include "slides/FolderList.h"
#include "slides/SlideFrames.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace orbelin {

DialogSlide::DialogSlide(SharedState& state, const Services& services, QWidget* owner)
    : QDialog(owner), state_(state), services_(services), place(services.twips) {
    setUpFixedDialog(this, QStringLiteral("DialogSlide"), QStringLiteral("Slide Options"), services_.twips,
                     5040, 5400);

    fraFolder = named(new QGroupBox(QStringLiteral("Working folder"), this), "fraFolder");
    place(fraFolder, 120, 60, 4800, 3480);
    lblPath = named(new QLabel(QStringLiteral("Path:"), fraFolder), "lblPath");
    place(lblPath, 120, 300, 1455, 255);
    txtPath = named(new QLineEdit(fraFolder), "txtPath");
    place(txtPath, 120, 555, 4560, 315);
    lblDir = named(new QLabel(QStringLiteral("Dirictories:"), fraFolder), "lblDir");
    place(lblDir, 120, 960, 1455, 255);
    DirFolder = named(new FolderList(fraFolder), "DirFolder");
    place(DirFolder, 120, 1215, 4560, 1500);
    Label1 = named(new QLabel(QStringLiteral("Drives:"), fraFolder), "Label1");
    place(Label1, 120, 2790, 1455, 255);
    Drive = named(new DriveList(fraFolder), "Drive");
    place(Drive, 120, 3045, 4560, 315);
    lblPath->setBuddy(txtPath);
    lblDir->setBuddy(DirFolder);
    Label1->setBuddy(Drive);

    // Titled for 10 to match the slider's starting value; Form_Load then sets both from the shared
    // state.
    fraSlide = named(new QGroupBox(slideCountCaption(10), this), "fraSlide");
    place(fraSlide, 120, 3660, 4800, 1035);
    sldSlide = named(new QSlider(Qt::Horizontal, fraSlide), "sldSlide");
    // QSlider clamps values outside this range, so a stored count outside it shows as the nearest
    // end.
    sldSlide->setRange(kSlideCountMin, kSlideCountMax);
    sldSlide->setSingleStep(1);
    sldSlide->setPageStep(5);
    sldSlide->setTickPosition(QSlider::TicksBelow);
    sldSlide->setTickInterval(5);
    sldSlide->setValue(10);
    place(sldSlide, 120, 300, 4560, 555);

    cmdOk = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOk");
    place(cmdOk, 1860, 4860, 1335, 375);
    QFont bold = cmdOk->font();
    bold.setBold(true);
    cmdOk->setFont(bold);
    cmdOk->setToolTip(QStringLiteral("Click to close options"));
    cmdOk->setDefault(true);

    connect(Drive, &QComboBox::currentIndexChanged, this, &DialogSlide::Drive_Change);
    connect(DirFolder, &FolderList::changed, this, &DialogSlide::DirFolder_Change);
    // A folder picked in the list shows in the path box, so that OK takes the folder the user sees chosen.
    connect(DirFolder, &FolderList::highlighted, txtPath, &QLineEdit::setText);
    connect(sldSlide, &QSlider::valueChanged, this, &DialogSlide::sldSlide_Change);
    // Both signals run the same handler; it only sets the title and the count, so running it twice
    // for one move gives the same result.
    connect(sldSlide, &QSlider::sliderMoved, this, &DialogSlide::sldSlide_Change);
    connect(cmdOk, &QPushButton::clicked, this, &DialogSlide::cmdOk_Click);

    // The connections are made before this, so the slider value loaded here reaches the handler
    // and the shared state.
    Form_Load();
}

void DialogSlide::Form_Load() {
    // A folder that is gone (or cannot be listed) gives way to the application folder.
    if (!DirFolder->setPath(state_.SlideFolder)) {
        state_.SlideFolder = services_.appFolder;
        // The application folder is used even if this second setPath fails.
        DirFolder->setPath(state_.SlideFolder);
    }
    txtPath->setText(DirFolder->path());
    Drive->showDriveOf(DirFolder->path());
    // A stored count outside the slider's range is clamped, and the clamped value is written back
    // through sldSlide_Change. If the count is 10, nothing changes and no signal fires, hence the
    // explicit title below.
    sldSlide->setValue(state_.SlideCount);
    fraSlide->setTitle(slideCountCaption(sldSlide->value()));
}

void DialogSlide::Drive_Change() {
    // A volume that cannot be listed puts the list back to the drive of the open folder.
    if (!DirFolder->setPath(Drive->drive()))
        Drive->showDriveOf(DirFolder->path());
}

void DialogSlide::DirFolder_Change() {
    txtPath->setText(DirFolder->path());
    Drive->showDriveOf(DirFolder->path());
}

void DialogSlide::sldSlide_Change(int value) {
    fraSlide->setTitle(slideCountCaption(value));
    // Kept as quint8, so only the low 8 bits of the value are stored.
    state_.SlideCount = quint8(value);
}

QMessageBox::StandardButton DialogSlide::ask(QMessageBox::Icon icon, const QString& text,
                                             QMessageBox::StandardButtons buttons) {
    // Every question from this dialog carries the slide-question title; the button pressed comes
    // back from the services' prompts.
    MessageQuestion q;
    q.icon = icon;
    q.title = titles::slideQuestion();
    q.text = text;
    q.buttons = buttons;
    return services_.prompts->message(this, q);
}

void DialogSlide::cmdOk_Click() {
    // An empty box is filled with the list's folder and the dialog stays open; a second OK then
    // takes that folder.
    if (txtPath->text().isEmpty()) {
        txtPath->setText(DirFolder->path());
        return;
    }
    // A relative path is taken from the folder the list shows.
    const QString path = QDir::cleanPath(QDir(DirFolder->path()).absoluteFilePath(txtPath->text()));
    const QFileInfo info(path);
    if (!info.exists()) {
        if (ask(QMessageBox::Question, QStringLiteral("Folder doesn't exist. Do you want to create folder?"),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            txtPath->setFocus();
            return;
        }
        // The status tests false on failure and carries the error text shown below.
        const FileStatus made = createFolder(path);
        if (!made) {
            ask(QMessageBox::Critical,
                QStringLiteral("The folder ") + QDir::toNativeSeparators(path) +
                    QStringLiteral(" could not be created.") + u'\n' + made.error,
                QMessageBox::Ok);
            txtPath->setFocus();
            return;
        }
    } else if (!info.isDir()) {
        ask(QMessageBox::Warning,
            QDir::toNativeSeparators(path) + QStringLiteral(" is a file, not a folder.") + u'\n' +
                QStringLiteral("Please choose a folder for the slides."),
            QMessageBox::Ok);
        txtPath->setFocus();
        return;
    }
    // The only place the folder in the shared state is set from the box; every failed check above
    // returns first and leaves it as it was.
    state_.SlideFolder = path;
    accept();
}

void DialogSlide::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape is taken over: it goes through OK with all of OK's checks, so the dialog
    // cannot be cancelled with it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orbelin
