/*
 * Backs up, restores, packs, repairs and cleans up the program's data from one window with three
 * pages: 0 for the backup, 1 for the restore, 2 for packing and repair. The window's handlers
 * collect the choice, take the lock where one is needed, switch the controls off through
 * setWorking, let the backup functions do the work and then report. Backupfile1 and RBPdxRepair1
 * report back through callbacks that write into the window. m_packRows mirrors the table grid,
 * entry i standing in grid row i + 1. The same window serves the main program and a standalone
 * one, which offers fewer commands and must take a lock before it works.
 */
#include "backup/ui/TSicherStart.h"

#include "core/Global.h"
#include "core/ProgramLock.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PathLabel.h"
#include "platform/ui/TStringAlignGrid.h"

#include "platform/ui/WaitCursor.h"
#include "ui_TSicherStart.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace vnx::ui {

using namespace vnx::backup;

namespace {

const QString kBackupTitle = QStringLiteral("Datensicherung");
const QString kRestoreTitle = QStringLiteral("Daten wiederherstellen");
const QString kPackTitle = QStringLiteral("Daten komprimieren");
const QString kCleanUpTitle = QStringLiteral("Staffeldaten bereinigen");

// Holds the replacement for the file dialog. As long as none is set the function is empty, and
// btnDateiWaehlenClick uses Qt's own dialog.
TSicherStart::FileChooser& chooser()
{
    static TSicherStart::FileChooser c;
    return c;
}

QDate& todayOverride()
{
    static QDate d;
    return d;
}

// A valid day set through setToday wins over the system date. It goes into the archive's name as
// well as into the recorded backup date.
QDate today()
{
    return todayOverride().isValid() ? todayOverride() : QDate::currentDate();
}

} // namespace

void TSicherStart::setFileChooser(FileChooser c) { chooser() = std::move(c); }
void TSicherStart::setToday(QDate day) { todayOverride() = day; }

BackupFolders TSicherStart::programFolders()
{
    const GlobalContext& g = Global();
    // The folders are filled in by position, so their order must match the members of
    // BackupFolders.
    return BackupFolders{g.ProgramDir, g.DivisionDataDir, g.MasterDataDir, g.BackupDir};
}

