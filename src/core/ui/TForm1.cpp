/*
 * Runs the main window: it sets up the program folders, the skin and the command buttons, and
 * opens the program's other windows on command. The constructor does the work that needs no
 * tables; activation() then prepares the workspace and brings labels, picture, button states and
 * backup reminders up to date. Commands reach their windows through the factories of
 * windowOpeners() and openWindow(), which reports database errors. The handlers share the loaded
 * plan in Global(), where CurrentPlanID <= 0 means none and CurrentPlanType "S" means a division,
 * so code that changes the plan must also refresh the labels and updateCommandStates().
 */
#include "core/ui/TForm1.h"
#include "platform/ui/WaitCursor.h"

#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "core/ui/SkinData.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SpeedButton.h"
#include "ui_TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace vnx::ui {

namespace {

TForm1*& theMainWindow()
{
    static TForm1* w = nullptr;
    return w;
}

const QString kAppTitle = QStringLiteral("VORNIX 4 PLUS");

// Hour-glass pointer for the lifetime of the object.
void enableAll(std::initializer_list<QObject*> controls, bool on)
{
    // The list mixes buttons and menu entries, which share no class with setEnabled, so each
    // object is tried as a widget and then as an action; anything else is skipped.
    for (QObject* c : controls) {
        if (auto* w = qobject_cast<QWidget*>(c))
            w->setEnabled(on);
        else if (auto* a = qobject_cast<QAction*>(c))
            a->setEnabled(on);
    }
}

} // namespace

// The order matters here: the form comes before everything that touches ui, setProgramDir before
// any folder of the context is used, and the skin component before applySkin(). No database error
// is expected in this stage, as the tables are first opened by activation().
TForm1::TForm1(const QString& programDir, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    // The background picture lies behind every control: a large one must not hide the
    // status labels or the backup reminder.
    ui->Image1->lower();
    setProperty("helpContext", 1);
    theMainWindow() = this;
    // Kept as a replaceable function that activation() calls for its size check. Without any
    // screen it answers 1024, which passes the minimum of 800 instead of ending the program.
    screenWidth = [this] {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        return s ? s->geometry().width() : 1024;
    };
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(213, 213, 255));
    setPalette(pal);
    // Owned by this window as its QObject parent, so it is deleted with the window and then takes
    // its style sheet off the application.
    m_skin = new SkinData(this);
    m_skin->setObjectName(QStringLiteral("SkinData1"));

    // Creation step.
    WaitCursor wait;
    GlobalContext& g = Global();
    MainContext().MasterDataWindowOpen = false;
    g.SwitchToCupEditor = false;
    g.SwitchToLeagueEditor = false;
    g.HolidayState = 9; // until the settings row is loaded

    const QString programFile = QDir(programDir).filePath(QLatin1String(kProgramFileName));
    setWindowTitle(QStringLiteral("VORNIX 4 PLUS - Version ") + GetFileVersionString(programFile) + QStringLiteral(" vom ") +
                   GetFileDateTime(programFile).toString(QStringLiteral("dd.MM.yyyy")));

    g.setProgramDir(programDir);
    // mkdir creates a single level, so the program folder itself must already exist. This runs
    // before the usability check below, so that a first start finds the folder.
    if (!QDir(g.MasterDataDir).exists() && db::isWritable(g.ProgramDir))
        QDir().mkdir(g.MasterDataDir);

    // A folder the program cannot use is reported once, by the first activation; the skin
    // choice is then only read.
    const bool masterUsable = db::folderProblem(g.MasterDataDir).isEmpty();
    try {
        const SkinChoice choice = masterUsable ? renewSkinChoiceFile(g.MasterDataDir, g.SkinDir) : readSkinChoiceFile(g.MasterDataDir);
        // Stored before applySkin(), which takes the file name and the title-bar flag from the
        // main context. When reading the choice throws, both values and the skin stay as they
        // were.
        MainContext().SkinFileName = choice.fileName;
        MainContext().SkinOffTitleBar = choice.offTitleBar;
        applySkin();
    } catch (const FileError& e) {
        if (masterUsable)
            dialogs().error(e.message()); // the program goes on in the standard look
    }

    layoutControls();
    g.SelectedClubStaffNr = 0;
    g.ReportClubStammNr.clear();

    installEnterAsTab(this);
    connectCommands();
    updateCommandStates();
    // The command buttons take the focus from the keyboard, so F1, Tab and Enter work at once.
    for (SpeedButton* b : ui->centralwidget->findChildren<SpeedButton*>())
        b->setFocusPolicy(Qt::TabFocus);
    ui->btnM1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1()
{
    // Clears the pointer only if it still means this window; a window created later has replaced
    // it and must stay reachable through Form1().
    if (theMainWindow() == this)
        theMainWindow() = nullptr;
}

TForm1* TForm1::Form1()
{
    return theMainWindow();
}

