#pragma once
// The recorded player transfers: list with filters and sort, corrections saved by key, delete,
// copy of the new eligibility dates to the master row, and the print's scratch table.
#include "platform/db/TableDefs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vnx {

enum class TransferSort { Player = 0, OldClub = 1, NewClub = 2 };

struct TransferFilter {
    QString season;  // empty: every season (rows with a season only)
    QString pass;    // empty: every player
    QString oldClub; // empty: every old club
    QString newClub;
    TransferSort sort = TransferSort::NewClub;
};

struct TransferRow {
    QString season, pass, player, oldName, newName;
    QDate competitiveOld, competitiveNew, friendlyOld, friendlyNew; // invalid: no date
    QString oldClub, newClub;
    QDate date;
};

// Season descending, then the sort choice.
std::vector<TransferRow> loadTransfers(const TransferFilter& f);
// Distinct seasons of the transfers, newest first.
QStringList transferSeasons();
// (key, text) of the filter choices within a season (empty: all): players by name, clubs by name.
std::vector<std::pair<QString, QString>> transferPlayers(const QString& season);
std::vector<std::pair<QString, QString>> transferClubs(const QString& season, bool oldClub);
// Every club (VNr, Vereinname) by name.
std::vector<std::pair<QString, QString>> allClubs();
// The edit's 23 seasons: year + 2 down to year - 20 ("2010/2011").
QStringList editSeasons(int year);

// A transfer: pass number, season and old club number; the first row in index order is meant.
struct TransferKey {
    QString pass, season, oldClub;
};
// The fields a save writes; a field left unset keeps its stored value.
struct TransferChange {
    std::optional<QString> season;
    std::optional<std::pair<QString, QString>> oldClub, newClub; // number, name
    std::optional<QDate> competitiveOld, competitiveNew, friendlyOld, friendlyNew, date;
};
// False (nothing written) when no transfer has the key.
bool SaveTransfer(const TransferKey& key, const TransferChange& change);
// Deletes every transfer with the key; returns the rows removed.
int DeleteTransfers(const TransferKey& key);
// The first master row of the pass number gets SpielBerPflicht (competitive) or SpielBerFreund.
bool CopyEligibilityToMaster(const QString& pass, bool competitive, const QDate& d);

const db::TableDef& TransferPrintScratchDef();
void FillTransferPrintScratch(const std::vector<TransferRow>& rows);
// "dd.MM.yyyy", empty for no date.
QString transferDateText(const QDate& d);

} // namespace vnx
