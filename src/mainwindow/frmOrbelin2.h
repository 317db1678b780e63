#pragma once

#include "common/AtomicFile.h"
#include "common/SharedState.h"
#include "desktop/RecentFiles.h"
#include "document/Document.h"
#include "explore/ExploreRules.h"
#include "forms/CommandStates.h"
#include "forms/FormKit.h"
#include "forms/Services.h"
#include "forms/SpiralControls.h"
#include "forms/cdgOrbelin2.h"

#include <QMainWindow>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QDockWidget;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;
class QToolButton;
class QTimer;

namespace orbelin {

struct Design;

class CanvasView;
class DrawingsPanel;
class ParameterPanel;
class ColorBox;
class PictureBox;
class frmColor;
class frmExample;
class frmAbout;
class DrawingRun;
class SlideRecorder;
class Photos;
class ExampleAdder;
class BackgroundWork;
class WorkControl;
class frmEvolve;

// The main window: menus, toolbar, the tool and parameter panels, and the canvas in its frame.
// It is the form: its handlers keep their fixed names and hand the work to the feature objects
// (the drawing run, snapshots, slide recording, photos and the clipboard, the colour window, the
// examples browser), each given only the parts it needs. Its handlers are split over several
// files of this folder by the feature they serve.
class frmOrbelin2 : public QMainWindow, public SpiralControls {
    Q_OBJECT
public:
    frmOrbelin2(SharedState& state, Services& services, QWidget* parent = nullptr);
    ~frmOrbelin2() override;

    SharedState& state() { return state_; }
    Services& services() { return services_; }

    // Whether an image exists: the tool panel is shown once the first image is made or loaded.
    bool imageExists() const;

    // Menus.
    QMenu* mnuFile;
    QAction* mnuNew;
    QAction* mnuLoadPhoto;
    QAction* mnuOpenDesign;
    QAction* mnuSpiller1;
    QAction* mnuSave;
    QAction* mnuSaveAs;
    QAction* mnuExport;
    QAction* mnuSpiller2;
    QAction* mnuPrint;
    QAction* mnuSpiller3;
    QAction* mnuExit;
    QMenu* mnuEdit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuSpiller4;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QMenu* mnuDrawing; // Edit > Drawing: the commands on the drawing selected in the Drawings panel
    QAction* mnuDrawingShow;
    QAction* mnuDrawingDelete;
    QAction* mnuDrawingUp;
    QAction* mnuDrawingDown;
    QAction* mnuDrawingDuplicate;
    QAction* mnuDrawingApply;
    QAction* mnuDrawingReplace;
    QAction* mnuDrawingRecolour;
    QMenu* mnuCenter;
    QAction* mnuSet;
    QAction* mnuCenterPic;
    QMenu* mnuExamples;
    QAction* mnuView;
    QAction* mnuAdd;
    QMenu* mnuZoom; // the View menu: zoom and the preview
    QAction* mnuZoomIn;
    QAction* mnuZoomOut;
    QAction* mnuZoomFit;
    QAction* mnuZoomActual;
    QAction* mnuFitLarge; // a new canvas larger than the view is fitted (else centred on the spiral)
    // Edit > Surprise me, Back and Evolve: exploring curves (see src/explore).
    QAction* mnuSpiller6;
    QAction* mnuSurprise;
    QAction* mnuSurpriseBack;
    QAction* mnuEvolve;
    QAction* tbrSurprise; // the toolbar's die, after the About button
    QAction* mnuSpiller5;
    QAction* mnuPreview;
    QAction* mnuViewDrawings;
    QMenu* mnuHelp;
    QAction* mnuContents; // the manual
    QAction* mnuAbout;
    QMenu* mnuPic; // the canvas's pop-up menu, never in the menu bar
    QAction* mnuPicCopy;
    QAction* mnuPicPaste;

    // Panels and toolbar. Buttons(index) gives the toolbar's entries by their 1-based index
    // (separators included); Buttons(ToolbarButton::Save) a button by its name.
    QWidget* cbrOrbelin;
    QToolBar* tbrOrbelin;
    QToolButton* tbrCenterButton;
    QAction* Buttons(int index) const;
    QAction* Buttons(ToolbarButton button) const { return Buttons(int(button)); }
    QWidget* cbrTools;
    QWidget* cbrprogress;