TSicherStart::TSicherStart(const BackupFolders& folders, bool standalone, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSicherStart>())
    , m_folders(folders)
    , m_standalone(standalone)
{
    ui->setupUi(this);
    // Seven commands do not fit one row of a small screen.
    wrapRow(ui->layTools);
    ui->ListBox1->hide();
    // Deleting belongs to the restore page: btnRestoreClick shows the button, the other two page
    // commands hide it, and it is enabled once an archive's title could be read.
    ui->btnLoeschen->hide();
    ui->btnLoeschen->setEnabled(false);
    // The standalone window offers backup, packing and repair. Without the restore button its
    // restore page cannot be reached, so the delete button is not shown again either.
    if (m_standalone)
        for (QWidget* w : {ui->btnHilfe, ui->btnRestore, ui->btnLoeschen, ui->btnBereinigen})
            w->hide();
    for (QLabel* l : {ui->lblUeberschrift1, ui->lblUeberschrift2, ui->lblUeberschrift3})
        ApplyCaptionColorsToLabel(l);
    ui->btnStaffel->setChecked(true);

    TStringAlignGrid* g = ui->Grid;
    g->setColumnCount(7);
    g->setRowCount(2);
    g->setFixedRows(1);
    setResultHeads(false);
    // Column 0 holds the table name, 1 to 3 the results, and narrow column 6 the coloured mark set
    // after a successful pack.
    const int widths[7] = {220, 110, 110, 110, 12, 12, 16};
    for (int c = 0; c < 7; ++c)
        g->setColumnWidth(c, widths[c]);
    for (int c = 1; c <= 3; ++c)
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->hide();

    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::close);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [this] { ShowHelpTopic(property("helpContext").toInt()); });
    connect(ui->btnCompress, &QToolButton::clicked, this, [this] { btnCompressClick(); });
    connect(ui->btnBereinigen, &QToolButton::clicked, this, [this] { btnBereinigenClick(); });
    connect(ui->btnStaffelKomp, &QPushButton::clicked, this, [this] { ListTables(m_folders.divisionDir); });
    connect(ui->btnStammKomp, &QPushButton::clicked, this, [this] { ListTables(m_folders.masterDir); });
    connect(ui->btnKomprimieren, &QPushButton::clicked, this, [this] { btnKomprimierenClick(); });
    connect(ui->btnReparatur, &QPushButton::clicked, this, [this] { btnReparaturClick(); });
    connect(ui->btnSicherung, &QToolButton::clicked, this, [this] { btnSicherungClick(); });
    connect(ui->btnRestore, &QToolButton::clicked, this, [this] { btnRestoreClick(); });
    // The restore page starts with the choice of the archive, above its read-only details.
    connect(ui->PageControl1, &QStackedWidget::currentChanged, this, [this](int page) {
        // The constructor changes pages too, before the window is visible; the focus is left alone
        // then. Later it goes to the first enabled button in this order, which is why
        // btnRestoreClick sets the enabled states before it changes the page.
        if (page != 1 || !isVisible())
            return;
        for (QPushButton* b : {ui->btnKomplettZurueck, ui->btnStammZurueck, ui->btnStaffelZurueck, ui->btnDateiWaehlen})
            if (b->isEnabled()) {
                b->setFocus(Qt::OtherFocusReason);
                return;
            }
    });
    connect(ui->btnLoeschen, &QToolButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(ui->LaufwerkCombo, &QComboBox::activated, this, [this] { LaufwerkComboChange(); });
    connect(ui->btnStaffel, &QPushButton::clicked, this, [this] { kindClick(BackupKind::Staffel); });
    connect(ui->btnStamm, &QPushButton::clicked, this, [this] { kindClick(BackupKind::Stamm); });
    connect(ui->btnKomplett, &QPushButton::clicked, this, [this] { kindClick(BackupKind::Komplett); });
    connect(ui->btnSicherungAusfuehren, &QPushButton::clicked, this, [this] { btnSicherungAusfuehrenClick(); });
    connect(ui->btnStaffelZurueck, &QPushButton::clicked, this, [this] {
        // Deleting is switched off before the new archive is looked at; lblDateiClick switches it
        // on again if the archive has a title.
        ui->btnLoeschen->setEnabled(false);
        SelectLastBackup(Global().LastPlanBackupFile, QStringLiteral("Staffel"));
    });
    connect(ui->btnStammZurueck, &QPushButton::clicked, this, [this] {
        ui->btnLoeschen->setEnabled(false);
        SelectLastBackup(Global().LastMasterBackupFile, QStringLiteral("Stamm"));
    });
    connect(ui->btnKomplettZurueck, &QPushButton::clicked, this, [this] {
        ui->btnLoeschen->setEnabled(false);
        SelectLastBackup(Global().LastFullBackupFile, QStringLiteral("Komplett"));
    });
    connect(ui->btnDateiWaehlen, &QPushButton::clicked, this, [this] { btnDateiWaehlenClick(); });
    connect(ui->btnDatenWiederherstellen, &QPushButton::clicked, this, [this] { btnDatenWiederherstellenClick(); });
    connect(ui->Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });

    Backupfile1.OnProgress = [this](const QString&, int percent, bool&) { ui->PB2->setValue(percent); };
    // The window's buttons are disabled meanwhile, so the events let nothing start twice.
    Backupfile1.AfterBlock = [] { QCoreApplication::processEvents(); };
    // The answer goes back through cont: true carries on with the next volume, false ends the
    // restore. The standalone window replaces this handler further down, so that assignment has to
    // come after this one.
    Backupfile1.OnNeedDisk = [this](int disk, bool& cont) {
        // A split archive from elsewhere: its next volume is looked for beside the chosen file.
        const QString base = QFileInfo(ui->lblDatei->text()).completeBaseName();
        // The number is padded to three digits and takes the place of the extension: for volume 2
        // of Daten.VNX the file is Daten.002 in the same folder.
        const QString next = QFileInfo(ui->lblDatei->text()).dir().filePath(base + QStringLiteral(".%1").arg(disk, 3, 10, QLatin1Char('0')));
        if (QFileInfo::exists(next)) {
            cont = true;
            return;
        }
        if (dialogs().show(MsgKind::Warning, QStringLiteral("Legen Sie die nächste Sicherungsdiskette mit der Datei ") + QFileInfo(next).fileName()
                                                 + QStringLiteral(" ein!"),
                           Buttons::OkCancel, Answer::Ok, kRestoreTitle)
            == Answer::Ok) {
            cont = true;
            return;
        }
        dialogs().warning(QStringLiteral("Abbruch durch den Benutzer !\n\nDie Daten wurden nicht vollständig wiederhergestellt !"), kRestoreTitle);
        cont = false;
    };

    // Leftovers of older versions; the backup folder the window writes into.
    if (m_standalone) {
        // The lock is needed for this block alone. Leftovers are dropped on any result but Busy;
        // while the main program holds the lock, they stay for a later start.
        ProgramLock lock;
        if (lock.acquire(m_folders.programDir, true) != LockResult::Busy)
            DropLeftoverScratchTables(m_folders);
        // A standalone backup never spans volumes.
        Backupfile1.OnNeedDisk = [](int, bool& cont) { cont = false; };
    } else {
        DropLeftoverScratchTables(m_folders);
    }
    // An existing folder is fine for mkpath, so this runs at each opening.
    QDir().mkpath(m_folders.backupDir);
    // The target folder is first chosen by activation(), through LaufwerkComboChange, which then
    // writes the file label again. That is why activation() has to follow this call.
    kindClick(BackupKind::Staffel);
    showPage(2);
    activation();
}

