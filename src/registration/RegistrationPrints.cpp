/*
 * Builds the data and the report requests for printing a player list, alone or beside the master
 * data. Grid rows become plain value lists, these fill a scratch table in the temporary folder,
 * and a report request then refers to that table and carries the header as formulas. Row values
 * carry no field names and meet the table definitions by position, so a definition and its row
 * builder must change together. Both prints use the same table name in the same folder, so the
 * table serves one print at a time.
 */
#include "registration/RegistrationPrints.h"

#include "core/Global.h"
#include "platform/db/ScratchTable.h"
#include "registration/Comparison.h"
#include "registration/RegistrationImport.h"

namespace vnx::registration {

namespace {

using db::FieldType;

// The fill, the report table and the drop must agree on this name: it also stands in both table
// definitions and in front of Temp.Fehler in the selection.
const QString kTemp = QStringLiteral("Temp");

// Both prints pass the same eleven header values through here. The remark is left out because only
// ListPrint sets it, as Titel.
void setHeaderFormulas(report::Section& s, const PrintHeader& h)
{
    s.setFormula(QStringLiteral("Verein"), h.club)
        .setFormula(QStringLiteral("VNr"), h.clubNumber)
        .setFormula(QStringLiteral("Staffel"), h.division)
        .setFormula(QStringLiteral("Kennung"), h.code)
        .setFormula(QStringLiteral("Spielzeit"), h.season)
        .setFormula(QStringLiteral("Name"), h.name)
        .setFormula(QStringLiteral("Strasse"), h.street)
        .setFormula(QStringLiteral("Ort"), h.town)
        .setFormula(QStringLiteral("Telefon"), h.phone)
        .setFormula(QStringLiteral("Fax"), h.fax)
        .setFormula(QStringLiteral("Email"), h.email);
}

} // namespace

// All fields are text because the rows carry the grid's strings unconverted; ten characters hold a
// date such as 01.07.2010.
const db::TableDef& listPrintDef()
{
    static const db::TableDef def{"Temp",
                                  {{"Name", FieldType::Alpha, 50},
                                   {"Vorname", FieldType::Alpha, 50},
                                   {"Passnummer", FieldType::Alpha, 20},
                                   {"GebDat", FieldType::Alpha, 10},
                                   {"SpBerecht", FieldType::Alpha, 10},
                                   {"SpBerechtFreund", FieldType::Alpha, 10}},
                                  "",
                                  {}};
    return def;
}

const db::TableDef& comparisonPrintDef()
{
    // The lambda runs once, on the first call; later calls get the same object.
    static const db::TableDef def = [] {
        const std::vector<db::FieldDef> list{{"Name", FieldType::Alpha, 50},        {"Vorname", FieldType::Alpha, 50},
                                             {"Passnummer", FieldType::Alpha, 20},  {"GebDat", FieldType::Alpha, 10},
                                             {"SpBerecht", FieldType::Alpha, 10},   {"SpBerechtFreund", FieldType::Alpha, 10},
                                             {"SpBerechtSen", FieldType::Alpha, 10}, {"SpBerechtEnde", FieldType::Alpha, 10},
                                             {"Strasse", FieldType::Alpha, 30},     {"PLZ", FieldType::Alpha, 7},
                                             {"Ort", FieldType::Alpha, 30},         {"TelPriv", FieldType::Alpha, 20},
                                             {"TelGesch", FieldType::Alpha, 20},    {"TelMobil", FieldType::Alpha, 20},
                                             {"TelFax", FieldType::Alpha, 20},      {"EMail", FieldType::Alpha, 40},
                                             {"Geschlecht", FieldType::Alpha, 1}};
        static const char* const sNames[17] = {"SName",    "SVorname", "SPassnummer", "SGebDat", "SSpBerecht", "SSpBerechtFreund",
                                               "SSpBerechtSen", "SSpBerechtEnde", "SStrasse", "SPLZ", "SOrt", "STelPriv",
                                               "STelGesch", "STelMobil", "STelFax", "SEMail", "SGeschlecht"};
        db::TableDef d{"Temp", list, "", {}};
        // A master field takes type and size from its list field, so index i and i + 17 form a
        // pair: PLZ at 9 and SPLZ at 26 are both 7 wide. A new column needs an entry in both
        // arrays and a higher limit here.
        for (int i = 0; i < 17; ++i)
            d.fields.push_back({sNames[i], list[i].type, list[i].size});
        // Fehler comes last, at index 34, where ComparisonPrintRows appends its flag.
        d.fields.push_back({"Fehler", FieldType::Logical, 0});
        return d;
    }();
    return def;
}

std::vector<QVariantList> ListPrintRows(const std::vector<QStringList>& gridRows)
{
    std::vector<QVariantList> rows;
    // Cell 0 is not printed. value() gives an empty string for an absent cell, so a short grid row
    // still yields six values.
    for (const QStringList& g : gridRows)
        rows.push_back({g.value(1), g.value(2), g.value(3), g.value(4), g.value(5), g.value(6)});
    // Three players get 17 blank rows; with 20 or more nothing is added and nothing is cut.
    while (rows.size() < 20)
        rows.push_back({QString(), QString(), QString(), QString(), QString(), QString()});
    return rows;
}

std::vector<QVariantList> ComparisonPrintRows(const std::vector<QStringList>& gridRows)
{
    std::vector<QVariantList> rows;
    for (const QStringList& g : gridRows) {
        QStringList list;
        for (int c = 1; c <= 17; ++c)
            list << g.value(c);
        QVariantList row;
        for (const QString& v : list)
            row << v;
        // Cell 3 holds the pass number, the key of the master lookup.
        const MasterRecord m = LoadMasterRecord(g.value(3));
        // Stays true for a player without a master record, so he lands among the rows with an
        // error.
        bool differs = true;
        if (m.found) {
            QStringList master;
            for (int i = 0; i < 16; ++i)
                master << m.shown[i];
            // The seventeenth value is made here because shown supplies only the first 16. It
            // equals the grid's cell only when that holds "1" or "0".
            master << (m.male ? QStringLiteral("1") : QStringLiteral("0"));
            differs = false;
            for (int i = 0; i < 17; ++i) {
                row << master[i];
                // The texts must be identical, so a difference in case alone counts. The loop runs
                // on after a hit because it also appends the master values.
                differs = differs || list[i] != master[i];
            }
        } else {
            // The note takes the place of SName and 16 blanks follow, which keeps the row at 17 +
            // 17 + 1 = 35 values, one for each field.
            row << QStringLiteral("nicht in Stammdaten");
            for (int i = 1; i < 17; ++i)
                row << QString();
        }
        row << differs;
        rows.push_back(row);
    }
    return rows;
}

report::ReportRequest ListPrint(const std::vector<QStringList>& gridRows, const PrintHeader& h)
{
    db::fillScratchTable(Global().TempFilesDir, listPrintDef(), ListPrintRows(gridRows));
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Meldung.RPT")), QStringLiteral("Spielermeldung"));
    r.main.setTable(0, Global().TempFilesDir, kTemp);
    r.main.setFormula(QStringLiteral("Titel"), h.remark);
    setHeaderFormulas(r.main, h);
    return r;
}

// The table receives the rows of both kinds whatever the view is; the selection on Fehler does the
// filtering. Any view other than 0 and 1 sets no selection.
report::ReportRequest ComparisonPrint(const std::vector<QStringList>& gridRows, const PrintHeader& h, int view)
{
    db::fillScratchTable(Global().TempFilesDir, comparisonPrintDef(), ComparisonPrintRows(gridRows));
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_MeldAbgleich.RPT")), QStringLiteral("Vergleich Spielermeldung"));
    r.main.setTable(0, Global().TempFilesDir, kTemp);
    setHeaderFormulas(r.main, h);
    r.main.setFormula(QStringLiteral("Ansicht"), view);
    // The view picks the rows: without a difference, with one, or all.
    if (view == 0)
        r.main.selection = report::Condition::eq(QStringLiteral("Temp.Fehler"), false);
    else if (view == 1)
        r.main.selection = report::Condition::eq(QStringLiteral("Temp.Fehler"), true);
    return r;
}

// The requests refer to the table by folder and name, so drop it only after the report has been
// produced.
void DropPrintScratch()
{
    db::dropScratchTable(Global().TempFilesDir, kTemp);
}

} // namespace vnx::registration