    // Tool panel.
    QFrame* FraTools;
    QPushButton* cmdStart;
    QPushButton* cmdClear;
    QGroupBox* fraType;
    QRadioButton* optSimple;
    QFrame* FraSimple;
    QLabel* lblPen;
    ColorBox* picPen;
    QRadioButton* opt3D;
    QFrame* fra3D;
    QLabel* lblStart;
    ColorBox* picStart;
    QLabel* lblEnd;
    ColorBox* picEnd;
    QGroupBox* fraBack;
    ColorBox* picBack;
    QGroupBox* fraSlide;
    QCheckBox* chkSave;
    QPushButton* cmdOptions;

    // Parameter panel.
    // The parameter panel; the members below are its controls.
    ParameterPanel* parameterPanel;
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
    QProgressBar* ProgressDraw;
    QListWidget* lstExamples;
    QScrollBar* hscSlide;

    // The status line, shown once an image exists: the next drawing and the zoom. It is
    // kStatusLineTwips high and takes its height from the window's for the canvas frame.
    static constexpr int kStatusLineTwips = 300;
    QLabel* lblNextDrawing;
    QLabel* lblZoom;
    QLabel* lblSeed; // the seed of the last surprise

    // The Drawings panel, docked on the right: the document's drawings, the latest on top.
    QDockWidget* dckDrawings;
    DrawingsPanel* drawingsPanel;
    QListWidget* lstDrawings;

    // Canvas.
    QFrame* fradraw;
    PictureBox* picDraw;
    cdgOrbelin2 cdg;
    // The canvas as seen in its frame: scrolling, the drag, the pointer, centre mode.
    CanvasView& canvasView() { return *view_; }

    // The colour window: made on first use, lives as long as the main window.
    frmColor& colorWindow();
    bool hasColorWindow() const { return colorWindow_ != nullptr; }

    // A blank canvas of the given outer size (twips) named `name`: flags reset, panels shown,
    // centre in the middle, the colour window beside the main window.
    void MakeNewImage(double widthTwips, double heightTwips, const QString& name);
    // A blank canvas of the design's size and background, named `name`, with each of its drawings
    // drawn again and its records listed, as if just drawn.
    // `drawn` (see drawDesign) is the canvas when made over `drawnOn`, the canvas's backdrop.
    void openDesign(const Design& design, const QString& name, const QImage& drawn = {},
                    const Backdrop& drawnOn = {});
    // Draws the drawings over `backdrop` into `drawn` (on a worker; see runWork), the same pixels as
    // the document's render; a cancel is seen between drawings.
    static FileStatus drawDesign(const Backdrop& backdrop, const QList<DrawnSpiral>& drawings, QImage& drawn,
                                 WorkControl& control);
    // Shows the tool and parameter panels (once an image exists they stay).
    void showPanels();

    // The canvas view (see CanvasView).
    void CheckScrollable();
    // Places the colour window against the main window's right edge, or inside it when the main
    // window is maximised or the colour window would not fit on the screen beside it. Once the
    // person has moved it elsewhere (in this session or one before), it keeps that place relative
    // to the main window, on the screen.
    void placeColorWindow();
    // Shows the colour window beside the main window, placed as above.
    void showColorWindowBeside();
    // The paste items follow the clipboard: enabled exactly when it holds a picture.
    void refreshPasteItems();
    // Enables or disables a top-level menu (its items do nothing while it is disabled).
    void setMenuEnabled(QMenu* menu, bool enabled) { CommandStates::setMenuEnabled(menu, enabled); }
    bool menuEnabled(QMenu* menu) const { return CommandStates::menuEnabled(menu); }
    // The enabled states of the commands, by named groups.
    CommandStates& commands() { return *commands_; }
    // The document on the canvas: its flags and name, saving, and the undo step.
    Document& document() { return *document_; }