void TForm1::applySkin()
{
    const MainWindowContext& mc = MainContext();
    // Depends on the main context being filled first. A missing skin file is reported inside
    // ApplySkinChoice, so nothing is returned to check.
    ApplySkinChoice(*m_skin, Global().SkinDir, mc.SkinFileName, mc.SkinOffTitleBar);
}

void TForm1::connectCommands()
{
    // Binds a button's clicked or a menu action's triggered to the same kind of handler. An object
    // of another class is silently left unconnected, so a new control type needs its own branch.
    auto on = [this](QObject* control, void (TForm1::*handler)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            connect(b, &QAbstractButton::clicked, this, handler);
        else if (auto* a = qobject_cast<QAction*>(control))
            connect(a, &QAction::triggered, this, handler);
    };
    // A button and its menu entry go to one handler, which keeps their checks identical. A control
    // added here usually needs its place in updateCommandStates() too.
    on(ui->btnM1, &TForm1::btnM1Click);
    on(ui->Staffelladen1, &TForm1::btnM1Click);
    on(ui->btnM2, &TForm1::btnM2Click);
    on(ui->Pokalrundeladen1, &TForm1::btnM2Click);
    on(ui->btnM3, &TForm1::btnM3Click);
    on(ui->erstellen1, &TForm1::btnM3Click);
    on(ui->btnM4, &TForm1::btnM4Click);
    on(ui->bearbeiten1, &TForm1::btnM4Click);
    on(ui->btnM5, &TForm1::btnM5Click);
    on(ui->Spielplan2, &TForm1::btnM5Click);
    on(ui->drucken1, &TForm1::btnM5Click);
    on(ui->btnM6, &TForm1::btnM6Click);
    on(ui->Stammdatenverwaltung1, &TForm1::btnM6Click);
    on(ui->btnM7, &TForm1::btnM7Click);
    on(ui->btnM8, &TForm1::btnM8Click);
    on(ui->btnM9, &TForm1::btnM9Click);
    on(ui->btnM10, &TForm1::btnM10Click);
    on(ui->btnM11, &TForm1::btnM11Click);
    on(ui->btnM12, &TForm1::btnM12Click);
    on(ui->ErgebnisseTabellen1, &TForm1::btnM12Click);
    on(ui->btnM13, &TForm1::btnM13Click);
    on(ui->btnM14, &TForm1::btnM14Click);
    on(ui->btnM15, &TForm1::btnM15Click);
    on(ui->btnM16, &TForm1::btnM16Click);
    on(ui->btnM17, &TForm1::btnM17Click);
    on(ui->Spielaftrge1, &TForm1::btnM17Click);
    on(ui->btnM18, &TForm1::btnM18Click);
    on(ui->btnM19, &TForm1::btnM19Click);
    on(ui->btnM20, &TForm1::btnM20Click);
    on(ui->Ansetzungen1, &TForm1::btnM20Click);
    on(ui->btnM21, &TForm1::btnM21Click);
    on(ui->erstellenmanuell1, &TForm1::btnM21Click);
    on(ui->btnM22, &TForm1::btnM22Click);
    on(ui->beenden1, &TForm1::btnM22Click);
    on(ui->btnM23, &TForm1::btnM23Click);
    on(ui->VORNIX3Hilfe1, &TForm1::btnM23Click);
    on(ui->btnM24, &TForm1::btnM24Click);
    on(ui->btnM25, &TForm1::btnM25Click);
    on(ui->btnM26, &TForm1::btnM26Click);
    on(ui->Ansetzungsschlssel1, &TForm1::btnM26Click);
    on(ui->btnM27, &TForm1::btnM27Click);
    on(ui->geladeneStaffellschen1, &TForm1::geladeneStaffellschen1Click);
    on(ui->VereinausgeladenerStaffellschen1, &TForm1::VereinausgeladenerStaffellschen1Click);
    on(ui->Saisonwechsel1, &TForm1::Saisonwechsel1Click);
    on(ui->SpielerausStammdatenbenehmen1, &TForm1::SpielerausStammdatenbenehmen1Click);
    on(ui->SpielerausStaffelbernehmen1, &TForm1::SpielerausStaffelbernehmen1Click);
    on(ui->VereinsStaffelPokaldatenndern1, &TForm1::VereinsStaffelPokaldatenndern1Click);
    on(ui->StammdatenausanderenProgrammenbernehmen1, &TForm1::StammdatenausanderenProgrammenbernehmen1Click);
    on(ui->Schulungen1, &TForm1::Schulungen1Click);
    on(ui->SollIstAuswertung1, &TForm1::SollIstAuswertung1Click);
    on(ui->Datensicherung1, &TForm1::Datensicherung1Click);
    on(ui->SpielerStammdatenprfen1, &TForm1::SpielerStammdatenprfen1Click);
    on(ui->Datenbankenberprfen1, &TForm1::Datenbankenberprfen1Click);
    on(ui->DatenabgleichStammStaffeldaten1, &TForm1::DatenabgleichStammStaffeldaten1Click);
    on(ui->Exportdateienverwalten1, &TForm1::Exportdateienverwalten1Click);
    on(ui->InternetUpdatesinstallieren1, &TForm1::InternetUpdatesinstallieren1Click);
    on(ui->Standardeinstellungen1, &TForm1::Standardeinstellungen1Click);
    on(ui->PasswortschutzfrStammdaten1, &TForm1::PasswortschutzfrStammdaten1Click);
    on(ui->InfozuVORNIX31, &TForm1::InfozuVORNIX31Click);
}

