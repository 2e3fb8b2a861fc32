#pragma once
// Small helpers for seeding tables and for readable failure output of Qt texts.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <ostream>

namespace vnx::test {

// Inserts one row; values are bound.
void insertRow(const QSqlDatabase& d, const QString& table, const QVariantMap& values);

} // namespace vnx::test

void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QStringList& l, std::ostream* os);