TSicherStart::~TSicherStart() = default;

// Falls back to Staffel if neither of the other two buttons is checked, so there is always a valid
// kind.
BackupKind TSicherStart::kind() const
{
    if (ui->btnStamm->isChecked())
        return BackupKind::Stamm;
    if (ui->btnKomplett->isChecked())
        return BackupKind::Komplett;
    return BackupKind::Staffel;
}

void TSicherStart::showPage(int page)
{
    // The help topic follows the page. The standalone window has no help button, and its property
    // is left as it is.
    ui->PageControl1->setCurrentIndex(page);
    if (!m_standalone)
        setProperty("helpContext", page == 0 ? 480 : page == 1 ? 490 : 500);
}

// Reads the drives and the table list afresh, and goes back to the first drive and the division
// data. Setting the index does not emit activated, so LaufwerkComboChange is called by hand.
void TSicherStart::activation()
{
    ui->LaufwerkCombo->clear();
    for (const BackupVolume& v : listVolumes(m_folders.programDir))
        ui->LaufwerkCombo->addItem(v.entry(), v.root);
    ui->LaufwerkCombo->setCurrentIndex(0);
    LaufwerkComboChange();
    ui->btnStaffelKomp->setChecked(true);
    ListTables(m_folders.divisionDir);
}

void TSicherStart::LaufwerkComboChange()
{
    // The archive name is appended directly to the target folder, so the folder has to end with a
    // separator.
    m_targetFolder = targetFolderFor(m_folders, ui->LaufwerkCombo->currentData().toString());
    showPath(ui->lblDateiname, QDir::toNativeSeparators(m_targetFolder + archiveFileName(kind(), today())));
}

// Shows description, target path, files and total size for the kind it is given. It does not check
// the matching button, so callers that switch the kind themselves do that first. LB2 and the
// hidden ListBox1 are filled in step, names in one and full paths in the other. Two files of 1200
// and 800 bytes give "2000 Bytes".
void TSicherStart::kindClick(BackupKind k)
{
    ui->SichLabel->setText(kindDescription(k));
    showPath(ui->lblDateiname, QDir::toNativeSeparators(m_targetFolder + archiveFileName(k, today())));
    SetRedraw(ui->LB2, true);
    ui->LB2->clear();
    ui->ListBox1->clear();
    qint64 sum = 0;
    for (const ListedFile& f : filesOfKind(m_folders, k)) {
        ui->LB2->addItem(f.name);
        ui->ListBox1->addItem(f.path);
        sum += f.size;
    }
    SetRedraw(ui->LB2, false);
    ui->Label7->setText(QString::number(sum) + QStringLiteral(" Bytes"));
}

void TSicherStart::btnSicherungClick()
{
    ui->btnLoeschen->hide();
    ui->btnStaffel->setChecked(true);
    kindClick(BackupKind::Staffel);
    showPage(0);
}

// m_working is what keyPressEvent, closeEvent and reject look at, so that events handled during
// the work cannot close the window. Each call with true needs one with false on every way out. The
// focus is remembered before the controls are disabled, because disabling them moves it away.
void TSicherStart::setWorking(bool working)
{
    m_working = working;
    // Disabled while the work runs, the controls lose the keys: they come back to the command.
    if (working)
        m_keysBefore = focusWidget();
    ui->ToolBar1->setEnabled(!working);
    ui->PageControl1->setEnabled(!working);
    if (!working && m_keysBefore && m_keysBefore->isVisible() && m_keysBefore->isEnabled())
        m_keysBefore->setFocus(Qt::OtherFocusReason);
}

