/*
 * Fetches the update list from the server, compares it with the installed files and, if the user
 * agrees, starts the separate update program. btnTestClick runs the whole sequence, and each step
 * returns early with a message if it fails: check and store the address, download list and digest,
 * read the list, show the rows, ask twice, write the renewal list, start the updater. Two list
 * files in the temporary folder are shared with that sequence; they are deleted when the window
 * opens and when it closes, unless m_handedOver says that the updater has taken over.
 */
#include "backup/ui/TIUpdate.h"

#include "backup/UpdateCheck.h"
#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TIUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

namespace vnx::ui {

namespace {

constexpr int kHelp = 520;
const QString kTitle = QStringLiteral("Internet-Updates installieren");
const QString kFetchTitle = QStringLiteral("Internet-Updates");

// The folder is searched for the file's real spelling, since the name may differ in case there. If
// it is not found nothing happens, so the call can be repeated freely.
void removeIgnoringCase(const QString& folder, const char* name)
{
    const QString path = FindFileIgnoringCase(folder, QString::fromLatin1(name));
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace

QColor TIUpdate::red()
{
    return QColor(0xFF, 0x00, 0x00);
}

TIUpdate::TIUpdate(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TIUpdate>())
{
    ui->setupUi(this);
    setProperty("helpContext", kHelp);
    TStringAlignGrid* g = ui->G;
    // There is no heading row, so grid row 0 is the first entry of the check's result.
    g->setFixedRows(0);
    g->setColumnCount(8);
    g->setRowCount(1);
    const int widths[] = {200, 80, 80, 80, 110, 90, 90, 80};
    for (int c = 0; c < 8; ++c) {
        g->setColumnWidth(c, widths[c]);
        if (c == 1 || c == 5)
            g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->edUpdateServer->setText(Global().UpdateServerAddress);

    connect(ui->btnTest, &QPushButton::clicked, this, &TIUpdate::btnTestClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelp); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);
    // List files left by an earlier run go before a new check can begin.
    deleteListFiles();
}

TIUpdate::~TIUpdate() = default;

void TIUpdate::deleteListFiles()
{
    const QString temp = Global().TempFilesDir;
    removeIgnoringCase(temp, kRenewalListFile);
    removeIgnoringCase(temp, kUpdateListFile);
}

// accept() and reject() both end here, so the list files are cleaned up whichever way the window
// closes.
void TIUpdate::done(int result)
{
    // The update program reads the renewal list after this program has ended.
    if (!m_handedOver)
        deleteListFiles();
    QDialog::done(result);
}

// A row counts as red only if it exists and all eight of its cells carry the exact colour.
bool TIUpdate::isRowRed(int row) const
{
    for (int c = 0; c < 8; ++c)
        if (ui->G->cellColor(c, row) != red())
            return false;
    return row >= 0 && row < ui->G->rowCount();
}

void TIUpdate::btnTestClick()
{
    GlobalContext& g = Global();
    const QString address = ui->edUpdateServer->text().trimmed();
    // An empty text means that the address is acceptable; otherwise it is the message to show.
    const QString problem = UpdateServerProblem(address);
    if (!problem.isEmpty()) {
        dialogs().error(problem, kFetchTitle);
        return;
    }
    // The address is stored before the download, so it is kept even when the server cannot be
    // reached.
    g.UpdateServerAddress = address;
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }

    QByteArray list;
    QByteArray digest;
    bool fetched = false;
    ui->btnTest->setEnabled(false);
    {
        WaitCursor wait;
        // The conditions stop at the first failure: the digest is not requested without a list,
        // and a list that does not match its digest counts as a failed download. All three cases
        // lead to the same message below.
        fetched = FetchUpdateFile(UpdateListUrl(address), list) && FetchUpdateFile(UpdateDigestUrl(address), digest) &&
                  UpdateDigestMatches(list, digest);
    }
    ui->btnTest->setEnabled(true);
    if (!fetched) {
        dialogs().error(QStringLiteral("Download abgebrochen"), kFetchTitle);
        return;
    }
    std::vector<QStringList> rows;
    switch (ReadUpdateList(list, rows)) {
    case UpdateListState::Empty:
        dialogs().error(QStringLiteral("Keine Update-Informationen gefunden oder es besteht keine Verbindung zum Internet !"),
                        kFetchTitle);
        return;
    case UpdateListState::Invalid:
        dialogs().error(QStringLiteral("Die Update-Liste ist ungültig."), kFetchTitle);
        return;
    case UpdateListState::Ok:
        break;
    }
    const QString listPath = g.TempFilesDir + QLatin1String(kUpdateListFile);
    if (QString why; !WriteWholeFile(listPath, list, &why)) {
        dialogs().error(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n\n%2").arg(QDir::toNativeSeparators(listPath), why),
                        kFetchTitle);
        return;
    }

    const UpdateCheckResult check = CompareUpdateList(rows, g.ProgramDir, g.ReportDir, GetFileVersionString(QString()));
    TStringAlignGrid* grid = ui->G;
    // A result without rows still leaves one grid row.
    grid->setRowCount(std::max(1, int(check.rows.size())));
    for (int r = 0; r < int(check.rows.size()); ++r) {
        const UpdateCheckRow& row = check.rows[std::size_t(r)];
        for (int c = 0; c < 8; ++c) {
            // value(c) gives an empty text if a row has fewer than eight cells. The colour is set
            // for rows that need no renewal too, so a second check removes the red of the first.
            grid->setCell(c, r, row.cells.value(c));
            grid->setCellColor(c, r, row.renew ? red() : QColor());
        }
    }

    if (check.count == 0) {
        dialogs().information(QStringLiteral("Im Internet stehen keine Updates zum Download zur Verfügung.\n\n"
                                             "Ihr Programmsystem ist aktuell."),
                              kTitle);
        // The window closes here as accepted, just as it does after a hand-over; handedOver()
        // tells the two apart.
        accept();
        return;
    }
    const QString question = QStringLiteral("Im Internet stehen ") + QString::number(check.count) +
                             QStringLiteral(" neue Versionen zum Download zur Verfügung.\nGesamtgröße der Downloaddateien: ") +
                             QString::number(check.totalSize) +
                             QStringLiteral(" Bytes.\n\nSollen die neuen Versionen installiert werden ?");
    if (!dialogs().question(question, true, kTitle)) {
        deleteListFiles();
        return;
    }
    // Cancelling here leaves the window open and the downloaded list in place; done() deletes it
    // when the window closes.
    if (dialogs().show(MsgKind::Warning,
                       QStringLiteral("Zur Installation der neuen Dateiversionen wird VORNIX 4 PLUS jetzt beendet."),
                       Buttons::OkCancel, Answer::Ok, kTitle) != Answer::Ok)
        return;

    const QString renewalPath = g.TempFilesDir + QLatin1String(kRenewalListFile);
    // The renewal list must be complete on disk before the updater starts, because the updater
    // reads it. If it cannot be written, nothing is started and this program goes on.
    if (QString why; !WriteWholeFile(renewalPath, RenewalListBytes(check, g.ProgramDir, g.ReportDir), &why)) {
        dialogs().error(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n\n%2").arg(QDir::toNativeSeparators(renewalPath), why),
                        kTitle);
        return;
    }
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    const QString updater = FindFileIgnoringCase(g.ProgramDir, QString::fromLatin1(kUpdaterProgram));
    // The tests run in this order: found, executable, started. An empty path leads to the message
    // about the missing file, the other two failures share the second text. In each case the
    // program keeps running.
    if (updater.isEmpty() || !QFileInfo(updater).isExecutable() || !startProgram(updater, {})) {
        const QString where = updater.isEmpty()
                                  ? QStringLiteral("Es liegt nicht im Programmordner\n%1").arg(QDir::toNativeSeparators(g.ProgramDir))
                                  : QStringLiteral("Die Datei\n%1\nist kein ausführbares Programm oder lässt sich nicht starten.")
                                        .arg(QDir::toNativeSeparators(updater));
        dialogs().error(QStringLiteral("Das Update-Programm VNX_Update2 konnte nicht gestartet werden. %1\n\n"
                                       "Installieren Sie VORNIX 4 PLUS neu, damit das Update-Programm im Programmordner liegt, und starten Sie das Update dann noch einmal.")
                            .arg(where),
                        kTitle);
        return;
    }
    // This must be set before accept(), because done() would otherwise delete the renewal list
    // that the updater is about to read.
    m_handedOver = true;
    MainContext().EndingForUpdate = true;
    accept();
}

} // namespace vnx::ui
