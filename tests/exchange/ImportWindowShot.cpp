// A look at the import window on a real folder: with VNX_SHOT_FOLDER (a district folder made by
// vnx_district) and VNX_SHOT_OUT set, a club file and a player file of the district are listed,
// read, filtered and imported in both modes, and each state saved as PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ui/TfrmDatImport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;

namespace {

// Exports the result of a query as an exchange file and returns its bare name with extension, as
// selectFile expects it. The query must give three columns in the order key, club number, club
// name; they go into the row as key, club name and then the number. The club query therefore
// selects VNr twice, because there the key is the club number itself.
QString writeFile(ExchangeKind kind, const QString& name, const QString& sql)
{
    std::vector<ExportRow> rows;
    QSqlQuery q = db::exec(masterDb(), sql);
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(2).toString(), {q.value(1).toString()}});
    // Clears a file left by an earlier run, so the export starts without one of the same name.
    QFile::remove(Global().ExchangeDir + name + extension(kind));
    writeExchangeFile({kind, name, QStringLiteral("Test ") + name}, [&](MasterRecordWriter& w) { WriteMasterKind(kind, w, rows); });
    // The finished file stands by itself; the payload files used to write it are not left in the
    // folder.
    deleteExchangePayloads();
    return name + extension(kind);
}

} // namespace

TEST(ImportWindowShot, ClubsAndPlayersInBothModes)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    // Records the messages instead of opening them; a real message box would wait for a click and
    // stop the run.
    ScopedScriptedDialogs boxes;
    // Has to come before writeFile, which reads the master database and the folder paths.
    test::openShotFolder();
    const QString clubs = writeFile(ExchangeKind::SVR, QStringLiteral("Vereine"),
                                    QStringLiteral("SELECT \"VNr\", \"VNr\", \"VereinName\" FROM \"Vereine\" LIMIT 40"));
    const QString players = writeFile(ExchangeKind::SSL, QStringLiteral("Spieler"),
                                      QStringLiteral("SELECT s.\"Passnummer\", v.\"VNr\", v.\"VereinName\" FROM \"Spieler\" s "
                                                     "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\""));
    ui::TfrmDatImport w;
    w.resize(1016, 736);
    w.show();
    // Pending layout and paint events are handled first, otherwise the picture could show the
    // state before the last step.
    const auto shot = [&](const QString& name) {
        QApplication::processEvents();
        w.grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    shot(QStringLiteral("import_options"));
    // The index is the choice in the address option, so the same file is imported once under each
    // setting.
    for (int mode : {0, 1}) {
        ui::setRadioItemIndex(w.findChild<QGroupBox*>("chkVAnschriften"), mode);
        w.chooseKind(QStringLiteral("btnVereine"));
        w.selectFile(clubs);
        // Marks rows 1 and 3 and leaves row 2, so the picture shows marked and unmarked rows side
        // by side. Row 0 is the heading.
        w.gridClick(1);
        w.gridClick(3);
        shot(QStringLiteral("import_clubs_mode%1").arg(mode));
        w.btnAllesMarkierenClick();
        boxes.clear();
        w.btnImportClick();
        // The message texts go beside the pictures, since the recorded dialogs never appear on
        // screen.
        QFile f(out + QStringLiteral("/import_clubs_mode%1.txt").arg(mode));
        if (f.open(QIODevice::WriteOnly))
            f.write(boxes.texts().join(QStringLiteral("\n---\n")).toUtf8());
        shot(QStringLiteral("import_clubs_done_mode%1").arg(mode));
        // The archived file goes back for the next mode.
        QFile::copy(Global().ExchangeArchiveDir + QStringLiteral("Vereine1.SVR"), Global().ExchangeDir + clubs);
        // With the archive name free again the next pass also gets Vereine1.SVR. Were it left
        // there, the number would go on to 2 and the copy above would pick up the wrong file.
        QFile::remove(Global().ExchangeArchiveDir + QStringLiteral("Vereine1.SVR"));
    }
    for (int mode : {0, 1}) {
        ui::setRadioItemIndex(w.findChild<QGroupBox*>("chkVAnschriften"), mode);
        w.chooseKind(QStringLiteral("btnSpieler"));
        w.selectFile(players);
        w.gridClick(2);
        shot(QStringLiteral("import_players_mode%1").arg(mode));
        w.findChild<QPushButton*>("BtnEinstellSpieler")->click();
        auto* age = w.findChild<QComboBox*>("cmbAltersklasse");
        age->setCurrentIndex(4);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand to fill in the dates of the age class.
        emit age->activated(4);
        shot(QStringLiteral("import_players_selection_mode%1").arg(mode));
        w.btnSpAnzeigeClick();
        w.btnAllesMarkierenClick();
        shot(QStringLiteral("import_players_filtered_mode%1").arg(mode));
        boxes.clear();
        w.btnImportClick();
        QFile f(out + QStringLiteral("/import_players_mode%1.txt").arg(mode));
        if (f.open(QIODevice::WriteOnly))
            f.write(boxes.texts().join(QStringLiteral("\n---\n")).toUtf8());
        // As with the clubs, the file returns to the exchange folder and its archive name is freed
        // for the second mode.
        QFile::copy(Global().ExchangeArchiveDir + QStringLiteral("Spieler1.SSL"), Global().ExchangeDir + players);
        QFile::remove(Global().ExchangeArchiveDir + QStringLiteral("Spieler1.SSL"));
    }
    // The player imports armed the question about checking player data; it is switched off before
    // the window goes.
    w.setPlayersImported(false);
}