void TSicherStart::btnSicherungAusfuehrenClick()
{
    // The target is taken from the label, so the archive goes where the user has read it will go,
    // even if the date has changed since it was shown.
    const QString archive = QDir::fromNativeSeparators(shownPath(ui->lblDateiname));
    const QString root = ui->LaufwerkCombo->currentData().toString();
    // The refusal while VORNIX 4 PLUS is open comes before any question.
    ProgramLock lock;
    // The lock belongs to the whole function and is therefore held until the run and its messages
    // are over.
    if (!lockAction(lock))
        return;
    // A backup on the drive of the program folder would be lost together with the originals, so it
    // needs a confirmation.
    if (root == volumeRootOf(m_folders.programDir)) {
        const QString text = QStringLiteral("Die Datensicherung sollte möglichst nicht auf das gleiche Laufwerk durchgeführt werden, auf dem "
                                            "die Originaldaten liegen (Laufwerk ")
                           + root + QStringLiteral(").\n\nSoll die Datensicherung auf Laufwerk ") + root + QStringLiteral(" erfolgen ?");
        if (!dialogs().question(text, false, kBackupTitle))
            return;
    }
    // The kind is kept because it is needed again after the run, for the record and for the
    // display.
    const BackupKind k = kind();
    bool ok = false;
    QString error;
    {
        WaitCursor wait;
        setWorking(true);
        // The archive's failure is told once the run is over and the bar is back at 0.
        Backupfile1.OnError = [&error](int, const QString& text) { error = text; };
        ok = BackupData(Backupfile1, m_folders, k, archive, &error);
        // The handler refers to a local variable of this function, so it must be removed before
        // the function returns.
        Backupfile1.OnError = nullptr;
        setWorking(false);
    }
    if (!ok)
        ui->PB2->setValue(0);
    if (ok) {
        dialogs().information(QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt !"), kBackupTitle);
        // Date and file of the last backup are recorded by the main program alone. Each kind has
        // its own pair, which the restore page uses to offer the archive again.
        if (!m_standalone) {
            GlobalContext& g = Global();
            const QString date = today().toString(QStringLiteral("dd.MM.yyyy"));
            const QString path = QDir::toNativeSeparators(archive);
            switch (k) {
            case BackupKind::Staffel: g.LastPlanBackupDate = date; g.LastPlanBackupFile = path; break;
            case BackupKind::Stamm: g.LastMasterBackupDate = date; g.LastMasterBackupFile = path; break;
            case BackupKind::Komplett: g.LastFullBackupDate = date; g.LastFullBackupFile = path; break;
            }
            SaveSettings();
        }
    } else {
        if (!error.isEmpty())
            dialogs().error(error, kBackupTitle);
        dialogs().error(QStringLiteral("Die Datensicherung wurde nicht vollständig durchgeführt !"), kBackupTitle);
    }
    // activation() goes back to the first drive; kindClick then shows the same kind again with its
    // new path and current file sizes.
    activation();
    kindClick(k);
    ui->PB2->setValue(0);
}

void TSicherStart::btnRestoreClick()
{
    ui->btnLoeschen->show();
    const GlobalContext& g = Global();
    // An archive is offered if one is recorded and its file still exists. The record keeps native
    // separators, so the path is converted back before the test.
    ui->btnStaffelZurueck->setEnabled(!g.LastPlanBackupFile.isEmpty() && QFileInfo::exists(QDir::fromNativeSeparators(g.LastPlanBackupFile)));
    ui->btnStammZurueck->setEnabled(!g.LastMasterBackupFile.isEmpty() && QFileInfo::exists(QDir::fromNativeSeparators(g.LastMasterBackupFile)));
    ui->btnKomplettZurueck->setEnabled(!g.LastFullBackupFile.isEmpty() && QFileInfo::exists(QDir::fromNativeSeparators(g.LastFullBackupFile)));
    showPage(1);
}

// The label is emptied first, so a failed choice cannot leave the previous archive selected. No
// recorded path gives a message, for which word is completed to "Staffeldaten", for example; a
// recorded path that is no longer a file leaves the label empty.
void TSicherStart::SelectLastBackup(const QString& path, const QString& word)
{
    ui->lblDatei->clear();
    if (path.isEmpty()) {
        dialogs().error(QStringLiteral("Es wurde noch keine Datensicherung der ") + word + QStringLiteral("daten durchgeführt!"), kRestoreTitle);
        ui->btnDatenWiederherstellen->setEnabled(false);
        return;
    }
    const QString file = QDir::fromNativeSeparators(path);
    if (QFileInfo(file).isFile()) {
        ui->lblDatei->setText(file);
        lblDateiClick();
    }
}

// Emptying Edit2 also disables the restore button when there was a title, because its change
// signal runs Edit2Change.
void TSicherStart::clearArchiveInfo()
{
    ui->Edit2->clear();
    ui->Edit1->clear();
    ui->MeFiles->clear();
    ui->lblDatei->clear();
    ui->btnLoeschen->setEnabled(false);
}

void TSicherStart::btnDateiWaehlenClick()
{
    // The old choice is dropped before the dialog opens, so cancelling leaves no archive selected.
    clearArchiveInfo();
    const QString filter = QStringLiteral("Sicherungsdateien (*.VNX)");
    const QString file = chooser() ? chooser()(this, m_folders.backupDir, filter)
                                   : QFileDialog::getOpenFileName(this, QStringLiteral("Sicherungsdatei öffnen"), m_folders.backupDir, filter);
    if (file.isEmpty())
        return;
    // The comparison respects case: "Alt.VNX" is accepted, "Alt.vnx" is refused.
    if (!file.endsWith(QLatin1String(".VNX"))) {
        dialogs().error(QStringLiteral("Die gewählte Datei ist keine VORNIX 4 PLUS - Sicherungsdatei !"), kRestoreTitle);
        return;
    }
    ui->lblDatei->setText(file);
    lblDateiClick();
}

// Reads the archive named in the label and shows its details. The title decides: if it is empty
// the details are cleared, and neither restoring nor deleting is switched on. Otherwise the file
// count and size shown come from Backupfile1 and must be read after ReadArchiveInfo.
void TSicherStart::lblDateiClick()
{
    QStringList ids;
    QString title;
    Backupfile1.ReadArchiveInfo(ui->lblDatei->text(), &ids, title);
    ui->Edit2->setText(title);
    if (title.isEmpty()) {
        ui->Edit1->clear();
        ui->MeFiles->clear();
        return;
    }
    ui->btnLoeschen->setEnabled(true);
    ui->Edit1->setText(archiveSizeText(Backupfile1.FileCount, Backupfile1.TotalBytes));
    QStringList lines;
    for (const QString& id : ids)
        lines << fileIdDisplayLine(id);
    ui->MeFiles->setPlainText(lines.join(QLatin1Char('\n')));
}

void TSicherStart::Edit2Change()
{
    // The title stands for a readable archive; blanks alone do not count.
    ui->btnDatenWiederherstellen->setEnabled(!ui->Edit2->text().trimmed().isEmpty());
}

void TSicherStart::btnLoeschenClick()
{
    if (!dialogs().question(QStringLiteral("Soll die gewählte Sicherungsdatei gelöscht werden ?"), false, QStringLiteral("Sicherungsdatei löschen")))
        return;
    // The path lives in the label, so the file has to be removed before clearArchiveInfo empties
    // it.
    QFile::remove(ui->lblDatei->text());
    clearArchiveInfo();
}

void TSicherStart::btnDatenWiederherstellenClick()
{
    const QString archive = ui->lblDatei->text();
    if (archive.isEmpty()) {
        dialogs().warning(QStringLiteral("Markieren Sie eine Sicherungsdatei."), kBackupTitle);
        return;
    }
    if (!dialogs().question(QStringLiteral("VORSICHT: bestehende Daten werden überschrieben !\n\nSind Sie sicher, daß Sie die in der "
                                           "Datensicherung gespeicherten Daten wiederherstellen möchten ?"),
                            false, kRestoreTitle))
        return;
    // A failure can be told from two sides: refusal is filled by RestoreData, archiveError by the
    // archive's own handler. Each is shown if it has a text, followed by the general message.
    QString refusal, archiveError;
    bool ok = false;
    {
        WaitCursor wait;
        setWorking(true);
        // The archive's failure is told once the run is over and the bar is back at 0.
        Backupfile1.OnError = [&archiveError](int, const QString& text) { archiveError = text; };
        ok = RestoreData(Backupfile1, m_folders, archive, &refusal);
        Backupfile1.OnError = nullptr;
        setWorking(false);
    }
    // A finished restore shows its bar full while the program tells it is ending.
    ui->PB2->setValue(ok ? 100 : 0);
    if (ok) {
        // The order matters: first the backup record is written and the connections are closed,
        // then the user is told, then the program is ended and the window closed. After a failed
        // restore the program goes on running.
        keepBackupRecord();
        dialogs().warning(QStringLiteral("Die Daten wurden erfolgreich wiederhergestellt, %1 Dateien von %2 wiederhergestellt.\n\n"
                                         "VORNIX 4 PLUS wird jetzt beendet um Datenverluste zu vermeiden.\n\nStarten Sie das Programm neu!\n")
                              .arg(Backupfile1.FilesDone)
                              .arg(Backupfile1.FileCount),
                          QStringLiteral("VORNIX 4 PLUS - Datensicherung"));
        // Nothing may open the restored databases before the program ends.
        endProgram();
        done(QDialog::Accepted);
        return;
    }
    if (!archiveError.isEmpty())
        dialogs().error(archiveError, kRestoreTitle);
    if (!refusal.isEmpty())
        dialogs().error(refusal, kRestoreTitle);
    dialogs().error(QStringLiteral("Die Wiederherstellung der Daten war fehlerhaft oder wurde vom Benutzer abgebrochen!"), kRestoreTitle);
}

void TSicherStart::keepBackupRecord()
{
    // The restored settings row holds the record of its own day; the archives made since are
    // still in their folder, and the reminder and this page go on knowing them.
    const GlobalContext& g = Global();
    // A record is kept if it names a file that still exists. The three kinds are judged
    // separately, so one lost archive does not affect the other two.
    const auto there = [](const QString& file) { return !file.isEmpty() && QFileInfo::exists(QDir::fromNativeSeparators(file)); };
    try {
        // A database error is reported, but it does not undo the restore. The connections are
        // closed in either case.
        StoreBackupRecord(there(g.LastPlanBackupFile), there(g.LastMasterBackupFile), there(g.LastFullBackupFile));
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), kRestoreTitle);
    }
    db::closeAllConnections();
}

