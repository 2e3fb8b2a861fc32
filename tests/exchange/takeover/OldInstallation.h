#pragma once
// An older installation written for the takeover tests and the benchmark: a program folder with
// its program file and a "Stammdaten" folder of Paradox tables in one of the two layouts.
#include "common/ParadoxWriter.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace vnx::test {

class OldInstallation {
public:
    // Creates folder/<programDir>/ with <exe> and "Stammdaten/" (spelled as given).
    OldInstallation(const QString& programFolder, bool clubNumberLayout, const QString& exe = QStringLiteral("VORNIX3.EXE"),
                    const QString& masterName = QStringLiteral("Stammdaten"));

    QString programFolder() const { return m_program; }
    QString masterFolder() const { return m_master; }
    bool clubNumberLayout() const { return m_clubNumber; }

    // The layout's columns of a table ("Vereine.DB" ...).
    QList<PxColumn> columns(const QString& table) const;
    // Writes the table from rows given by field name; a field not given is NULL, an
    // auto-increment field not given counts from 1. omit leaves fields out of the table.
    void write(const QString& table, const QList<QVariantMap>& rows, const QStringList& omit = {},
               const QString& fileName = {}, int codePage = 1252) const;

private:
    QString m_program;
    QString m_master;
    bool m_clubNumber;
};

// Every file below a folder with its bytes, to show that nothing wrote the source.
QMap<QString, QByteArray> sourceSnapshot(const QString& dir);

} // namespace vnx::test