bool TForm1::divisionLoaded() const
{
    // Both parts are needed: a loaded cup round has a positive ID but type "P", and a deleted
    // division leaves the type "S" behind with ID 0.
    const GlobalContext& g = Global();
    return g.CurrentPlanType == QLatin1String("S") && g.CurrentPlanID > 0;
}

// A command whose window is not part of the program yet stays disabled.
void TForm1::updateCommandStates()
{
    // An empty factory converts to false and greys out its command. Lists name the button together
    // with its menu entries, so the two cannot differ.
    const WindowOpeners& o = windowOpeners();
    const bool division = divisionLoaded();
    enableAll({ui->btnM1, ui->Staffelladen1, ui->btnM2, ui->Pokalrundeladen1}, bool(o.TFrmStaffelLaden));
    enableAll({ui->btnM3, ui->erstellen1}, bool(o.TErstellenStart));
    enableAll({ui->btnM21, ui->erstellenmanuell1}, bool(o.TfrmErstStart));
    // One of the two editors is enough to enable the command. The handler picks by plan type, and
    // openWindow() does nothing if the picked factory is empty.
    enableAll({ui->btnM4, ui->bearbeiten1}, o.TPBStart || o.TPokalBearbStart);
    enableAll({ui->btnM5, ui->Spielplan2, ui->drucken1}, bool(o.TDruck));
    enableAll({ui->btnM6, ui->Stammdatenverwaltung1}, bool(o.TStammStart));
    enableAll({ui->btnM7}, bool(o.TTxtMod));
    enableAll({ui->btnM8}, bool(o.TInet));
    enableAll({ui->btnM9}, bool(o.TTerminStart));
    enableAll({ui->btnM10}, bool(o.TEinladungenStart));
    enableAll({ui->btnM11}, o.TStartErgTab || o.TPokal_Ergebnisse);
    // This entry also depends on the loaded plan, not just on the factory. That is why the states
    // must be computed again whenever CurrentPlanID or CurrentPlanType changes.
    enableAll({ui->btnM12, ui->ErgebnisseTabellen1}, o.TErgTabDruck && division);
    enableAll({ui->btnM13}, bool(o.TEDienst));
    enableAll({ui->btnM14}, bool(o.TBerichtStart));
    enableAll({ui->btnM15}, bool(o.TMeldeStart));
    enableAll({ui->btnM16}, bool(o.TFairplayStart));
    enableAll({ui->btnM17, ui->Spielaftrge1}, bool(o.TfrmSRAuftrag));
    enableAll({ui->btnM18}, bool(o.TfrmDatenexport));
    enableAll({ui->btnM19}, bool(o.TRahmenplan));
    enableAll({ui->btnM20, ui->Ansetzungen1}, bool(o.TSRAnsetzung));
    enableAll({ui->btnM24}, bool(o.TfrmDatImport));
    enableAll({ui->btnM26, ui->Ansetzungsschlssel1}, bool(o.TfrmSchluessel));
    enableAll({ui->btnM27}, bool(o.TUrteilStart));
    enableAll({ui->VereinausgeladenerStaffellschen1}, o.TFrmVereinLoesch && division);
    enableAll({ui->Saisonwechsel1}, bool(o.TSaisonwechsel));
    enableAll({ui->SpielerausStammdatenbenehmen1}, bool(o.TFrmStamm));
    enableAll({ui->SpielerausStaffelbernehmen1}, bool(o.TSpielerAusStaffel));
    enableAll({ui->VereinsStaffelPokaldatenndern1}, o.TPBNamen || o.TPokalNamen);
    enableAll({ui->StammdatenausanderenProgrammenbernehmen1}, bool(o.TfrmDatenimport));
    enableAll({ui->Schulungen1}, bool(o.TSRSchulung));
    enableAll({ui->SollIstAuswertung1}, bool(o.TSchiriSollIst));
    enableAll({ui->Datensicherung1}, bool(o.TSicherStart));
    enableAll({ui->SpielerStammdatenprfen1}, bool(o.TSpielertest));
    enableAll({ui->Datenbankenberprfen1}, bool(o.TDatenTest));
    enableAll({ui->DatenabgleichStammStaffeldaten1}, bool(o.TFrmAbgleich));
    enableAll({ui->Exportdateienverwalten1}, bool(o.TfrmExportDateien));
    enableAll({ui->InternetUpdatesinstallieren1}, bool(o.TIUpdate));
    enableAll({ui->Standardeinstellungen1}, bool(o.TfrmStandard));
    enableAll({ui->PasswortschutzfrStammdaten1}, bool(o.TPasswort));
    enableAll({ui->InfozuVORNIX31}, bool(o.TAboutBox));
    // Entries without a window of their own.
    enableAll({ui->Spielplanexportieren1, ui->Spielplanimportieren1}, false);
}