// In the main program this is true at once and lock stays untaken. The callers keep lock as a
// local variable, so in the standalone program it covers the whole action.
bool TSicherStart::lockAction(ProgramLock& lock)
{
    // The main program holds its data open for its whole run; the standalone program works only
    // while it is closed.
    return !m_standalone || TakeActionLock(lock, m_folders.programDir);
}

QString TSicherStart::packFolder() const
{
    // The division data is the choice unless the master button is checked.
    return ui->btnStammKomp->isChecked() ? m_folders.masterDir : m_folders.divisionDir;
}

void TSicherStart::btnCompressClick()
{
    ui->btnLoeschen->hide();
    showPage(2);
    ListTables(packFolder());
}

// Empties the grid and m_packRows before it reads, so after an error neither shows tables of
// another folder. From here on entry i of m_packRows stands in grid row i + 1, and the pack and
// repair results are written by that rule.
void TSicherStart::ListTables(const QString& folder)
{
    TStringAlignGrid* g = ui->Grid;
    ClearAlignGrid(g);
    setResultHeads(false);
    g->setRowCount(2);
    for (int c = 0; c < g->columnCount(); ++c)
        g->setCellColor(c, 1, QColor(Qt::white));
    m_packRows.clear();
    try {
        // The qualifier is needed to reach the function of the same name and not this method.
        m_packRows = backup::ListTables(folder);
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), kPackTitle);
        return;
    }
    if (m_packRows.empty())
        return;
    g->setRowCount(1 + int(m_packRows.size()));
    for (int i = 0; i < int(m_packRows.size()); ++i) {
        g->setCell(0, i + 1, m_packRows[size_t(i)].name);
        for (int c = 0; c < g->columnCount(); ++c)
            g->setCellColor(c, i + 1, QColor(Qt::white));
    }
}

