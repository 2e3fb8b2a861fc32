/*
 * Builds a small old installation on disk, so that reading code can be run against known source
 * data. The constructor lays out the folders and a program file, columns() supplies the field list
 * of a table for the chosen layout, and write() combines that list with rows keyed by field name
 * and hands the result to writeParadoxTable. The layout flag is fixed at construction and decides
 * whether clubs are referred to by a text number or by an integer. sourceSnapshot() stands apart:
 * two snapshots taken around an operation can be compared to show that the source stayed
 * unchanged.
 */
#include "exchange/takeover/OldInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace vnx::test {

OldInstallation::OldInstallation(const QString& programFolder, bool clubNumberLayout, const QString& exe, const QString& masterName)
    : m_program(programFolder), m_clubNumber(clubNumberLayout)
{
    // mkpath creates the program folder together with the master folder below it. It has to run
    // before the program file is opened, because QFile does not create missing folders.
    QDir().mkpath(programFolder + QLatin1Char('/') + masterName);
    m_master = programFolder + QLatin1Char('/') + masterName;
    QFile f(programFolder + QLatin1Char('/') + exe);
    if (f.open(QIODevice::WriteOnly))
        f.write("MZ");
}

// The lookup ignores letter case, so "Vereine.DB" and "vereine.db" give the same fields. The order
// of the list is the order of the columns in the written table.
QList<PxColumn> OldInstallation::columns(const QString& table) const
{
    const QString t = table.toLower();
    // A reference to a club is the ten-character club number in one layout and an integer in the
    // other, where it holds the club's VLfdNr.
    const PxColumn clubRef = m_clubNumber ? PxColumn{"VNr", 'A', 10} : PxColumn{"VNr", 'I'};
    if (t == "kreise.db")
        return {{"KrLfdNr", '+'}, {"Nummer", 'A', 6},   {"Name", 'A', 60},    {"Strasse", 'A', 30}, {"PLZ", 'A', 7},
                {"Ort", 'A', 30}, {"Telefon", 'A', 20}, {"Telefax", 'A', 20}, {"EMail", 'A', 40},   {"Internet", 'A', 40}};
    if (t == "vereine.db") {
        QList<PxColumn> c{{"VLfdNr", '+'},       {"VNr", 'A', 10},      {"VereinName", 'A', 30}, {"Trikot1", 'A', 20},
                          {"VAnrede", 'A', 5},   {"VName", 'A', 30},    {"VVorname", 'A', 20},   {"VStrasse", 'A', 30},
                          {"VOrt", 'A', 30},     {"VPLZ", 'A', 7},      {"VTelClub", 'A', 20},   {"VTelPriv", 'A', 20},
                          {"VTelGesch", 'A', 20}, {"VTelMobil", 'A', 20}, {"VTelFax", 'A', 20},   {"VEMail", 'A', 40}};
        // The district reference follows the same split: six characters matching Kreise.Nummer, or
        // an integer matching KrLfdNr. Only the integer layout carries the block of P fields, and
        // only the other one has Sortier, so these fields tell the two layouts apart.
        if (m_clubNumber)
            c << PxColumn{"VKreis", 'A', 6} << PxColumn{"Sortier", 'A', 20};
        else
            c << PxColumn{"VKreis", 'I'} << PxColumn{"PAnrede", 'A', 5} << PxColumn{"PName", 'A', 30} << PxColumn{"PVorname", 'A', 20}
              << PxColumn{"PStrasse", 'A', 30} << PxColumn{"POrt", 'A', 30} << PxColumn{"PPLZ", 'A', 7}
              << PxColumn{"PTelPriv", 'A', 20} << PxColumn{"PTelGesch", 'A', 20} << PxColumn{"PTelMobil", 'A', 20}
              << PxColumn{"PTelFax", 'A', 20} << PxColumn{"PEMail", 'A', 40} << PxColumn{"PFunktion", 'A', 30}
              << PxColumn{"PFunktionSeit", 'A', 20};
        c << PxColumn{"VTelClubheim", 'A', 20} << PxColumn{"VInternet", 'A', 40};
        return c;
    }
    if (t == "vereine2.db")
        return {{"LfdNr", '+'},         clubRef,               {"Anrede", 'A', 5},   {"Name", 'A', 30},
                {"Vorname", 'A', 20},   {"Strasse", 'A', 30},  {"PLZ", 'A', 7},      {"Ort", 'A', 30},
                {"TelPriv", 'A', 20},   {"TelGesch", 'A', 20}, {"TelMobil", 'A', 20}, {"TelFax", 'A', 20},
                {"EMail", 'A', 40},     {"Funktion", 'A', 30}, {"FunktionSeit", 'A', 10}};
    if (t == "spieler.db") {
        const PxColumn ref = m_clubNumber ? PxColumn{"Verein", 'A', 10} : PxColumn{"Verein", 'I'};
        QList<PxColumn> c{{"LfdNr", '+'}, {"Passnummer", 'A', 10}};
        // The club number layout keeps the whole player name in one field of 52 characters; the
        // other splits it into 30 for Name and 20 for Vorname.
        if (m_clubNumber)
            c << PxColumn{"Spielername", 'A', 52} << PxColumn{"Geschlecht", 'A', 1};
        else
            c << PxColumn{"Name", 'A', 30} << PxColumn{"Vorname", 'A', 20};
        c << ref << PxColumn{"GebDat", 'D'} << PxColumn{"SpielBerPflicht", 'D'} << PxColumn{"SpielBerFreund", 'D'}
          << PxColumn{"Aktiv", 'L'};
        return c;
    }
    auto ref = [&](const char* name) { return m_clubNumber ? PxColumn{name, 'A', 10} : PxColumn{name, 'I'}; };
    if (t == "schiri.db") {
        QList<PxColumn> c{{"SRLfdNr", '+'},      {"SRNummer", 'A', 10},   {"SRAnrede", 'A', 5},    {"SRName", 'A', 30},
                          {"SRVorname", 'A', 20}, {"SRStrasse", 'A', 30},  {"SRPLZ", 'A', 7},       {"SROrt", 'A', 30},
                          {"SRTelefon1", 'A', 20}, {"SRTelefon2", 'A', 20}, {"SRTelefax", 'A', 20}, {"SRTelMobil", 'A', 20},
                          {"SREMail", 'A', 40},  ref("SRVerein")};
        // Adds three columns for each of five numbered clubs, from SRVerein1, SRVerein1Von and
        // SRVerein1Bis up to SRVerein5Bis, 15 in all. The reference changes type with the layout,
        // while Von and Bis are text in both.
        for (int n = 1; n <= 5; ++n) {
            c << ref(qPrintable(QStringLiteral("SRVerein%1").arg(n)));
            c.last().name = QStringLiteral("SRVerein%1").arg(n);
            c << PxColumn{QStringLiteral("SRVerein%1Von").arg(n), 'A', 10} << PxColumn{QStringLiteral("SRVerein%1Bis").arg(n), 'A', 10};
        }
        return c;
    }
    if (t == "platz.db")
        return {{"PlLfdNr", '+'},       {"PlNummer", 'A', 10},  {"PlBezeichnung", 'A', 50}, ref("PlVerein"),
                {"PlStrasse", 'A', 20}, {"PlPLZ", 'A', 7},      {"PlOrt", 'A', 30},         {"PlAName", 'A', 30},
                {"PlAVorname", 'A', 20}, {"PlAStrasse", 'A', 30}, {"PlAPLZ", 'A', 7},       {"PlAOrt", 'A', 30},
                {"PlATelPriv", 'A', 20}, {"PlATelGesch", 'A', 20}, {"PlATelFax", 'A', 20},  {"PlATelMobil", 'A', 20},
                {"PlEMail", 'A', 40}};
    if (t == "adressen.db")
        return {{"AdrLfdNr", '+'},      {"AdrFirma1", 'A', 30},  {"AdrFirma2", 'A', 30},  {"AdrAbteilung", 'A', 30},
                {"AdrFunktion", 'A', 30}, {"AdrAnrede", 'A', 5}, {"AdrName", 'A', 30},    {"AdrVorname", 'A', 20},
                {"AdrStrasse", 'A', 30}, {"AdrPLZ", 'A', 7},     {"AdrOrt", 'A', 30},     {"AdrTelPriv", 'A', 20},
                {"AdrTelGesch", 'A', 20}, {"AdrTelFax", 'A', 20}, {"AdrTelMobil", 'A', 20}, {"AdrEMail", 'A', 40},
                {"AdrKonto", 'A', 20},  {"AdrBankleitzahl", 'A', 20}, {"AdrBank", 'A', 30}, {"AdrBemerk", 'A', 255},
                ref("AdrVerein")};
    if (t == "katalog.db")
        return {{"LfdNr", '+'},        {"Nummer", 'A', 10},    {"Kat1", '$'},     {"Kat2", '$'},     {"Kat3", '$'},
                {"Text1", 'A', 255},   {"KurzText", 'A', 255}, {"Rubrik", 'I'},   {"Kat1Euro", '$'}, {"Kat2Euro", '$'},
                {"Kat3Euro", '$'}};
    if (t == "anstoss.db")
        return {{"Zaehler", '+'},   {"Bezeichnung", 'A', 30}, {"TagVon1", 'S'}, {"TagBis1", 'S'},
                {"MonatVon1", 'S'}, {"MonatBis1", 'S'},       {"Zeit1", 'A', 6}};
    if (t == "verband.db")
        return {{"VerbLfdNr", '+'}, {"VerbandNr", 'A', 6}, {"Verband", 'A', 60}};
    // A table name not listed above has no columns.
    return {};
}