void TForm1::activation()
{
    // A box shown from here must not start the activation again.
    if (m_activating)
        return;
    // Once an update is ending the program, the workspace is not prepared again; the window just
    // asks to be closed.
    if (MainContext().EndingForUpdate) {
        requestTermination();
        return;
    }
    m_activating = true;
    // Clears the flag on every way out of the method, exceptions included; otherwise one failure
    // would block all later activations.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_activating};

    GlobalContext& g = Global();
    // Lets the window paint before the slow part. The flag is already set, so an activation
    // triggered by these events returns at once.
    QCoreApplication::processEvents();
    {
        WaitCursor wait;
        try {
            // Must come first: it creates the folders and tables and loads the settings, and the
            // steps below read the picture, the plan ID, its type and its name from there.
            InitWorkspace();
            showBackgroundPicture();
            deleteActivationLeftovers();
            copyHtmlArrows();

            if (screenWidth() < 800) {
                // The wait pointer is taken off while the box is open and one is put back
                // afterwards, so the number of override cursors is the same when the WaitCursor
                // object ends.
                QApplication::restoreOverrideCursor();
                dialogs().error(QStringLiteral("Sie haben eine Bildschirmauflösung von 640 * 480 Punkten eingestellt.\n"
                                               "VORNIX 4 wurde für eine Bildschirmauflösung von mindestens 800 * 600 "
                                               "Punkten entwickelt.\nÄndern Sie die Einstellungen und starten Sie VORNIX neu!"),
                                QStringLiteral("VORNIX Version 4.0"));
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // The close is merely queued, so the rest of this activation still runs before the
                // window goes.
                requestTermination();
            }

            if (g.CurrentPlanID <= 0) {
                ui->StaffelLabel->setText(QString::fromLatin1(kNoPlanLoaded));
                ui->SaisonLabel->clear();
            } else {
                setPlanLabels(g.CurrentPlanName, g.CurrentSeason);
            }
            // Cup rounds have no tables, so their button names the results alone. The handler
            // btnM11Click makes the same distinction when it picks the window.
            ui->btnM11->setText(g.CurrentPlanType == QLatin1String("S") ? QStringLiteral("Ergebnisse / Tabellen")
                                                                          : QStringLiteral("Ergebnisse"));
            // A division without matches counts as not loaded (the settings row keeps it).
            if (g.CurrentPlanID > 0 && g.CurrentPlanType == QLatin1String("S") && !planHasMatches(g.CurrentPlanID)) {
                ui->StaffelLabel->setText(QString::fromLatin1(kNoPlanLoaded));
                ui->SaisonLabel->clear();
                g.CurrentPlanID = 0;
            }
            updateCommandStates();
            // Reached only when every step worked. Forgetting the message means that the same
            // fault, if it comes back later, is told again.
            m_lastActivationError.clear();
        } catch (const db::DbError& e) {
            // The program goes on without the data; the same fault is told once, not after
            // every window that closes.
            g.CurrentPlanID = 0;
            ui->StaffelLabel->setText(QString::fromLatin1(kNoPlanLoaded));
            ui->SaisonLabel->clear();
            updateCommandStates();
            if (e.message() != m_lastActivationError) {
                m_lastActivationError = e.message();
                QApplication::restoreOverrideCursor();
                dialogs().error(e.message());
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
        }
    }
    // The wait pointer's scope has ended, so the reminders are checked with the normal pointer.
    // This also runs after a database error, with whatever backup dates the context then holds.
    QCoreApplication::processEvents();
    SicherungPruefen();
}

void TForm1::showBackgroundPicture()
{
    // Called from activation() inside its try block, so a database error from SaveSettings() is
    // reported there. The last three calls depend on their order: the label takes the picture's
    // size, then the texts get their backing, then the layout uses the new size.
    GlobalContext& g = Global();
    if (!g.MainBackgroundPicture.isEmpty() && QFileInfo(g.MainBackgroundPicture).isFile()) {
        ui->Image1->setPixmap(QPixmap(g.MainBackgroundPicture));
    } else {
        ui->Image1->clear();
        // A picture that is gone is forgotten; an empty setting needs no store.
        if (!g.MainBackgroundPicture.isEmpty()) {
            g.MainBackgroundPicture.clear();
            SaveSettings();
        }
    }
    ui->Image1->adjustSize();
    keepTextsReadable();
    layoutControls();
}

void TForm1::keepTextsReadable()
{
    // Over a background picture the status and reminder texts get a backing of the window's
    // colour, so a long plan name stays readable; without a picture they stay transparent.
    QString css;
    // A file that Qt cannot read as a picture gives a null pixmap and counts as no picture. With
    // the window colour set in the constructor the rule reads rgba(213, 213, 255, 215), about 84
    // percent opaque. An empty string removes an earlier backing.
    if (!ui->Image1->pixmap().isNull()) {
        const QColor c = palette().color(QPalette::Window);
        css = QStringLiteral("background-color: rgba(%1, %2, %3, 215); border-radius: 4px;").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    for (QLabel* l : {ui->StaffelLabel, ui->SaisonLabel, ui->lblStaff, ui->lblStamm, ui->lblKomplett})
        l->setStyleSheet(css);
}

void TForm1::requestTermination()
{
    m_terminate = true;
    // Queued so that close() runs from the event loop after the current handler has returned, not
    // in the middle of an activation that still uses the window.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TForm1::setPlanLabels(const QString& name, const QString& season)
{
    ui->StaffelLabel->setText(name);
    ui->SaisonLabel->setText(QStringLiteral("Spielzeit ") + season);
}

// Shows or hides each of the three reminders as a unit: backupReminderText() decides by kind, date
// and today's day, and no text means that the label and both of its markers disappear.
void TForm1::SicherungPruefen()
{
    const GlobalContext& g = Global();
    struct Row {
        BackupKind kind;
        const QString& date;
        QWidget* yellow;
        QWidget* grey;
        QLabel* label;
    };
    // The rows refer to the date strings in the global context, not to copies, so they must not
    // outlive this call.
    const Row rows[] = {
        {BackupKind::Division, g.LastPlanBackupDate, ui->K1, ui->K2, ui->lblStaff},
        {BackupKind::Master, g.LastMasterBackupDate, ui->K3, ui->K4, ui->lblStamm},
        {BackupKind::Complete, g.LastFullBackupDate, ui->K5, ui->K6, ui->lblKomplett},
    };
    const QDate today = QDate::currentDate();
    for (const Row& r : rows) {
        const std::optional<QString> text = backupReminderText(r.kind, r.date, today);
        r.label->setText(text.value_or(QString()));
        for (QWidget* w : {r.grey, r.yellow, static_cast<QWidget*>(r.label)})
            w->setVisible(text.has_value());
    }
}

void TForm1::KeineStaffel()
{
    dialogs().error(QStringLiteral("Keine Staffel geladen"), kAppTitle);
}

// Guard for commands that need a loaded plan of either kind. It shows the message itself, so
// callers just return on false.
bool TForm1::needsPlan()
{
    if (Global().CurrentPlanID <= 0) {
        KeineStaffel();
        return false;
    }
    return true;
}

// Returns whether there was a factory, not whether the window was shown: a database error is
// reported here and still gives true. The main window is passed to the factory as parent and to
// showModal() as owner.
bool TForm1::openWindow(const WindowFactory& factory)
{
    if (!factory)
        return false;
    // A window that cannot read its tables is not shown; the command tells why.
    QDialog* window = nullptr;
    try {
        window = factory(this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return true;
    }
    showModal(window, this);
    return true;
}

// Checks the folders before a command relies on them and reports the first one that fails, so the
// user sees one message rather than one per folder.
bool TForm1::dataFoldersUsable()
{
    const GlobalContext& g = Global();
    for (const QString& folder : {g.MasterDataDir, g.DivisionDataDir}) {
        // A folder merely missing is the command's own case ("no plans yet").
        if (!QDir(folder).exists() && db::isWritable(QFileInfo(QDir::cleanPath(folder)).absolutePath()))
            continue;
        try {
            db::connection(folder); // names a write-protected folder or a damaged file
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
            return false;
        }
    }
    return true;
}

// Worked through for an outer size of 1024 by 768 and a picture of 300 by 200: the plan name sits
// at y 628, the season at y 668, the three right-hand buttons at x 869 and the picture at 694,
// 488. It must run after each change of the window or picture size.
void TForm1::layoutControls()
{
    // Positions follow the outer size of the window, as the buttons' grid was laid out for.
    const int w = frameGeometry().width();
    const int h = frameGeometry().height();
    // The two lines span the window's inside, which the frame makes narrower than w.
    ui->StaffelLabel->setGeometry(0, h - 140, width(), ui->StaffelLabel->height());
    ui->SaisonLabel->setGeometry(0, h - 100, width(), ui->SaisonLabel->height());
    for (QWidget* b : {static_cast<QWidget*>(ui->btnM22), static_cast<QWidget*>(ui->btnM23), static_cast<QWidget*>(ui->btnM25)})
        b->move(w - 155, b->y());
    ui->Image1->move(w - ui->Image1->width() - 30, h - ui->Image1->height() - 80);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutControls();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // When the program ends for an update, the leftover files are kept; on an ordinary close they
    // are deleted. The close itself is never refused.
    if (!MainContext().EndingForUpdate)
        deleteCloseLeftovers();
    event->accept();
}

// --- Commands ---

void TForm1::btnM1Click()
{
    // The folder check comes before the test for existence: a folder that is damaged or locked
    // gets its own message, while one that is merely missing passes and is answered below as "no
    // plans yet".
    if (!dataFoldersUsable())
        return;
    if (!QDir(Global().DivisionDataDir).exists()) {
        dialogs().error(QStringLiteral("Es wurden noch keine Spielpläne erstellt !"), QStringLiteral("Staffel laden"));
        return;
    }
    // Set before the window opens, because divisions and cup rounds share one loading window, and
    // this value is what tells them apart: "S" here, "P" in btnM2Click.
    Global().PlanKindToLoad = QStringLiteral("S");
    openWindow(windowOpeners().TFrmStaffelLaden);
}

void TForm1::btnM2Click()
{
    if (!dataFoldersUsable())
        return;
    if (!QDir(Global().DivisionDataDir).exists()) {
        dialogs().error(QStringLiteral("Es wurden noch keine Spielpläne erstellt !"), QStringLiteral("Pokalrunde laden"));
        return;
    }
    Global().PlanKindToLoad = QStringLiteral("P");
    openWindow(windowOpeners().TFrmStaffelLaden);
}

void TForm1::btnM3Click()
{
    // Plans cannot be created without pairing keys, so this is tested before the unnamed clubs are
    // removed. Any database error stops the command before its window opens.
    try {
        if (!pairingKeysPresent()) {
            dialogs().error(QStringLiteral("Es wurden keine Ansetzungsschlüssel gefunden !\n\n"
                                           "Die Erstellung von Spielplänen ist nicht möglich\n\n"
                                           "Eine Neu-Installation des Programms ist erforderlich.\n"),
                            QStringLiteral("Spielplan erstellen"));
            return;
        }
        deleteUnnamedClubs();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    openWindow(windowOpeners().TErstellenStart);
}

void TForm1::btnM4Click()
{
    if (!needsPlan())
        return;
    GlobalContext& g = Global();
    const WindowOpeners& o = windowOpeners();
    // The editor follows the plan type; anything other than "S" is treated as a cup round.
    openWindow(g.CurrentPlanType == QLatin1String("S") ? o.TPBStart : o.TPokalBearbStart);
    QCoreApplication::processEvents();
    // The editors hand over to each other through these flags.
    if (g.SwitchToCupEditor) {
        g.SwitchToCupEditor = false;
        openWindow(o.TPokalBearbStart);
    }
    if (g.SwitchToLeagueEditor) {
        g.SwitchToLeagueEditor = false;
        openWindow(o.TPBStart);
    }
}

void TForm1::btnM5Click()
{
    if (needsPlan())
        openWindow(windowOpeners().TDruck);
}

void TForm1::btnM6Click()
{
    MainWindowContext& mc = MainContext();
    bool failed = false;
    // The flag keeps a second master-data window from being opened while the first is still up,
    // for instance through the menu entry.
    if (!mc.MasterDataWindowOpen) {
        mc.MasterDataWindowOpen = true;
        const WindowOpeners& o = windowOpeners();
        if (o.TStammStart) {
            // Filled by the factory and held here for as long as the window is shown. This window
            // therefore bypasses openWindow(), whose factories hand out no module.
            std::shared_ptr<void> module;
            QDialog* window = nullptr;
            try {
                window = o.TStammStart(this, module);
            } catch (const db::DbError& e) {
                dialogs().error(e.message()); // the tables could not be opened
                failed = true;
            }
            if (window)
                showModal(window, this);
            module.reset(); // the window is freed, now its module
        }
    }
    // Cleared before the early return below, so that a failed attempt does not block the next one.
    mc.MasterDataWindowOpen = false;
    if (failed)
        return; // nothing changed; the same fault would only be told again
    // Reads the settings again after the window has closed, so the context matches what is stored.
    try {
        LoadSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TForm1::btnM7Click()
{
    QCoreApplication::processEvents();
    openWindow(windowOpeners().TTxtMod);
}

void TForm1::btnM8Click()
{
    if (needsPlan())
        openWindow(windowOpeners().TInet);
}

void TForm1::btnM9Click()
{
    openWindow(windowOpeners().TTerminStart);
}

void TForm1::btnM10Click()
{
    openWindow(windowOpeners().TEinladungenStart);
}

void TForm1::btnM11Click()
{
    if (!needsPlan())
        return;
    // Both windows belong to one command; its enabling asks for either factory, and the choice is
    // made here by plan type.
    const WindowOpeners& o = windowOpeners();
    openWindow(Global().CurrentPlanType == QLatin1String("S") ? o.TStartErgTab : o.TPokal_Ergebnisse);
}

void TForm1::btnM12Click()
{
    openWindow(windowOpeners().TErgTabDruck);
}

void TForm1::btnM13Click()
{
    openWindow(windowOpeners().TEDienst);
}

void TForm1::btnM14Click()
{
    // Match reports need at least one recorded result, so this is looked up first. A database
    // error ends the command with its own message and is not mistaken for "no results".
    bool hasResult = false;
    try {
        hasResult = planHasResult(Global().CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    if (!hasResult) {
        dialogs().error(QStringLiteral("Es wurden noch keine Ergebnisse erfaßt.\nKeine Spielberichtserfassung möglich !!!"),
                        QStringLiteral("Spielberichte"));
        return;
    }
    openWindow(windowOpeners().TBerichtStart);
}

void TForm1::btnM15Click()
{
    if (needsPlan())
        openWindow(windowOpeners().TMeldeStart);
}

void TForm1::btnM16Click()
{
    openWindow(windowOpeners().TFairplayStart);
}

void TForm1::btnM17Click()
{
    openWindow(windowOpeners().TfrmSRAuftrag);
}

void TForm1::btnM18Click()
{
    openWindow(windowOpeners().TfrmDatenexport);
}

void TForm1::btnM19Click()
{
    openWindow(windowOpeners().TRahmenplan);
}

void TForm1::btnM20Click()
{
    QCoreApplication::processEvents();
    openWindow(windowOpeners().TSRAnsetzung);
}

void TForm1::btnM21Click()
{
    openWindow(windowOpeners().TfrmErstStart);
    // Tested after the window has closed, as the plan can be dropped while it is open; the labels
    // would otherwise still name it.
    if (Global().CurrentPlanID == 0) { // storing an edited plan drops the loaded one
        ui->StaffelLabel->setText(QString::fromLatin1(kNoPlanLoaded));
        ui->SaisonLabel->clear();
    }
}

void TForm1::btnM22Click()
{
    close();
}

void TForm1::btnM23Click()
{
    ShowHelpTopic(1);
}

void TForm1::btnM24Click()
{
    openWindow(windowOpeners().TfrmDatImport);
}

void TForm1::btnM25Click()
{
    const QString file = Global().ProgramDir + QLatin1String(kManualFile);
    const QString title = QStringLiteral("VORNIX 4 - Handbuch");
    // A missing file and a file the desktop cannot open get different messages, because the second
    // one points to a missing PDF viewer.
    if (!QFileInfo(file).isFile()) {
        dialogs().error(QStringLiteral("Das Handbuch\n\n%1\n\nwurde nicht gefunden.").arg(QDir::toNativeSeparators(file)), title);
        return;
    }
    if (!openWithDesktop(file))
        dialogs().error(QStringLiteral("Das Handbuch\n\n%1\n\nkonnte nicht geöffnet werden. Ist ein Programm zum Anzeigen von "
                                       "PDF-Dateien installiert?")
                            .arg(QDir::toNativeSeparators(file)),
                        title);
}

void TForm1::btnM26Click()
{
    openWindow(windowOpeners().TfrmSchluessel);
}

void TForm1::btnM27Click()
{
    openWindow(windowOpeners().TUrteilStart);
}

void TForm1::geladeneStaffellschen1Click()
{
    deleteLoadedPlan();
}

// Asks first, then deletes the rows, and only after that drops the plan from the labels, the
// context and the stored settings. A failed deletion returns early and leaves the plan loaded.
void TForm1::deleteLoadedPlan()
{
    GlobalContext& g = Global();
    if (g.CurrentPlanID <= 0) {
        KeineStaffel();
        return;
    }
    // Kind and name are taken before the deletion, since the label is overwritten by then and the
    // closing message still needs them.
    const QString kind = g.CurrentPlanType == QLatin1String("S") ? QStringLiteral("Staffel") : QStringLiteral("Pokalrunde");
    const QString name = UpperCaseName(ui->StaffelLabel->text());
    const QString title = kind + QStringLiteral(" löschen");
    if (!dialogs().question(QStringLiteral("Soll die ") + kind + QLatin1Char(' ') + name +
                                QStringLiteral(" wirklich gelöscht werden ?"),
                            false, title))
        return;
    {
        WaitCursor wait;
        try {
            deletePlanRows(g.CurrentPlanID);
        } catch (const db::DbError& e) {
            // Removes the wait pointer for the error box and sets it again, so the WaitCursor
            // object finds its own state when the return ends it.
            QApplication::restoreOverrideCursor();
            dialogs().error(QStringLiteral("Die ") + kind + QLatin1Char(' ') + name +
                                QStringLiteral(" konnte nicht gelöscht werden; die Daten sind unverändert.\n\n") +
                                e.message(),
                            title);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        ui->StaffelLabel->setText(QString::fromLatin1(kNoPlanLoaded));
        // Has to be 0 before SaveSettings(), or the settings would go on naming the deleted plan.
        // If saving fails, the plan is still unloaded for this session and the error is shown.
        g.CurrentPlanID = 0;
        ui->SaisonLabel->clear();
        try {
            SaveSettings();
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
    }
    dialogs().warning(QStringLiteral("Die ") + kind + QLatin1Char(' ') + name + QStringLiteral(" wurde gelöscht !\n\n") +
                          QStringLiteral("Führen Sie eine Komprimierung der Staffeldaten durch !"),
                      title);
    // With ID 0 divisionLoaded() is false, so the commands that need a division are greyed out
    // now.
    updateCommandStates();
}

void TForm1::VereinausgeladenerStaffellschen1Click()
{
    if (needsPlan())
        openWindow(windowOpeners().TFrmVereinLoesch);
}

void TForm1::Saisonwechsel1Click()
{
    openWindow(windowOpeners().TSaisonwechsel);
}

void TForm1::SpielerausStammdatenbenehmen1Click()
{
    if (needsPlan())
        openWindow(windowOpeners().TFrmStamm);
}

void TForm1::SpielerausStaffelbernehmen1Click()
{
    if (needsPlan())
        openWindow(windowOpeners().TSpielerAusStaffel);
}

void TForm1::VereinsStaffelPokaldatenndern1Click()
{
    GlobalContext& g = Global();
    if (g.CurrentPlanID <= 0) {
        dialogs().error(QStringLiteral("Keine Staffel oder Pokalwettbewerb geladen !"), QStringLiteral("Daten ändern"));
        return;
    }
    // Tells the opened window that its data was not requested from an editor; it must be set
    // before either window is created.
    g.PlanDataFromEditor = false;
    const WindowOpeners& o = windowOpeners();
    if (g.CurrentPlanType == QLatin1String("S")) {
        // True also after a window that could not be created, so the names are then loaded again
        // too; just an empty factory skips it. The reload brings MatchdayNames in line with edited
        // names.
        if (openWindow(o.TPBNamen)) {
            try {
                LoadMatchdayNames();
            } catch (const db::DbError& e) {
                dialogs().error(e.message());
            }
        }
    } else {
        openWindow(o.TPokalNamen);
    }
}

void TForm1::StammdatenausanderenProgrammenbernehmen1Click()
{
    openWindow(windowOpeners().TfrmDatenimport);
}

void TForm1::Schulungen1Click()
{
    openWindow(windowOpeners().TSRSchulung);
}

void TForm1::SollIstAuswertung1Click()
{
    openWindow(windowOpeners().TSchiriSollIst);
}

void TForm1::Datensicherung1Click()
{
    openWindow(windowOpeners().TSicherStart);
    // A backup just made can settle a reminder, so the three rows are worked out again at once.
    SicherungPruefen();
}

void TForm1::SpielerStammdatenprfen1Click()
{
    openWindow(windowOpeners().TSpielertest);
}

void TForm1::Datenbankenberprfen1Click()
{
    openWindow(windowOpeners().TDatenTest);
}

void TForm1::DatenabgleichStammStaffeldaten1Click()
{
    openWindow(windowOpeners().TFrmAbgleich);
}

void TForm1::Exportdateienverwalten1Click()
{
    openWindow(windowOpeners().TfrmExportDateien);
}

void TForm1::InternetUpdatesinstallieren1Click()
{
    // Removes remains of an earlier update before the update window starts a new one.
    deleteUpdateLeftovers();
    dialogs().warning(QStringLiteral("Stellen Sie sicher, dass eine Verbindung zum Internet besteht, bevor Sie die "
                                     "Überprüfung auf Updates starten."),
                      QStringLiteral("Internet-Updates installieren"));
    openWindow(windowOpeners().TIUpdate);
}

void TForm1::Standardeinstellungen1Click()
{
    openWindow(windowOpeners().TfrmStandard);
    // Read after the window has closed, so a newly chosen picture shows at once. Size, text
    // backing and layout follow in the same order as in showBackgroundPicture().
    const QString& picture = Global().MainBackgroundPicture;
    if (!picture.isEmpty())
        ui->Image1->setPixmap(QPixmap(picture));
    else
        ui->Image1->clear();
    ui->Image1->adjustSize();
    keepTextsReadable();
    layoutControls();
}

void TForm1::PasswortschutzfrStammdaten1Click()
{
    openWindow(windowOpeners().TPasswort);
}

void TForm1::InfozuVORNIX31Click()
{
    openWindow(windowOpeners().TAboutBox);
}

} // namespace vnx::ui