// Both sets have four captions. The empty one of the check is needed to remove "Differenz" when a
// repair follows a pack.
void TSicherStart::setResultHeads(bool check)
{
    // The pack shows sizes, the check its findings: each column is headed by what it holds.
    const QStringList captions = check ? QStringList{QStringLiteral("Tabelle"), QStringLiteral("Prüfung"), QStringLiteral("Reparatur"), QString()}
                                       : QStringList{QStringLiteral("Datenbank"), QStringLiteral("vorher"), QStringLiteral("nachher"),
                                                     QStringLiteral("Differenz")};
    for (int c = 0; c < captions.size(); ++c)
        ui->Grid->setCell(c, 0, captions[c]);
}

// Empties and whitens the body from the given column to the last one. With 1 the table names stay,
// while the marks in column 6 go as well.
void TSicherStart::clearResultColumns(int fromColumn)
{
    TStringAlignGrid* g = ui->Grid;
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = fromColumn; c < g->columnCount(); ++c) {
            g->setCell(c, r, QString());
            g->setCellColor(c, r, QColor(Qt::white));
        }
}

// Finds a table's grid row without regard to case. Entries for plain files are passed over, so a
// file of the same name is not taken for the table. The result is at least 1 or else -1, which
// callers test with r > 0.
int TSicherStart::gridRowOf(const QString& table) const
{
    for (int i = 0; i < int(m_packRows.size()); ++i)
        if (!m_packRows[size_t(i)].isFile && m_packRows[size_t(i)].name.compare(table, Qt::CaseInsensitive) == 0)
            return i + 1;
    return -1;
}

