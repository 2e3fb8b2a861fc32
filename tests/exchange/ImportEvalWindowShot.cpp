// A look at the Rahmenplan, SR-Soll-Ist and SR-Schulung pages of the import window on a real
// folder: with VNX_SHOT_FOLDER (a district folder made by vnx_district) and VNX_SHOT_OUT set, a
// framework plan, the figures of 40 clubs and the training of the referees are written, read,
// imported, and each page saved as PNG before and after. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ui/TfrmDatImport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;

// Seeds the division database with a framework plan, referee figures and training rows, exports
// them into three exchange files and drives one import window through those files in turn. The
// order matters: the club, district and training selections are read back from the committed rows,
// and the files have to exist before the window can select them. The seeded rows stay where they
// are, so each import meets data that is already stored. Nothing is asserted about the result; the
// pictures and the collected message texts are there to be looked at.
TEST(ImportEvalWindowShot, FrameworkPlanFiguresAndTraining)
{
    const QString out = test::shotOutput();
    // The skip returns from the test at once, before the folder is opened or a row is deleted.
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    const QString season = QStringLiteral("2026/2027");
    const QSqlDatabase div = divisionDb();
    {
        // The block closes after the commit, so the selections and exports below read finished
        // rows.
        db::Transaction t(div);
        // The plan is removed by its name for every season, while the figures and training below
        // are cleared only for this season. Clearing first lets the test run again on the same
        // folder without piling up rows.
        db::exec(div, QStringLiteral("DELETE FROM RahmenIni WHERE Bezeichnung = 'Kreisliga'"));
        db::exec(div, QStringLiteral("DELETE FROM Rahmenplan WHERE Bezeichnung = 'Kreisliga'"));
        db::exec(div, QStringLiteral("INSERT INTO RahmenIni (Bezeichnung, Spielzeit, TerminVon, TerminBis, WinterVon, WinterBis, WinterPause, "
                                     "Sonntage, PokalTage, Text1) VALUES ('Kreisliga', ?, '2026-08-01', '2027-06-30', '2026-12-10', "
                                     "'2027-02-20', 1, 1, 3, 'Rahmenterminplan der Kreisligen')"),
                 {season});
        // 9 August 2026 is a Sunday, and steps of seven days keep to Sundays up to 28 March 2027
        // for i = 34. The winter break in the header is not skipped here.
        QDate day(2026, 8, 9);
        // Column 18 counts through to 34, column 16 stops at 30: the last four dates get an empty
        // string there, which gives the page rows with only one of the two filled.
        for (int i = 1; i <= 34; ++i, day = day.addDays(7))
            db::exec(div, QStringLiteral("INSERT INTO Rahmenplan (Bezeichnung, Spielzeit, Datum, \"18\", \"16\") VALUES ('Kreisliga', ?, ?, ?, ?)"),
                     {season, db::dateToDb(day), QString::number(i), i <= 30 ? QString::number(i) : QString()});
        db::exec(div, QStringLiteral("DELETE FROM SRSollIst WHERE Spielzeit = ?"), {season});
        db::exec(div, QStringLiteral("DELETE FROM SRSchulung WHERE Spielzeit = ?"), {season});
        QSqlQuery clubs = db::exec(masterDb(), QStringLiteral("SELECT VNr FROM Vereine WHERE VNr <> '0' ORDER BY rowid LIMIT 40"));
        // The row index varies the figures: Betrag cycles through 0, 50, 100 and 150, and every
        // second club has one referee and a result. The fourth club (i = 3) gets 150, IstQ1 = 1
        // and ErgebnisQ1 = 12.5.
        for (int i = 0; clubs.next(); ++i)
            db::exec(div, QStringLiteral("INSERT INTO SRSollIst (VNr, Spielzeit, Betrag, Soll, SollQ1, IstQ1, ErgebnisQ1) VALUES (?, ?, ?, 4, 1, ?, ?)"),
                     {clubs.value(0), season, 50.0 * (i % 4), i % 2, 12.5 * (i % 2)});
        QSqlQuery refs = db::exec(masterDb(), QStringLiteral("SELECT SRNummer, SRName, SRKreis, SRVerein FROM Schiri ORDER BY rowid LIMIT 60"));
        while (refs.next())
            db::exec(div, QStringLiteral("INSERT INTO SRSchulung (SRNummer, SRName, SRKreis, SRVerein, Spielzeit, Teil1, Teil3) VALUES (?, ?, ?, ?, ?, 1, 1)"),
                     {refs.value(0), refs.value(1), refs.value(2), refs.value(3), season});
        t.commit();
    }
    QStringList clubs, districts;
    for (const QStringList& r : QuotaClubs(season, QString::fromLatin1(kAllDistrictsKey)))
        clubs << r.value(0);
    // The list also offers an entry for all districts. It is a choice and not a district, so its
    // key must not reach the writer as one.
    for (const Choice& c : QuotaDistricts(season))
        if (c.key != QLatin1String(kAllDistrictsKey))
            districts << c.key;
    const TrainingSelection training = TrainingRows(season, QString::fromLatin1(kAllDistrictsKey));
    QStringList trainingDistricts;
    for (const Choice& c : TrainingDistricts(season))
        if (c.key != QLatin1String(kAllDistrictsKey))
            trainingDistricts << c.key;
    // Files left by an earlier run go first, so that the window can only read what is written
    // here. A missing file does no harm, as remove then just returns false.
    for (const char* f : {"Rahmen.RTP", "SollIst.SSI", "Schulung.SSU"})
        QFile::remove(Global().ExchangeDir + QLatin1String(f));
    writeExchangeFile({ExchangeKind::RTP, QStringLiteral("Rahmen"), QStringLiteral("Kreisligen 2026/2027")},
                      [&](MasterRecordWriter& w) { WriteFrameworkPlan(w.out(), QStringLiteral("Kreisliga"), season); });
    writeExchangeFile({ExchangeKind::SSI, QStringLiteral("SollIst"), QStringLiteral("SR-Soll-Ist 2026/2027")},
                      [&](MasterRecordWriter& w) { WriteQuotaKind(w, season, clubs, districts); });
    writeExchangeFile({ExchangeKind::SSU, QStringLiteral("Schulung"), QStringLiteral("SR-Schulungen 2026/2027")},
                      [&](MasterRecordWriter& w) { WriteTrainingKind(w, season, training, trainingDistricts); });
    deleteExchangePayloads();

    ui::TfrmDatImport w;
    w.resize(1016, 736);
    w.show();
    QStringList texts;
    const auto shot = [&](const QString& name) {
        // Pending layout and paint events are worked off first, otherwise the picture could show
        // the state before the last click.
        QApplication::processEvents();
        w.grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    // The kind comes before the file, because the chosen kind decides which files can be selected.
    const auto run = [&](const char* button, const char* file, const char* name) {
        w.chooseKind(QString::fromLatin1(button));
        w.selectFile(QString::fromLatin1(file));
        // Only this page takes its import from marked clubs; without a mark it would answer with a
        // warning and store nothing. The gaps between the rows show marked and unmarked clubs side
        // by side.
        if (w.currentPage() == ImpRefereeEval)
            for (int row : {1, 2, 4, 7})
                w.gridClick(row);
        shot(QStringLiteral("import_%1").arg(QLatin1String(name)));
        // Drops messages raised while the file was selected, so the text kept for this run holds
        // only those of the import.
        boxes.clear();
        w.btnImportClick();
        texts << QLatin1String(name) + QStringLiteral(":\n") + boxes.texts().join(QStringLiteral("\n---\n"));
        shot(QStringLiteral("import_%1_done").arg(QLatin1String(name)));
    };
    run("btnRahmenterminplan", "Rahmen.RTP", "framework");
    run("btnSRSollIst", "SollIst.SSI", "figures");
    run("btnSchulung", "Schulung.SSU", "training");
    QFile f(out + QStringLiteral("/import_eval.txt"));
    if (f.open(QIODevice::WriteOnly))
        f.write(texts.join(QStringLiteral("\n=====\n")).toUtf8());
}