    // Commands (menu items and toolbar buttons of the same command run the same handler).
    void mnuNew_Click();
    void mnuLoadPhoto_Click();
    void mnuOpenDesign_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExport_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSet_Click();
    void mnuCenterPic_Click();
    void mnuView_Click();
    void mnuAdd_Click();
    void mnuContents_Click();
    void mnuAbout_Click();
    void mnuZoomIn_Click();
    void mnuZoomOut_Click();
    void mnuZoomFit_Click();
    void mnuZoomActual_Click();
    void mnuPreview_Click();
    void mnuViewDrawings_Click();
    void mnuDrawingShow_Click();
    void mnuDrawingDelete_Click();
    void mnuDrawingUp_Click();
    void mnuDrawingDown_Click();
    void mnuDrawingDuplicate_Click();
    void mnuDrawingApply_Click();
    void mnuDrawingReplace_Click();
    void mnuDrawingRecolour_Click();
    void mnuFitLarge_Click();
    void mnuSurprise_Click();
    void mnuSurpriseBack_Click();
    void mnuEvolve_Click();
    // The Evolve window while it is open, else null.
    frmEvolve* evolveWindow() const;
    void cmdStart_Click();
    void cmdClear_Click();
    void chkSave_Click();
    void cmdOptions_Click();
    void hscSlide_Change(int value);
    void picPen_Click();
    void picStart_Click();
    void picEnd_Click();
    void picBack_Click();
    void optSimple_Click();
    void opt3D_Click();

    // Documents.
    bool OfferToSave(SaveQuestion question);
    bool SaveWithDialog();
    // One tracer call for the current controls (a pass of a run, drawn on its own).
    void DrawSpiral();

    // The spiral controls as the features see them.
    SpiralParameters parameters(int type) const override;
    void applyRecord(const SpiralParameters& record) override;
    void setType(SpiralType type) override;
    void chooseColorTarget(ColorTarget target) override;
    void setTargetColor(ColorTarget target, ColorValue color) override;
    void setControlsLocked(bool locked) override;

    // The drawing run; whether one, or long work beside the window (an export), is under way
    // (events are processed meanwhile, so other handlers can run; they leave the document alone).
    DrawingRun& drawingRun();
    bool runUnderWay() const;
    // The document's drawings (the canvas is their render; the records list holds the shown ones').
    const DrawingList& drawingList() const { return document_->drawings(); }

    // Makes `target` the colour target: its marker turns red and the other three black, and the
    // colour window's caption names it. No snapshot.
    void markColorTarget(ColorTarget target);

    // Loads a picture file named outside the open dialog (on the command line, or dropped on the
    // window) as Load photo loads the one it is given; a file that cannot be read is told.
    void openPhotoFile(const QString& path);
    // Opens the design in the file at `path` as Open design opens the one it is given.
    void openDesignFile(const QString& path);

    // File > Open Recent: the last ten designs and pictures opened or saved, kept in the settings.
    QMenu* mnuRecent;
    // Puts a file at the top of Open Recent.
    void rememberRecent(RecentKind kind, const QString& path);

    // Long work running beside the window (an export), else null.
    BackgroundWork* backgroundWork() const { return work_; }

    // The photos and the clipboard: whether a picture is being read, and its cancelling.
    Photos& photos() { return *photos_; }

    // The example browser while it is shown, else null.
    frmExample* exampleBrowser() const;
    // Shows the example browser. One already shown is brought forward, or, with `reread`, closed
    // and made anew so that it reads the examples file again.
    void showExampleBrowser(bool reread);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildToolPanel();
    void buildParameterPanel();
    void buildCanvas();
    void buildStatusLine();
    // Surprise me, Back and Evolve: their menu items, toolbar button and seed in the status line.
    void buildExplore();
    // What a surprise or a child must be on this canvas (see ExploreLimits).
    ExploreLimits exploreLimits() const;
    // Puts an explored curve into the controls, its scale into the scale box.
    void applyExplored(const SpiralParameters& spiral);
    void showSurpriseBack();
    // The Drawings panel, its dock, Edit > Drawing and View > Drawings.
    void buildDrawingsPanel();
    // The room a docked, shown Drawings panel takes beside the client area (0 otherwise), and the
    // smallest window: the client's smallest size with that room beside it.
    static constexpr int kMinimumClient = 564;
    int panelRoom() const;
    void keepRoomForPanel();
    // The selected drawing's outline over the canvas, and the Undo and Redo items naming their step.
    void showSelectedDrawing();
    void showHistorySteps();
    // The preview and the readout follow the controls: asked for by every change that shapes the
    // next drawing, done once when the changes of one event are over.
    void refreshPreview();
    void showNextDrawing();
    void showZoom(double factor);
    void connectHandlers();
    // Puts the centre of the first circle in the middle of the canvas.
    void centerOnPicture();
    void setTabOrder();
    // Brings the colour window forward with the keyboard focus on its first slider.
    void focusColorWindow();
    void Form_Load();
    void Form_Resize();
    // The unload handler: false keeps the window open.
    bool Form_Unload();
    // A close request while a drawing run is under way: the closing question, then the run stops
    // and the window closes once it has ended, or (Cancel) the run carries on.
    void closeDuringRun();
    void layoutPanels();
    // The canvas's pop-up menu at a place on the screen; the paste items follow the clipboard after.
    void showCanvasMenu(QPoint globalPos);
    void sliderCaption(QScrollBar* slider, int value);
    void cmbScale_Click(int index);
    void cmbScale_Enter();
    // Whether a key press is the shortcut of one of the menu items.
    bool isMenuShortcut(const QKeyEvent& key) const;