void TSicherStart::btnKomprimierenClick()
{
    TStringAlignGrid* g = ui->Grid;
    const QString folder = packFolder();
    ProgramLock lock;
    if (!lockAction(lock))
        return;
    bool ok = true;
    QString error;
    {
        WaitCursor wait;
        setWorking(true);
        setResultHeads(false);
        clearResultColumns(1);
        ui->lblAnzeige->setText(QStringLiteral("Die Datenbank %1 wird komprimiert ...").arg(QFileInfo(db::databaseFile(folder)).fileName()));
        // The sizes are read, the file packed and read again: each walks the whole file, the
        // pack about five times, and the bar goes through them in that measure.
        auto bar = [this](int from, int span) {
            // Turns the share of one step into its stretch of the bar. The stretches meet: 0 to
            // 14, 14 to 86, 86 to 100. Half of the pack gives 14 + 0.5 * 72 = 50.
            return [this, from, span](double share) {
                ui->PB2->setValue(from + int(share * span));
                QCoreApplication::processEvents();
            };
        };
        QCoreApplication::processEvents();
        // Without tables nothing is measured or packed; ok stays true and the run ends with the
        // normal message.
        if (!m_packRows.empty()) {
            try {
                MeasureRows(folder, m_packRows, bar(0, 14));
            } catch (const db::DbError& e) {
                ok = false;
                error = QStringLiteral("Die Datenbank \"%1\" konnte nicht komprimiert werden.\n\n%2")
                            .arg(QDir::toNativeSeparators(db::databaseFile(folder)), e.message());
            }
        }
        // The sizes before are shown first, so they are in the grid while the pack runs. If
        // measuring has already failed, the pack is not started.
        if (ok) {
            for (int i = 0; i < int(m_packRows.size()); ++i)
                g->setCell(1, i + 1, QString::number(m_packRows[size_t(i)].bytes));
            ok = m_packRows.empty() || PackDatabase(folder, &error, bar(14, 72));
        }
        if (ok && !m_packRows.empty()) {
            // MeasureRows writes into the list it is given, so the old sizes have to be copied
            // before the second call.
            std::vector<PackRow> before = m_packRows;
            try {
                MeasureRows(folder, m_packRows, bar(86, 14));
            } catch (const db::DbError&) {
                // Packed all the same; the sizes after stay unknown.
            }
            for (int i = 0; i < int(m_packRows.size()); ++i) {
                const int r = i + 1;
                g->setCellColor(6, r, QColor(Qt::green));
                const qint64 after = m_packRows[size_t(i)].bytes;
                // From 5000 to 4200 bytes gives 800 on green; no change is yellow, and a table
                // that has grown shows a negative number on red. The mark in column 6 is green for
                // all of them, since the pack itself succeeded.
                const qint64 gained = before[size_t(i)].bytes - after;
                g->setCell(2, r, QString::number(after));
                g->setCell(3, r, QString::number(gained));
                g->setCellColor(3, r, gained < 0 ? QColor(Qt::red) : gained == 0 ? QColor(Qt::yellow) : QColor(Qt::green));
            }
        } else if (!ok) {
            // The file is packed as a whole, so a failure is entered in all rows.
            for (int i = 0; i < int(m_packRows.size()); ++i)
                g->setCell(2, i + 1, QStringLiteral("Fehler"));
        }
        // Success and failure both come through here, so the bar, the text and the controls are
        // reset before the message appears.
        ui->PB2->setValue(0);
        ui->lblAnzeige->clear();
        setWorking(false);
    }
    if (ok)
        dialogs().information(QStringLiteral("Komprimierung beendet"), kPackTitle);
    else
        dialogs().error(error, kPackTitle);
}

