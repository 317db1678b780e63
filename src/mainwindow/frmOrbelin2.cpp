// Building the main window: menus, toolbar, panels and canvas, and wiring their handlers.
#include "mainwindow/frmOrbelin2.h"
#include "forms/FormKit.h"
#include "forms/Titles.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "desktop/PictureDrop.h"
#include "desktop/StandardShortcuts.h"
#include "document/DrawingsPanel.h"
#include "examples/ExampleAdder.h"
#include "forms/ColorBox.h"
#include "forms/FocusScrollBar.h"
#include "forms/Icons.h"
#include "forms/ParameterPanel.h"
#include "photos/Photos.h"
#include "run/DrawingRun.h"
#include "slides/SlideRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace orbelin {

namespace {

// Adds a menu item under its object name. An empty key sequence, the default, leaves the item with
// no shortcut, as with Fit Large New Canvases and the canvas popup's Copy and Paste.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
    QAction* a = named(menu->addAction(caption), name);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

// Separators are actions too. They are named like the items so tests and code can find them by
// object name.
QAction* separator(QMenu* menu, const char* name) {
    return named(menu->addSeparator(), name);
}

} // namespace

// The prompts service and this window become the common dialog's owner for every Show... call.
// `place` is built from the services' twips converter and puts controls at positions given in
// twips.
frmOrbelin2::frmOrbelin2(SharedState& state, Services& services, QWidget* parent)
    : QMainWindow(parent), cdg(*services.prompts, this), state_(state), services_(services),
      place(services.twips) {
    setObjectName(QStringLiteral("frmOrbelin2"));
    setWindowTitle(titles::program());
    setWindowIcon(icons::appIcon());
    // The controls were laid out for an 8-point sans-serif face.
    setFont(formFont(this, 8));

    // The central widget paints itself in the workspace colour. The system colour is resolved
    // against the widget's own palette into an RGB value before it goes into the Window role.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmOrbelin2Client"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window,
                 QColor::fromRgb(resolveColor(systemColor(SystemColor::AppWorkspace), pal)));
    central->setPalette(pal);
    setCentralWidget(central);

    // The build order matters. CanvasView needs picDraw and fradraw from buildCanvas.
    // CommandStates needs the menus, toolbar actions and push buttons. Document and DrawingRun
    // need commands_, and DrawingRun also needs document_. connectHandlers needs view_ and the
    // parameter panel.
    buildMenus();
    buildRecentMenu();
    buildToolbar();
    buildToolPanel();
    buildParameterPanel();
    buildCanvas();
    // Created once the canvas frame and picture box exist, and before connectHandlers connects its
    // centerChosen, zoomChanged and popupRequested signals.
    view_ = new CanvasView(*picDraw, *fradraw, state_);
    buildStatusLine();
    buildExplore();
    // The panels have the ordinary window colour; only the window's own background and the
    // canvas frame show the workspace colour.
    for (QWidget* panel : {cbrOrbelin, cbrTools, cbrprogress}) {
        // Child widgets inherit the central widget's workspace palette, so each panel's Window
        // role is reset to the application's ordinary window colour.
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        panel->setPalette(p);
    }
    // These are the menus, items, toolbar buttons and push buttons CommandStates is built from.
    // Buttons() returns nullptr outside 1..14, and buildToolbar fills every slot in that range.
    CommandStates::Actions actions;
    actions.editMenu = mnuEdit;
    actions.centerMenu = mnuCenter;
    actions.mnuNew = mnuNew;
    actions.mnuLoadPhoto = mnuLoadPhoto;
    actions.mnuOpenDesign = mnuOpenDesign;
    actions.mnuSave = mnuSave;
    actions.mnuSaveAs = mnuSaveAs;
    actions.mnuExport = mnuExport;
    actions.mnuPrint = mnuPrint;
    actions.mnuExit = mnuExit;
    actions.mnuUndo = mnuUndo;
    actions.mnuRedo = mnuRedo;
    actions.mnuPaste = mnuPaste;
    actions.mnuPicPaste = mnuPicPaste;
    actions.mnuAdd = mnuAdd;
    actions.tbrNew = Buttons(ToolbarButton::New);
    actions.tbrLoad = Buttons(ToolbarButton::Load);
    actions.tbrSave = Buttons(ToolbarButton::Save);
    actions.tbrPrint = Buttons(ToolbarButton::Print);
    actions.tbrUndo = Buttons(ToolbarButton::Undo);
    actions.tbrRedo = Buttons(ToolbarButton::Redo);
    actions.tbrCenter = Buttons(ToolbarButton::Center);
    actions.cmdStart = cmdStart;
    actions.cmdClear = cmdClear;
    // commands_ is owned here and must be built before Document and DrawingRun, which both keep
    // references to it.
    commands_ = std::make_unique<CommandStates>(actions);
    document_ =
        new Document({state_, services_, *commands_, cdg, *picDraw, *picBack, *lstExamples, *this}, this);
    // Document hands its long jobs to runWork with a caption. Each job receives a WorkControl and
    // returns a FileStatus, and the lambda only forwards both.
    document_->setWorkRunner([this](const QString& what, std::function<FileStatus(WorkControl&)> job) {
        return runWork(what, std::move(job));
    });
    run_ = new DrawingRun(
        {state_, *this, *commands_, *document_, *picDraw, *ProgressDraw, *hscSlide, *cmdStart, *this}, this);
    buildDrawingsPanel();
    photos_ = new Photos({services_, cdg, *picDraw, *commands_, *this}, this);
    // The two callbacks let ExampleAdder start a new bitmap, as File > New does, and open the
    // example browser.
    examples_ = new ExampleAdder({state_, services_, *picDraw, *lstExamples, *this,
                                  [this] { mnuNew_Click(); }, [this] { showExampleBrowser(true); }},
                                 this);
    slides_ = new SlideRecorder({state_, services_, *picDraw, *hscSlide, *chkSave, *run_, *this}, this);
    // Runs after every control, panel and helper object exists, because it connects to their
    // signals.
    connectHandlers();
    addStandardShortcuts({mnuUndo, mnuRedo, mnuLoadPhoto, mnuExit, mnuCopy});
    // A dropped file goes the same way as a loaded photo, through openPhotoFile.
    new PictureDrop(*this, [this](const QString& file) { openPhotoFile(file); });
    setTabOrder();
    // The default size, 7155 by 7665 twips, is converted to pixels with the same converter as the
    // controls.
    resize(services_.twips.toPxX(7155), services_.twips.toPxY(7665));
    Form_Load();
    restoreWindowLayout();
    // The remembered layout may show or hide the Drawings panel: View > Drawings says which.
    mnuViewDrawings->setChecked(!dckDrawings->isHidden());
    // Runs last, once the restored layout has settled whether the Drawings panel is shown.
    keepRoomForPanel();
}

