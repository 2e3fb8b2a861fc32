#pragma once
// Master players (Spieler) as player lines of a registration list file: the return file and the
// club export write master values.
#include "registration/RegistrationFile.h"

#include <QSqlQuery>
#include <QString>
#include <vector>

namespace vnx::registration {

// The select list that PlayerFromQuery reads (24 columns, unqualified Spieler fields).
QString masterPlayerColumns();
// The player of the current row of a query that selected masterPlayerColumns() from column 0.
RegistrationPlayer PlayerFromQuery(const QSqlQuery& q);
// The master players of a club, by name and first name.
std::vector<RegistrationPlayer> MasterPlayersOfClub(const QString& clubNumber);

} // namespace vnx::registration