void TSicherStart::btnReparaturClick()
{
    TStringAlignGrid* g = ui->Grid;
    ProgramLock lock;
    if (!lockAction(lock))
        return;
    setResultHeads(true);
    clearResultColumns(1);
    RBPdxRepair1.DatabaseName = packFolder();
    // The handlers have to be in place before CheckAndRepairAll, which is the call that does the
    // work. The finding goes into column 1 and the repair into column 2, as setResultHeads(true)
    // has labelled them.
    RBPdxRepair1.BeforeTableCheck = [this](const QString& table) {
        ui->lblAnzeige->setText(QStringLiteral("Prüfe Tabelle %1 ...").arg(table));
    };
    RBPdxRepair1.OnCheckTable = [this, g](const QString& table, CheckStatus status, CheckAction& action) {
        const int r = gridRowOf(table);
        // The answer goes back through action: a damaged table is to be rebuilt, a table in use
        // stops the run. For a table in order, action keeps the value it came with.
        switch (status) {
        case CheckStatus::Damaged:
            action = CheckAction::Rebuild;
            if (r > 0)
                g->setCell(1, r, QStringLiteral("defekt"));
            break;
        case CheckStatus::InUse:
            action = CheckAction::Stop;
            if (r > 0)
                g->setCell(1, r, QStringLiteral("benutzt"));
            break;
        case CheckStatus::OK:
            if (r > 0)
                g->setCell(1, r, QStringLiteral("OK"));
            break;
        }
        // The run does not leave this function until it ends, so events are handled here to let
        // the new entry appear.
        QCoreApplication::processEvents();
    };
    RBPdxRepair1.OnRepairTable = [this, g](const QString& table, RepairStatus status) {
        const int r = gridRowOf(table);
        if (r > 0) {
            g->setCell(2, r, status == RepairStatus::Repaired ? QStringLiteral("repariert") : QStringLiteral("fehlgeschlagen"));
        }
        QCoreApplication::processEvents();
    };
    WaitCursor wait;
    setWorking(true);
    try {
        RBPdxRepair1.CheckAndRepairAll();
    } catch (const db::DbError& e) {
        ui->lblAnzeige->clear();
        // The error way out must release the window too, or it would go on ignoring keys and
        // refusing to close.
        setWorking(false);
        dialogs().error(e.message(), kPackTitle);
        return;
    }
    ui->lblAnzeige->clear();
    setWorking(false);
}

void TSicherStart::btnBereinigenClick()
{
    // It deletes the rows of every plan whose files are gone, for good.
    if (!dialogs().question(QStringLiteral("Die Daten aller Staffeln, deren Dateien nicht mehr vorhanden sind, werden gelöscht.\n\n"
                                           "Möchten Sie die Datenbanken jetzt bereinigen?"),
                            false, kCleanUpTitle))
        return;
    {
        WaitCursor wait;
        try {
            CleanUpVanishedPlans(m_folders.divisionDir);
        } catch (const db::DbError& e) {
            dialogs().error(e.message(), kCleanUpTitle);
            // Leaving from inside the block means that the closing message appears after a
            // complete clean-up and not after an error.
            return;
        }
    }
    dialogs().information(QStringLiteral("Die Bereinigung der Staffeldaten ist beendet!\n\nFühren Sie eine Komprimierung der Staffeldaten durch."),
                          kCleanUpTitle);
}

// Keys are swallowed during the work; otherwise Escape, for one, would reach the dialog.
void TSicherStart::keyPressEvent(QKeyEvent* event)
{
    if (m_working)
        return;
    QDialog::keyPressEvent(event);
}

// The window opens on the pack page's first command; its result grid only shows results.
void TSicherStart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus is set when the program shows the window. A spontaneous event, such as the return
    // from the minimised state, leaves it where the user had it.
    if (ui->PageControl1->currentWidget() == ui->TabSheet3 && !event->spontaneous())
        ui->btnStaffelKomp->setFocus(Qt::OtherFocusReason);
}

// The close button of the window frame comes through here. While work is running the request is
// ignored and the window stays open.
void TSicherStart::closeEvent(QCloseEvent* event)
{
    if (m_working) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and a normal close both lead to reject(), so the work is protected here as well. The end
// after a restore calls done() directly, when setWorking(false) has already run.
void TSicherStart::reject()
{
    if (!m_working)
        QDialog::reject();
}

} // namespace vnx::ui