    SharedState& state_;
    Services& services_;
    frmColor* colorWindow_ = nullptr;
    bool centredOnce_ = false;
    bool printFitsPage_ = false; // the size last chosen in the printer dialog: fit to page or actual size
    QAction* tbrButtons_[15] = {};
    QTimer* previewTimer_ = nullptr;
    // The controls before each surprise, the latest last (Edit > Back).
    QList<SpiralParameters> surpriseBack_;
    frmEvolve* evolve_ = nullptr;

    // The features the form delegates to.
    std::unique_ptr<CommandStates> commands_;
    CanvasView* view_ = nullptr;
    Document* document_ = nullptr;
    DrawingRun* run_ = nullptr;
    SlideRecorder* slides_ = nullptr;
    Photos* photos_ = nullptr;
    ExampleAdder* examples_ = nullptr;
    BackgroundWork* work_ = nullptr;
    // Runs `job` on a worker as `what` (see BackgroundWork), then tells a failure that was not a
    // cancel as "The file could not be exported to <path>".
    void startExportWork(const QString& what, const QString& path,
                         std::function<FileStatus(WorkControl&)> job);
    // Runs `job` on a worker as `what` and waits for it in an event loop of its own, so the window
    // goes on painting and answering (see BackgroundWork): the outcome, or nothing when it was
    // cancelled. A close answered meanwhile closes the window once the work has stopped.
    std::optional<FileStatus> runWork(const QString& what, std::function<FileStatus(WorkControl&)> job);

    // Where the person put the colour window, from the main window's top left corner (remembered
    // across sessions); the place placeColorWindow() last gave it, and whether it is giving one.
    std::optional<QPoint> colorOffset_;
    QPoint colorPlacedAt_;
    bool placingColor_ = false;
    QObject* colorMoves_ = nullptr;

    // Closes the windows the main window owns (the colour window excepted) as it closes.
    void closeOwnedWindows();
    // The closing question asked during a run is up; the close was answered and waits for the
    // run to end, with the answer.
    bool askingToClose_ = false;
    bool closeAnswered_ = false;
    ClosingChoice closeChoice_;

    // The type whose switch ran last (Simple at start), so that choosing it again does nothing.
    quint8 switchedType_ = 1;
    // Load photo with the file given, or asked for in the open dialog when `given` is empty.
    void loadPhoto(const QString& given);
    // Makes the picture just put on the canvas, read from the file `name`, the document.
    void takePhoto(const QString& name);
    // Open Recent's menu, built again from the settings as it opens; a chosen file that is gone is
    // told and taken off the list.
    void buildRecentMenu();
    void fillRecentMenu();
    void openRecent(const RecentFile& file);
    // The main window's size, place and panels as the person left them, and back.
    void restoreWindowLayout();
    // The parameter panel's columns and sliders share the window's width.
    void stretchParameterPanel();
    // The height of the panel under the canvas (the parameter panel and the progress bar), in twips.
    int panelTwips() const;
    // The parameter panel changed its height with the kind chosen.
    void parameterPanelResized();
    int panelHeight_ = 0;
    void saveWindowLayout();
    // Places this form's controls in twips.
    TwipsPlacer place;
};

} // namespace orbelin