void OldInstallation::write(const QString& table, const QList<QVariantMap>& rows, const QStringList& omit,
                            const QString& fileName, int codePage) const
{
    // Fields named in omit are dropped from the table structure itself, not just left empty, so a
    // reader meets a table that lacks them.
    QList<PxColumn> cols;
    for (const PxColumn& c : columns(table))
        if (!omit.contains(c.name, Qt::CaseInsensitive))
            cols << c;
    QList<QVariantList> data;
    // Counts every row, including those that bring their own number. If two rows give 11 and 12
    // and the third gives none, the third gets 3, not 13.
    int counter = 0;
    for (const QVariantMap& r : rows) {
        ++counter;
        QVariantList row;
        // The columns drive the loop, so a row key that the layout does not have is ignored. This
        // lets a test pass the same rows for both layouts, for instance PName together with
        // Sortier. Keys must match the column name exactly, including letter case.
        for (const PxColumn& c : cols)
            row << (c.type == '+' && !r.contains(c.name) ? QVariant(counter) : r.value(c.name));
        data << row;
    }
    // The table argument selects the columns, while fileName changes only the name on disk. That
    // makes it possible to write the Spieler.DB structure into a file called spieler.db.
    const QString path = m_master + QLatin1Char('/') + (fileName.isEmpty() ? table : fileName);
    // Tests write the same table twice to replace the rows of an earlier setup, so the old file
    // goes first.
    QFile::remove(path);
    if (!writeParadoxTable(path, cols, data, codePage))
        qFatal("cannot write %s", qPrintable(path));
}

QMap<QString, QByteArray> sourceSnapshot(const QString& dir)
{
    QMap<QString, QByteArray> files;
    // Folders themselves are not recorded, so a new empty folder does not show in a comparison. A
    // file that cannot be opened is left out as well.
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.insert(it.filePath(), f.readAll());
    }
    return files;
}

} // namespace vnx::test