frmOrbelin2::~frmOrbelin2() {
    // Closing hides the children while this window's own part is already gone: a scale box
    // losing the focus with edited text would still report it. Nothing of theirs reaches the
    // window from here on.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Every member is named after itself. The bar holds File, Edit, Center, Examples, View and Help in
// that order. Several shortcuts are not the common ones: Ctrl+X exits, Ctrl+A is Save As, Ctrl+U
// and Ctrl+R undo and redo, Ctrl+V opens the examples, and Copy and Paste use Ctrl+Insert and
// Shift+Insert.
void frmOrbelin2::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = named(bar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuNew = menuItem(mnuFile, "mnuNew", QStringLiteral("&New bitmap"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuLoadPhoto =
        menuItem(mnuFile, "mnuLoadPhoto", QStringLiteral("&Load photo"), QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuOpenDesign = menuItem(mnuFile, "mnuOpenDesign", QStringLiteral("Open &design..."),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    mnuSpiller1 = separator(mnuFile, "mnuSpiller1");
    mnuSave = menuItem(mnuFile, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAs =
        menuItem(mnuFile, "mnuSaveAs", QStringLiteral("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuExport = menuItem(mnuFile, "mnuExport", QStringLiteral("&Export..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    mnuSpiller2 = separator(mnuFile, "mnuSpiller2");
    mnuPrint = menuItem(mnuFile, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuSpiller3 = separator(mnuFile, "mnuSpiller3");
    mnuExit = menuItem(mnuFile, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuEdit = named(bar->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    mnuUndo = menuItem(mnuEdit, "mnuUndo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuRedo = menuItem(mnuEdit, "mnuRedo", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuSpiller4 = separator(mnuEdit, "mnuSpiller4");
    mnuCopy = menuItem(mnuEdit, "mnuCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnuPaste =
        menuItem(mnuEdit, "mnuPaste", QStringLiteral("&Paste"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));

    mnuCenter = named(bar->addMenu(QStringLiteral("&Center")), "mnuCenter");
    mnuSet = menuItem(mnuCenter, "mnuSet", QStringLiteral("S&et"), QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuCenterPic = menuItem(mnuCenter, "mnuCenterPic", QStringLiteral("Cen&ter picture"),
                            QKeySequence(Qt::CTRL | Qt::Key_T));

    mnuExamples = named(bar->addMenu(QStringLiteral("Exa&mples")), "mnuExamples");
    mnuView = menuItem(mnuExamples, "mnuView", QStringLiteral("&View examples"),
                       QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuAdd =
        menuItem(mnuExamples, "mnuAdd", QStringLiteral("A&dd example"), QKeySequence(Qt::CTRL | Qt::Key_D));

    // The View menu (the examples browser's item keeps the name mnuView).
    mnuZoom = named(bar->addMenu(QStringLiteral("&View")), "mnuZoom");
    mnuZoomIn =
        menuItem(mnuZoom, "mnuZoomIn", QStringLiteral("Zoom &In"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Replaces the single shortcut with two, so Ctrl+= zooms in as well as Ctrl++.
    mnuZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    mnuZoomOut =
        menuItem(mnuZoom, "mnuZoomOut", QStringLiteral("Zoom &Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    mnuZoomFit =
        menuItem(mnuZoom, "mnuZoomFit", QStringLiteral("&Fit to Window"), QKeySequence(Qt::CTRL | Qt::Key_0));
    mnuZoomActual = menuItem(mnuZoom, "mnuZoomActual", QStringLiteral("&Actual Size"),
                             QKeySequence(Qt::CTRL | Qt::Key_1));
    // Checkable and without a shortcut; Preview below is checkable too.
    mnuFitLarge = menuItem(mnuZoom, "mnuFitLarge", QStringLiteral("Fit &Large New Canvases"));
    mnuFitLarge->setCheckable(true);
    mnuSpiller5 = separator(mnuZoom, "mnuSpiller5");
    mnuPreview = menuItem(mnuZoom, "mnuPreview", QStringLiteral("&Preview"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    mnuPreview->setCheckable(true);

    mnuHelp = named(bar->addMenu(QStringLiteral("&Help")), "mnuHelp");
    mnuContents = menuItem(mnuHelp, "mnuContents", QStringLiteral("&Contents"), QKeySequence(Qt::Key_F1));
    mnuAbout = menuItem(mnuHelp, "mnuAbout", QStringLiteral("A&bout..."), QKeySequence(Qt::CTRL | Qt::Key_B));

    // The canvas popup is parented to the window but never added to the bar. connectHandlers wires
    // its items directly, without the enabled-menu check the bar's items get.
    mnuPic = named(new QMenu(this), "mnuPic");
    mnuPicCopy = menuItem(mnuPic, "mnuPicCopy", QStringLiteral("Copy"));
    mnuPicPaste = menuItem(mnuPic, "mnuPicPaste", QStringLiteral("Paste"));
}

// The toolbar lives in cbrOrbelin, a plain child of the central widget placed in twips; it is not
// added to the main window's toolbar areas.
void frmOrbelin2::buildToolbar() {
    cbrOrbelin = named(new QWidget(centralWidget()), "cbrOrbelin");
    cbrOrbelin->setAutoFillBackground(true);
    tbrOrbelin = named(new QToolBar(cbrOrbelin), "tbrOrbelin");
    tbrOrbelin->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrOrbelin->setIconSize(QSize(16, 16));
    tbrOrbelin->setMovable(false);
    place(tbrOrbelin, 30, 30, 9075, 540);

    // Each button runs the handler of the menu item of the same command.
    auto button = [this](int index, const char* key, const QString& caption, const QString& tip,
                         void (frmOrbelin2::*handler)()) {
        QAction* a = tbrOrbelin->addAction(icons::toolbarIcon(key), caption);
        a->setObjectName(QStringLiteral("tbr") + QLatin1String(key));
        a->setToolTip(tip);
        a->setData(QString::fromLatin1(key));
        tbrButtons_[index] = a;
        connect(a, &QAction::triggered, this, handler);
    };
    // Separators take slots as well, at 1, 4, 7, 10, 12 and 14, so each index matches the item's
    // position counted from 1.
    auto separatorAt = [this](int index) { tbrButtons_[index] = tbrOrbelin->addSeparator(); };

    separatorAt(1);
    button(2, "New", QStringLiteral("New"), QStringLiteral("Create new image"), &frmOrbelin2::mnuNew_Click);
    button(3, "Load", QStringLiteral("Photo"), QStringLiteral("Load photo"),
           &frmOrbelin2::mnuLoadPhoto_Click);
    separatorAt(4);
    button(5, "Save", QStringLiteral("Save"), QStringLiteral("Save picture"), &frmOrbelin2::mnuSave_Click);
    button(6, "Print", QStringLiteral("Print"), QStringLiteral("Print picture"),
           &frmOrbelin2::mnuPrint_Click);
    separatorAt(7);
    button(8, "Undo", QStringLiteral("Undo"), QStringLiteral("Undo"), &frmOrbelin2::mnuUndo_Click);
    button(9, "Redo", QStringLiteral("Redo"), QStringLiteral("Redo"), &frmOrbelin2::mnuRedo_Click);
    separatorAt(10);

    // The Center button starts centre mode; its drop-down offers Set and Centre picture.
    auto* centerAction = new QAction(icons::toolbarIcon("Set"), QStringLiteral("Center"), this);
    centerAction->setObjectName(QStringLiteral("tbrSet"));
    centerAction->setToolTip(QStringLiteral("Set center of first circle"));
    centerAction->setData(QStringLiteral("Set"));
    connect(centerAction, &QAction::triggered, this, &frmOrbelin2::mnuSet_Click);
    auto* dropDown = named(new QMenu(this), "tbrCenterMenu");
    QAction* dropSet = named(dropDown->addAction(QStringLiteral("Set")), "tbrMenuSet");
    dropSet->setData(QStringLiteral("Set"));
    QAction* dropCenter = named(dropDown->addAction(QStringLiteral("Center picture")), "tbrMenuCenter");
    dropCenter->setData(QStringLiteral("Center"));
    connect(dropSet, &QAction::triggered, this, &frmOrbelin2::mnuSet_Click);
    connect(dropCenter, &QAction::triggered, this, &frmOrbelin2::mnuCenterPic_Click);
    // MenuButtonPopup makes the main part run Set and the arrow open the drop-down with Set and
    // Center picture.
    tbrCenterButton = named(new QToolButton(tbrOrbelin), "tbrCenterButton");
    tbrCenterButton->setDefaultAction(centerAction);
    tbrCenterButton->setMenu(dropDown);
    tbrCenterButton->setPopupMode(QToolButton::MenuButtonPopup);
    tbrCenterButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Like the toolbar's other buttons it stays out of the Tab order (the Center menu has the keys).
    tbrCenterButton->setFocusPolicy(Qt::NoFocus);
    tbrOrbelin->addWidget(tbrCenterButton);
    tbrButtons_[11] = centerAction;

    separatorAt(12);
    button(13, "About", QStringLiteral("About"), QStringLiteral("About Orbelin"),
           &frmOrbelin2::mnuAbout_Click);
    separatorAt(14);
    // Keeps the twips width but lets the height grow to the size hint, so the captions under the
    // icons are not cut off.
    tbrOrbelin->resize(tbrOrbelin->width(), qMax(tbrOrbelin->height(), tbrOrbelin->sizeHint().height()));
}

// The index is 1-based. 0 and anything past 14 give nullptr. For example, Buttons(11) is the
// Center action and Buttons(4) is a separator.
QAction* frmOrbelin2::Buttons(int index) const {
    return index >= 1 && index <= 14 ? tbrButtons_[index] : nullptr;
}

// Room (twips) between the "Type spiral" title and the frames below it: the type options sit on
// their frames' top edges, and with the Linux font they would otherwise cover the title's lower half.
constexpr int kTypeTitleRoom = 75;

// The tool panel starts hidden. imageExists() reads its visibility, so showing or hiding it is
// what marks an image as present.
void frmOrbelin2::buildToolPanel() {
    cbrTools = named(new QFrame(centralWidget()), "cbrTools");
    cbrTools->setAutoFillBackground(true);
    cbrTools->hide();
    FraTools = named(new QFrame(cbrTools), "FraTools");
    // FraTools and fraType grow by kTypeTitleRoom, and every control inside fraType below its
    // title moves down by the same 75 twips. For example, FraSimple's top becomes 240 + 75 = 315.
    place(FraTools, 30, 30, 1695, 5385 + kTypeTitleRoom);

    cmdStart = named(new QPushButton(titles::startCaption(), FraTools), "cmdStart");
    place(cmdStart, 240, 120, 1260, 365);
    cmdStart->setToolTip(QStringLiteral("Click to begin drawing"));
    cmdStart->setFont(formFont(cmdStart, 12));
    cmdClear = named(new QPushButton(QStringLiteral("Clear &graph"), FraTools), "cmdClear");
    place(cmdClear, 240, 480, 1260, 365);
    cmdClear->setToolTip(QStringLiteral("Click to clear a workplace "));
    cmdClear->setFont(formFont(cmdClear, 9.75));

    fraType = named(new QGroupBox(QStringLiteral("Type spiral"), FraTools), "fraType");
    place(fraType, 0, 960, 1695, 4420 + kTypeTitleRoom);
    fraType->setToolTip(QStringLiteral("Select type of spiral"));

    FraSimple = named(new QFrame(fraType), "FraSimple");
    FraSimple->setFrameShape(QFrame::StyledPanel);
    place(FraSimple, 60, 240 + kTypeTitleRoom, 1575, 855);
    lblPen = named(new QLabel(QStringLiteral("Pen color"), FraSimple), "lblPen");
    place(lblPen, 120, 360, 675, 195);
    lblPen->setToolTip(QStringLiteral("Select pen color"));
    picPen = named(new ColorBox(FraSimple), "picPen");
    place(picPen, 960, 240, 495, 495);
    picPen->setToolTip(QStringLiteral("Set Pen color "));
    // The starting colours are a black pen, start and end in the button face colour, and a white
    // background. The start and end labels begin disabled, while Simple is the checked option.
    picPen->setBackColor(kBlack);

    fra3D = named(new QFrame(fraType), "fra3D");
    fra3D->setFrameShape(QFrame::StyledPanel);
    place(fra3D, 60, 1080 + kTypeTitleRoom, 1575, 1335);
    lblStart = named(new QLabel(QStringLiteral("Start color"), fra3D), "lblStart");
    place(lblStart, 120, 360, 720, 195);
    lblStart->setEnabled(false);
    picStart = named(new ColorBox(fra3D), "picStart");
    place(picStart, 960, 240, 495, 495);
    picStart->setToolTip(QStringLiteral("Select start pen color"));
    picStart->setBackColor(systemColor(SystemColor::ButtonFace));
    lblEnd = named(new QLabel(QStringLiteral("End color"), fra3D), "lblEnd");
    place(lblEnd, 120, 840, 675, 195);
    lblEnd->setEnabled(false);
    picEnd = named(new ColorBox(fra3D), "picEnd");
    place(picEnd, 960, 720, 495, 495);
    picEnd->setToolTip(QStringLiteral("Select end pen color"));
    picEnd->setBackColor(systemColor(SystemColor::ButtonFace));

    // The two type options lie on the top edges of their frames and serve as their titles.
    optSimple = named(new QRadioButton(QStringLiteral("Simple"), fraType), "optSimple");
    // Lifting each option 112 twips, about half its 225-twip height, centres it on its frame's top
    // edge. optSimple's top is 240 - 112 + 75 = 203 twips, so it spans 203 to 428 with its middle
    // near FraSimple's top at 315.
    place(optSimple, 120, 240 - 112 + kTypeTitleRoom, 855, 225);
    optSimple->setToolTip(QStringLiteral("Select simple type of spiral"));
    optSimple->setChecked(true);
    // Filling its background makes the option paint over the frame line under its text.
    optSimple->setAutoFillBackground(true);
    opt3D = named(new QRadioButton(QStringLiteral("Gradient"), fraType), "opt3D");
    place(opt3D, 120, 1100 - 112 + kTypeTitleRoom, 975, 225);
    opt3D->setToolTip(QStringLiteral("Select gradient type of spiral"));
    opt3D->setAutoFillBackground(true);

    fraBack = named(new QGroupBox(QStringLiteral("Background color"), fraType), "fraBack");
    place(fraBack, 60, 2420 + kTypeTitleRoom, 1575, 855);
    picBack = named(new ColorBox(fraBack), "picBack");
    place(picBack, 120, 240, 1335, 495);
    picBack->setToolTip(QStringLiteral("Set background color"));
    picBack->setBackColor(kWhite);

    fraSlide = named(new QGroupBox(QStringLiteral("Slide"), fraType), "fraSlide");
    place(fraSlide, 60, 3280 + kTypeTitleRoom, 1575, 1095);
    chkSave = named(new QCheckBox(QStringLiteral("Save"), fraSlide), "chkSave");
    place(chkSave, 120, 240, 1335, 255);
    chkSave->setToolTip(QStringLiteral("Save Slides"));
    cmdOptions = named(new QPushButton(QStringLiteral("&Options"), fraSlide), "cmdOptions");
    place(cmdOptions, 120, 600, 1335, 375);
    cmdOptions->setToolTip(QStringLiteral("Slide options"));

    // The keyboard reaches the colour boxes; Space or Enter on one chooses it.
    for (ColorBox* box : {picPen, picStart, picEnd, picBack})
        box->setFocusPolicy(Qt::StrongFocus);

    // The labels size themselves to their text; one that would run under its colour box gets a
    // smaller face, half a point at a time.
    for (auto [l, box] :
         {std::pair{lblPen, picPen}, std::pair{lblStart, picStart}, std::pair{lblEnd, picEnd}}) {
        // room is the pixel gap from the label's left edge to its colour box, less 2. The face
        // drops by half a point while the text is wider than that, but never below 6 points: from
        // 8 it tries 7.5, 7, 6.5 and 6, then stops even if the text still does not fit.
        QFont f = l->font();
        const int room = box->x() - l->x() - 2;
        while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > room)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        l->setFont(f);
        l->adjustSize();
    }
    // The options get their hinted width for their text, but keep the height given in twips.
    for (QRadioButton* o : {optSimple, opt3D})
        o->resize(o->sizeHint().width(), o->height());

    // The pen label is the marker of the first colour target.
    QPalette p = lblPen->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    lblPen->setPalette(p);
}

// The parameter panel's controls are created by ParameterPanel. Their pointers are copied into
// this window's members, so the window's code reaches them by the same names. Like the tool panel,
// cbrprogress starts hidden.
void frmOrbelin2::buildParameterPanel() {
    cbrprogress = named(new QFrame(centralWidget()), "cbrprogress");
    cbrprogress->setAutoFillBackground(true);
    cbrprogress->hide();
    parameterPanel = new ParameterPanel(services_.twips, cbrprogress);
    parameterPanel->move(services_.twips.toPxX(165), services_.twips.toPxY(30));
    const ParameterPanel& pp = *parameterPanel;
    fraRadiuses = pp.fraRadiuses;
    frawidth = pp.frawidth;
    hscWidth = pp.hscWidth;
    fraposition = pp.fraposition;
    optInner = pp.optInner;
    optOuter = pp.optOuter;
    fraScale = pp.fraScale;
    cmbScale = pp.cmbScale;
    frafirst = pp.frafirst;
    hscOuter = pp.hscOuter;
    frasecond = pp.frasecond;
    hscInner = pp.hscInner;
    fraOffset = pp.fraOffset;
    hscOffset = pp.hscOffset;
    // The box has the keyboard focus (its line edit is only its text); Enter and the menu
    // shortcuts are caught on their way to it.
    cmbScale->installEventFilter(this);

    ProgressDraw = named(new QProgressBar(cbrprogress), "ProgressDraw");
    ProgressDraw->setTextVisible(false);
    ProgressDraw->setRange(0, 100);
    ProgressDraw->setValue(0);
    // The bar's top works out to heightTwips + 60 twips. The panel starts at 30, so this leaves a
    // 30-twip gap below it, whatever the panel's height.
    place(ProgressDraw, 165, 1335 + parameterPanel->heightTwips() - 1275, 6900, 255);

    lstExamples = named(new QListWidget(cbrprogress), "lstExamples");
    // The examples list and the slide bar keep fixed twips positions and start hidden. The slide
    // bar's range runs from 0 to 32767.
    place(lstExamples, 360, 1320, 2295, 255);
    lstExamples->hide();
    hscSlide = named(new QScrollBar(Qt::Horizontal, cbrprogress), "hscSlide");
    hscSlide->setRange(0, 32767);
    place(hscSlide, 2880, 1320, 1695, 255);
    hscSlide->hide();
}

// The canvas frame copies the central widget's palette, so the area around the picture shows the
// workspace colour. The picture box gets the window colour and a 4575 by 3435 twip outer size, and
// starts hidden.
void frmOrbelin2::buildCanvas() {
    fradraw = named(new QFrame(centralWidget()), "fradraw");
    fradraw->setFrameShape(QFrame::NoFrame);
    fradraw->setAutoFillBackground(true);
    fradraw->setPalette(centralWidget()->palette());
    place(fradraw, 1860, 720, 4695, 3495);

    picDraw = named(new PictureBox(services_.twips, fradraw), "picDraw");
    picDraw->setBackColor(systemColor(SystemColor::Window));
    picDraw->setOuterWidth(4575);
    picDraw->setOuterHeight(3435);
    picDraw->move(0, 0);
    picDraw->setCursor(Qt::ArrowCursor);
    picDraw->hide();
}

void frmOrbelin2::setTabOrder() {
    // Tab goes down the tool panel (each colour box after its type option), then across the
    // parameter panel row by row.
    const ParameterPanel& pp = *parameterPanel;
    QList<QWidget*> order;
    order << cmdStart << cmdClear << optSimple << picPen << opt3D << picStart << picEnd << picBack << chkSave
          << cmdOptions << pp.cmbKind << pp.cmbColouring << pp.spnCycles << pp.spnCopies << pp.spnTurnStep
          << pp.spnGrowStep << pp.spnSwitchbacks << hscWidth << optInner << optOuter << cmbScale << hscOuter
          << hscInner << hscOffset << pp.cmbRing << pp.optFaceInside << pp.optFaceOutside << pp.cmbTrack
          << pp.spnTrackTeeth << pp.spnSides << pp.cmbWheel << pp.spnHole << pp.tblArms << pp.cmdAddArm
          << pp.cmdRemoveArm;
    // Each pair of neighbours in the list is chained, so n widgets take n - 1 calls. Widgets not
    // in the list keep Qt's default place in the Tab order.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmOrbelin2::connectHandlers() {
    // Items of a disabled top-level menu do nothing, from the menu bar or by their shortcuts.
    auto item = [this](QAction* action, QMenu* menu, void (frmOrbelin2::*handler)()) {
        // menuEnabled is asked when the item fires, not when it is connected, so a menu disabled
        // later still blocks its items.
        connect(action, &QAction::triggered, this, [this, menu, handler] {
            if (menuEnabled(menu))
                (this->*handler)();
        });
    };
    item(mnuNew, mnuFile, &frmOrbelin2::mnuNew_Click);
    item(mnuLoadPhoto, mnuFile, &frmOrbelin2::mnuLoadPhoto_Click);
    item(mnuOpenDesign, mnuFile, &frmOrbelin2::mnuOpenDesign_Click);
    item(mnuSave, mnuFile, &frmOrbelin2::mnuSave_Click);
    item(mnuSaveAs, mnuFile, &frmOrbelin2::mnuSaveAs_Click);
    item(mnuExport, mnuFile, &frmOrbelin2::mnuExport_Click);
    item(mnuPrint, mnuFile, &frmOrbelin2::mnuPrint_Click);
    item(mnuExit, mnuFile, &frmOrbelin2::mnuExit_Click);
    item(mnuUndo, mnuEdit, &frmOrbelin2::mnuUndo_Click);
    item(mnuRedo, mnuEdit, &frmOrbelin2::mnuRedo_Click);
    item(mnuCopy, mnuEdit, &frmOrbelin2::mnuCopy_Click);
    item(mnuPaste, mnuEdit, &frmOrbelin2::mnuPaste_Click);
    item(mnuSet, mnuCenter, &frmOrbelin2::mnuSet_Click);
    item(mnuCenterPic, mnuCenter, &frmOrbelin2::mnuCenterPic_Click);
    item(mnuView, mnuExamples, &frmOrbelin2::mnuView_Click);
    item(mnuAdd, mnuExamples, &frmOrbelin2::mnuAdd_Click);
    item(mnuContents, mnuHelp, &frmOrbelin2::mnuContents_Click);
    item(mnuAbout, mnuHelp, &frmOrbelin2::mnuAbout_Click);
    item(mnuZoomIn, mnuZoom, &frmOrbelin2::mnuZoomIn_Click);
    item(mnuZoomOut, mnuZoom, &frmOrbelin2::mnuZoomOut_Click);
    item(mnuZoomFit, mnuZoom, &frmOrbelin2::mnuZoomFit_Click);
    item(mnuZoomActual, mnuZoom, &frmOrbelin2::mnuZoomActual_Click);
    item(mnuPreview, mnuZoom, &frmOrbelin2::mnuPreview_Click);
    item(mnuFitLarge, mnuZoom, &frmOrbelin2::mnuFitLarge_Click);
    connect(mnuPicCopy, &QAction::triggered, this, &frmOrbelin2::mnuCopy_Click);
    connect(mnuPicPaste, &QAction::triggered, this, &frmOrbelin2::mnuPaste_Click);
    // The paste items follow the clipboard (the photos object watches it), and are checked again
    // as a menu that holds one opens.
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmOrbelin2::refreshPasteItems);
    connect(mnuPic, &QMenu::aboutToShow, this, &frmOrbelin2::refreshPasteItems);

    connect(cmdStart, &QPushButton::clicked, this, &frmOrbelin2::cmdStart_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmOrbelin2::cmdClear_Click);
    connect(chkSave, &QCheckBox::clicked, this, &frmOrbelin2::chkSave_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &frmOrbelin2::cmdOptions_Click);
    connect(hscSlide, &QScrollBar::valueChanged, this, &frmOrbelin2::hscSlide_Change);
    connect(picPen, &ColorBox::clicked, this, &frmOrbelin2::picPen_Click);
    connect(picStart, &ColorBox::clicked, this, &frmOrbelin2::picStart_Click);
    connect(picEnd, &ColorBox::clicked, this, &frmOrbelin2::picEnd_Click);
    connect(picBack, &ColorBox::clicked, this, &frmOrbelin2::picBack_Click);
    // An option chosen by a click or by the program runs its type switch.
    connect(optSimple, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSimple_Click();
    });
    connect(opt3D, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            opt3D_Click();
    });

    // The caption follows both signals. The preview is rebuilt only on valueChanged.
    for (QScrollBar* s : {hscWidth, hscOuter, hscInner, hscOffset}) {
        // Change and Scroll: dragging the thumb updates the caption before the release.
        connect(s, &QScrollBar::valueChanged, this, [this, s](int v) { sliderCaption(s, v); });
        connect(s, &QScrollBar::sliderMoved, this, [this, s](int v) { sliderCaption(s, v); });
        connect(s, &QScrollBar::valueChanged, this, &frmOrbelin2::refreshPreview);
    }
    // optSimple and opt3D also refresh the preview. Slots run in the order they were connected, so
    // the type switch above runs before refreshPreview. A switch between two options refreshes
    // twice, once for each button's toggle.
    for (QRadioButton* o : {optInner, optOuter, optSimple, opt3D})
        connect(o, &QRadioButton::toggled, this, &frmOrbelin2::refreshPreview);
    connect(parameterPanel, &ParameterPanel::changed, this, &frmOrbelin2::refreshPreview);
    // A change of kind is handled as a resize of the parameter panel, on top of the ordinary
    // change that refreshes the preview.
    connect(parameterPanel, &ParameterPanel::kindChanged, this, &frmOrbelin2::parameterPanelResized);
    connect(view_, &CanvasView::centerChosen, this, &frmOrbelin2::refreshPreview);
    connect(view_, &CanvasView::zoomChanged, this, &frmOrbelin2::showZoom);
    // activated fires only when the user picks an entry, not when code sets the current index, so
    // programmatic changes do not reach cmbScale_Click.
    connect(cmbScale, &QComboBox::activated, this, &frmOrbelin2::cmbScale_Click);

    // From the keyboard a chosen colour box hands over to the colour window, which edits the colour.
    for (ColorBox* box : {picPen, picStart, picEnd, picBack})
        connect(box, &ColorBox::keyActivated, this, &frmOrbelin2::focusColorWindow);

    connect(view_, &CanvasView::popupRequested, this, &frmOrbelin2::showCanvasMenu);
}

// isHidden is true only after an explicit hide, so this answers correctly even before the main
// window is first shown, when every child is still invisible.
bool frmOrbelin2::imageExists() const {
    return !cbrTools->isHidden();
}

// The colour window is created on first use, with this window as its parent, and is reused
// afterwards. Its deactivated signal is connected only once, at creation, to refresh the paste
// items.
frmColor& frmOrbelin2::colorWindow() {
    if (!colorWindow_) {
        colorWindow_ = new frmColor(this, *this, cdg, state_, services_);
        connect(colorWindow_, &frmColor::deactivated, this, &frmOrbelin2::refreshPasteItems);
    }
    return *colorWindow_;
}

} // namespace orbelin
