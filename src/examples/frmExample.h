#pragma once

#include "common/AtomicFile.h"
#include "examples/ExamplesFile.h"
#include "forms/FormKit.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QGroupBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace orbelin {

class DrawingRun;
class SpiralControls;
class PictureBox;
struct SharedState;
struct Services;

// The example browser: shows the examples of the examples file one at a time, the bitmap over the
// list of the parameter records that drew it. The user steps through them with wrap-around,
// deletes the one shown, or sets one of its records into the main window's controls. Modeless,
// owned by the main window; it reads the file once, when it is made, and is destroyed when it
// closes.
class frmExample : public QDialog {
    Q_OBJECT
public:
    // Applies records through `controls`; refuses while `run` is under way. Apply is unavailable
    // when no image exists.
    frmExample(QWidget* owner, SpiralControls& controls, const DrawingRun& run, bool imageExists,
               SharedState& state, Services& services);

    QFrame* Frame2;
    PictureBox* PicEx;
    QLabel* lblErrPic;
    QLabel* lblErr;
    QPushButton* cmdPrevious;
    QPushButton* cmdDel;
    QPushButton* cmdNext;
    QGroupBox* Frame1;
    QListWidget* lstPar;
    QPushButton* cmdApply;
    QPushButton* cmdOk;

    // Shows the example ExampleIndex of the shared state: caption, bitmap and record lines. The
    // record lines are added to lstPar; callers clear it first.
    void ShowExample();
    // Rewrites the examples file without the example with this ordinal (its bitmap stays).
    FileStatus DelExample(qint16 ordinal);

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdDel_Click();
    void cmdApply_Click();
    void cmdOk_Click();

    // What was read from the file when the browser was made. Line numbers count from 1.
    const QStringList& Lines() const { return Lines_; }
    int LineCount() const { return int(Lines_.size()); }
    const QList<int>& ExampleStart() const { return scan_.starts; }
    int ExampleCount() const { return scan_.count(); }

private:
    void Form_Load();
    void showNotFound();

    SpiralControls& controls_;
    const DrawingRun& run_;
    bool imageExists_;
    SharedState& state_;
    Services& services_;
    ExamplesFile file_;
    QStringList Lines_;
    ExamplesScan scan_;
    // Places this form's controls in twips.
    TwipsPlacer place;
};

} // namespace orbelin
