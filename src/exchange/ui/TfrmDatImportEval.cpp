// The import window's Rahmenplan, SR-Soll-Ist and SR-Schulung pages.
#include "exchange/ui/TfrmDatImport.h"

#include "ui_TfrmDatImport.h"

#include "core/Global.h"
#include "exchange/SmallImports.h"
#include "masterdata/Renumbering.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <algorithm>

namespace vnx::ui {

using namespace vnx::exchange;

namespace {

// The lock check of the page, then the import in one unit.
bool lockedOrImported(const ExchangeContent& file, int page, const QString& title, ImportAccount& account,
                      const std::function<void(MasterImport&, const ImportUnit&)>& import)
{
    // The third argument is true when the file carries at least one SRA record, so the answer
    // depends on the file's content as well as on the page. One locked category is enough to
    // refuse the whole import before a unit is opened.
    if (const QStringList locked = lockedCategories(page, Global().LockedMasterPages, file.count(QStringLiteral("SRA")) > 0);
        !locked.isEmpty()) {
        dialogs().error(lockedText(locked), title);
        return false;
    }
    // A failure in here has already been shown to the user, and so has a lock above, so callers
    // return on false without a message of their own.
    return TfrmDatImport::importInOneUnit(file, title, account, MasterAndDivisionUnit::Side::Master, import);
}

} // namespace

// Needs a file that was read successfully, because m_file is dereferenced unchecked. Archiving and
// clearing the labels come only after the import succeeded, so a refused or failed one leaves the
// page as it was.
void TfrmDatImport::importFrameworkPlan()
{
    const QString title = QStringLiteral("Rahmenterminplan importieren");
    ImportAccount account;
    const ExchangeContent& file = *m_file;
    if (!lockedOrImported(file, ImpFramework, title, account,
                         [&](MasterImport&, const ImportUnit& u) { ImportFrameworkPlan(u, file, account); }))
        return;
    QString failure;
    // True lets a file picked from the archive folder be archived again under a new name; the
    // other two imports here pass false, and such a file stays as it is.
    const QString newName = archiveAfterImport(true, &failure);
    for (QLabel* l : {ui->lblRBezeichnung, ui->lblRSpielzeit, ui->lblBemerk})
        l->clear();
    dialogs().information(importedMessage(QStringLiteral("Der Rahmenterminplan wurde importiert."), newName, Global().ExchangeArchiveDir,
                                          failure, account),
                          title);
}

void TfrmDatImport::importRefereeFigures()
{
    const QString title = QStringLiteral("Schiri-Soll-Ist importieren");
    if (m_marks[ImpRefereeEval] < 1) {
        dialogs().warning(QStringLiteral("Es ist kein Verein markiert."), title);
        return;
    }
    std::vector<const ExchangeRecord*> marked;
    // Grid rows count from 1 and records from 0, so marked row 3 takes m_evalRecords[2]. Rows
    // outside the list and rows whose record was nulled by an earlier import are skipped.
    for (int r : ui->GE->markedRows())
        if (r >= 1 && r <= int(m_evalRecords.size()) && m_evalRecords[size_t(r - 1)])
            marked.push_back(m_evalRecords[size_t(r - 1)]);
    ImportAccount account;
    const ExchangeContent& file = *m_file;
    const QString season = ui->lblSpielzeit->text();
    if (!lockedOrImported(file, ImpRefereeEval, title, account, [&](MasterImport& m, const ImportUnit& u) {
            ImportRefereeFigures(m, u, file, marked, season, account);
        }))
        return;
    QString failure;
    const QString newName = archiveAfterImport(false, &failure);
    // The list keeps its rows and marks; the records behind them have left with the file.
    std::fill(m_evalRecords.begin(), m_evalRecords.end(), nullptr);
    // Page records are plain pointers that own nothing, so these lists must not outlive the file
    // they were read from.
    clearPage(ImpClubs);
    clearPage(ImpDistricts);
    ui->lblBemerk->clear();
    dialogs().information(importedMessage(QStringLiteral("Die Daten der markierten Vereine wurden importiert."), newName,
                                          Global().ExchangeArchiveDir, failure, account),
                          title);
}

void TfrmDatImport::importTraining()
{
    const QString title = QStringLiteral("Schiri-Schulungen importieren");
    // Without a single SSU record the method ends silently, before the lock check and with the
    // page untouched.
    if (m_file->count(QStringLiteral("SSU")) == 0)
        return;
    ImportAccount account;
    const ExchangeContent& file = *m_file;
    // Taken as a copy before the import, since the label is emptied further down.
    const QString season = ui->lblSpielzeitSchul->text();
    if (!lockedOrImported(file, ImpTraining, title, account,
                         [&](MasterImport& m, const ImportUnit& u) { ImportTraining(m, u, file, season, account); }))
        return;
    QString failure;
    const QString newName = archiveAfterImport(false, &failure);
    for (int page : {ImpClubs, ImpDistricts, ImpReferees})
        clearPage(page);
    for (QLabel* l : {ui->lblSpielzeitSchul, ui->lblImportSchulung, ui->lblImportVerein, ui->lblImportSchiri, ui->lblBemerk})
        l->clear();
    // The line goes back to the kind's own text, so m_kind must still be set here.
    ui->lblMark->setText(QString::fromUtf8(m_kind->markLine));
    dialogs().information(importedMessage(QStringLiteral("Die Daten wurden importiert."), newName, Global().ExchangeArchiveDir, failure, account),
                          title);
}

} // namespace vnx::ui
