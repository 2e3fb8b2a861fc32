/*
 * Turns the choices of the print panel into report requests: template, tables, selection, grouping
 * and formulas. Most lists read the master database directly and leave the filtering to the
 * request's selection or to the template. The referee list is different: its rows are first
 * filtered and joined into the scratch table Temp, and its request only names that table. For that
 * list the order is therefore fill, build the request, print, and drop the table last, with the
 * same choice passed to the filling and to the request.
 */
#include "masterdata/MasterPrints.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"

#include <QDate>

namespace vnx::masterdata {

using report::Condition;
using report::ReportRequest;

namespace {

// RefereeScratchDef spells this name itself, so the two must change together. The label sheet and
// the player check list also call their scratch table Temp in the same folder, so a drop by this
// name is not limited to the referee list.
const QString kTemp = QStringLiteral("Temp");

// The " Auswahl " part of a logical field; "alle" adds none (a blank flag counts as false, so
// "true or false" would select the same rows).
Condition activityPart(const QString& field, Activity a)
{
    switch (a) {
    case Activity::Active:
        return Condition::eq(field, true);
    case Activity::Inactive:
        return Condition::eq(field, false);
    case Activity::All:
        break;
    }
    return {};
}

// Serves the three-way choices kept as plain numbers: 1 asks for true, 2 for false, and 0 or any
// other value restricts nothing. For Geschlecht this means that true stands for male, because
// choice 1 is "männlich".
Condition switchPart(const QString& field, int choice)
{
    if (choice == 1)
        return Condition::eq(field, true);
    if (choice == 2)
        return Condition::eq(field, false);
    return {};
}

} // namespace

// Entry 0 is the empty one, so the year at index i is currentYear - i + 1. With 2020 the list has
// 121 years and 122 entries; a current year before 1900 leaves just the empty entry.
QStringList BirthYearEntries(int currentYear)
{
    QStringList years{QString()};
    for (int y = currentYear; y >= 1900; --y)
        years << QString::number(y);
    return years;
}

// From 1990, both 0 and 1985 become 1990, while 1995 stays. With fromYear 0 nothing changes, since
// no year lies below it.
void ApplyYearRule(int fromYear, int& toYear)
{
    if (toYear == 0 || toYear < fromYear)
        toYear = fromYear;
}

// Writes to the master table itself, not to a copy. ClubsPrint does not call it, so it has to run
// before a print by sort key if clubs without a key are to come last. Running it again changes
// nothing, because the filled keys no longer match the condition.
void SetMissingSortKeys()
{
    db::exec(db::connection(Global().MasterDataDir),
             QStringLiteral("UPDATE \"Vereine\" SET \"Sortier\" = 'ZZZ' WHERE TRIM(COALESCE(\"Sortier\", '')) = ''"));
}

// None of these lists sets a selection, so the request itself does not restrict the rows. Each
// case sets just the tables its template reads and, for two of them, the title.
ReportRequest FixedMasterPrint(int pageKind)
{
    const QString dir = Global().MasterDataDir;
    switch (pageKind) {
    case 5: {
        ReportRequest r(report::reportFile(QStringLiteral("VNX_ADRESSEN.RPT")), QStringLiteral("Stammdaten Adressen"));
        r.main.setTable(0, dir, QStringLiteral("Vereine"))
            .setTable(1, dir, QStringLiteral("Adressen"))
            .setTable(2, dir, QStringLiteral("Kreise"))
            .setTable(3, dir, QStringLiteral("Verband"));
        return r;
    }
    case 6: {
        ReportRequest r(report::reportFile(QStringLiteral("VNX_VERBAND.RPT")), QString::fromUtf8("Stammdaten Verbände"));
        r.main.setTable(0, dir, QStringLiteral("Verband")).setFormula(QStringLiteral("Titel"), QString::fromUtf8("Verbände"));
        return r;
    }
    case 7: {
        ReportRequest r(report::reportFile(QStringLiteral("VNX_KREISE.RPT")), QStringLiteral("Stammdaten Kreise"));
        r.main.setTable(0, dir, QStringLiteral("Kreise"));
        return r;
    }
    case 9: {
        ReportRequest r(report::reportFile(QStringLiteral("VNX_ANSTOSS.RPT")), QString::fromUtf8("Stammdaten Anstoßzeiten"));
        r.main.setTable(0, dir, QStringLiteral("Anstoss")).setFormula(QStringLiteral("Titel"), QString::fromUtf8("Anstoßzeiten"));
        return r;
    }
    default:
        return {};
    }
}

ReportRequest ClubsPrint(const ClubPrintChoice& c)
{
    const QString dir = Global().MasterDataDir;
    ReportRequest r(report::reportFile(QStringLiteral("VNX_VEREINE.RPT")), QStringLiteral("Stammdaten Vereine"));
    // The further addresses are printed by a subreport with a table of its own; the formula
    // UBericht below carries the switch for them.
    r.sub(1).setTable(0, dir, QStringLiteral("Vereine2"));
    r.main.setTable(0, dir, QStringLiteral("Vereine"));
    // A club's address block, its further addresses and its closing rule stay on one page.
    r.main.setGroup(0, c.bySortKey ? QStringLiteral("Vereine.Sortier") : QStringLiteral("Vereine.VereinName"), true);
    // Club number 0 is left out whatever the choices are, so this condition is the fixed start of
    // the selection.
    std::vector<Condition> parts{Condition::ne(QStringLiteral("Vereine.VNr"), QStringLiteral("0"))};
    // An empty district and "0" both mean no restriction. In that case the formula Kreis is not
    // set at all.
    if (!c.district.isEmpty() && c.district != QLatin1String("0")) {
        parts.push_back(Condition::eq(QStringLiteral("Vereine.VKreis"), c.district));
        r.main.setFormula(QStringLiteral("Kreis"), QStringLiteral("Kreis ") + c.districtName);
    }
    parts.push_back(activityPart(QStringLiteral("Vereine.Aktiv"), c.activity));
    r.main.selection = Condition::all(parts);
    r.main.setFormula(QStringLiteral("VAnschrift"), c.clubAddress)
        .setFormula(QStringLiteral("PAnschrift"), c.postAddress)
        .setFormula(QStringLiteral("AnschriftText"), QStringLiteral("Postanschrift"))
        .setFormula(QStringLiteral("Wechsel"), c.pageEachClub)
        .setFormula(QStringLiteral("UBericht"), c.furtherAddresses);
    return r;
}

// Takes the choice by value because the year rule may change toYear; the caller's choice stays as
// it was.
ReportRequest PlayersPrint(PlayerPrintChoice c)
{
    // Applied again here, so the range is valid even if the page has not corrected it: 1990 with
    // an empty upper year selects births in 1990.
    ApplyYearRule(c.fromYear, c.toYear);
    const QString dir = Global().MasterDataDir;
    // The alphabetical list has its own template and runs across the clubs, so the single-club
    // choice and the page options below do not apply to it.
    const bool grouped = !c.alphabetical;
    ReportRequest r(report::reportFile(c.alphabetical ? QStringLiteral("VNX_SPIELER1.RPT") : QStringLiteral("VNX_SPIELER.RPT")),
                    QStringLiteral("Stammdaten Spieler"));
    r.main.setTable(0, dir, QStringLiteral("Vereine")).setTable(1, dir, QStringLiteral("Spieler"));
    // Choices that restrict nothing are pushed as empty conditions too; the code relies on
    // Condition::all leaving them out.
    std::vector<Condition> parts;
    if (grouped && c.oneClub)
        parts.push_back(Condition::eq(QStringLiteral("Vereine.VLfdNr"), c.clubLfdNr));
    parts.push_back(activityPart(QStringLiteral("Spieler.Aktiv"), c.activity));
    parts.push_back(switchPart(QStringLiteral("Spieler.PassOK"), c.passOk));
    parts.push_back(switchPart(QStringLiteral("Spieler.Geschlecht"), c.sex));
    // Both ends are inclusive full dates: 1990 to 1992 runs from 1 January 1990 to 31 December
    // 1992. Without a first year there is no birth filter, and toYear is ignored even when it is
    // set.
    if (c.fromYear > 0) {
        parts.push_back(Condition::ge(QStringLiteral("Spieler.GebDat"), QDate(c.fromYear, 1, 1)));
        parts.push_back(Condition::le(QStringLiteral("Spieler.GebDat"), QDate(c.toYear, 12, 31)));
    }
    if (c.contractOnly)
        parts.push_back(Condition::eq(QStringLiteral("Spieler.Vertrag"), true));
    r.main.selection = Condition::all(parts);
    // NewPage sets the formula to true and keep-together to false, KeepTogether does the reverse,
    // and Free turns both off.
    if (grouped) {
        // The group field is the template's; only its keep-together changes.
        r.main.setFormula(QStringLiteral("NeueSeite"), c.pages == PlayerPrintChoice::Pages::NewPage);
        r.main.setGroup(0, {}, c.pages == PlayerPrintChoice::Pages::KeepTogether);
    }
    return r;
}

// The two switches decide which address parts are shown, not which pitches; no selection is set.
ReportRequest PitchesPrint(const PitchPrintChoice& c)
{
    const QString dir = Global().MasterDataDir;
    ReportRequest r(report::reportFile(QStringLiteral("VNX_PLATZ.RPT")), QString::fromUtf8("Stammdaten Plätze"));
    r.main.setTable(0, dir, QStringLiteral("Vereine")).setTable(1, dir, QStringLiteral("Platz"));
    r.main.setFormula(QStringLiteral("Titel"), QString::fromUtf8("Plätze"))
        .setFormula(QStringLiteral("Anschrift"), c.pitchAddress)
        .setFormula(QStringLiteral("Ansprech"), c.contactAddress);
    return r;
}

// FillRefereeScratch names these fields in its INSERT, and RefereesPrint groups by Vereinname or
// Name. Renaming or removing a field has to be followed in both places and in the template.
const db::TableDef& RefereeScratchDef()
{
    using db::FieldType;
    static const db::TableDef def{"Temp",
                                  {
                                      {"Nummer", FieldType::Alpha, 15},
                                      {"Name", FieldType::Alpha, 30},
                                      {"Vorname", FieldType::Alpha, 20},
                                      {"Strasse", FieldType::Alpha, 30},
                                      {"PLZ", FieldType::Alpha, 7},
                                      {"Ort", FieldType::Alpha, 30},
                                      {"Telefon1", FieldType::Alpha, 20},
                                      {"Telefon2", FieldType::Alpha, 20},
                                      {"Telefax", FieldType::Alpha, 20},
                                      {"Telmobil", FieldType::Alpha, 20},
                                      {"EMail", FieldType::Alpha, 40},
                                      {"KreisNr", FieldType::Alpha, 6},
                                      {"VereinNr", FieldType::Alpha, 10},
                                      {"GebDat", FieldType::Date, 0},
                                      {"SchiriSeit", FieldType::Date, 0},
                                      {"Vereinname", FieldType::Alpha, 30},
                                      {"Kreisname", FieldType::Alpha, 60},
                                      {"Aktiv", FieldType::Logical, 0},
                                  },
                                  "",
                                  {}};
    return def;
}

void FillRefereeScratch(const RefereePrintChoice& c)
{
    const QString tempDir = Global().TempFilesDir;
    db::createScratchTable(tempDir, RefereeScratchDef());
    // The master database is attached to the scratch connection, so a single statement can read
    // from one database and write to the other.
    const QSqlDatabase temp = db::connection(tempDir);
    const QString alias = QStringLiteral("stamm");
    db::attach(temp, Global().MasterDataDir, alias);
    try {
        // The prefix stamm in the text must match the alias above. Both joins are inner, so a
        // referee appears only if the club number and the district number each find a match. WHERE
        // 1 = 1 lets every later part start with AND, whether or not another one came before it.
        QString sql = QStringLiteral(
            "INSERT INTO \"Temp\" (\"Nummer\", \"Name\", \"Vorname\", \"Strasse\", \"PLZ\", \"Ort\", \"Telefon1\", \"Telefon2\", "
            "\"Telefax\", \"Telmobil\", \"EMail\", \"KreisNr\", \"VereinNr\", \"GebDat\", \"SchiriSeit\", \"Vereinname\", "
            "\"Kreisname\", \"Aktiv\") "
            "SELECT DISTINCT s.\"SRNummer\", s.\"SRName\", s.\"SRVorname\", s.\"SRStrasse\", s.\"SRPLZ\", s.\"SROrt\", "
            "s.\"SRTelefon1\", s.\"SRTelefon2\", s.\"SRTelefax\", s.\"SRTelMobil\", s.\"SREMail\", s.\"SRKreis\", s.\"SRVerein\", "
            "s.\"SRGebDat\", s.\"SRSchiriSeit\", v.\"VereinName\", k.\"Name\", s.\"SRAktiv\" "
            "FROM stamm.\"Schiri\" s "
            "JOIN stamm.\"Vereine\" v ON v.\"VNr\" = s.\"SRVerein\" COLLATE NOCASE "
            "JOIN stamm.\"Kreise\" k ON k.\"Nummer\" = s.\"SRKreis\" COLLATE NOCASE WHERE 1 = 1");
        QVariantList binds;
        if (c.scope == RefereePrintChoice::Scope::Club) {
            sql += QStringLiteral(" AND s.\"SRVerein\" = ?");
            binds << c.club;
        } else if (c.scope == RefereePrintChoice::Scope::District) {
            sql += QStringLiteral(" AND s.\"SRKreis\" = ?");
            binds << c.district;
        }
        // A flag that was never set is NULL and counts as inactive, so choosing inactive also
        // finds those referees.
        if (c.activity != Activity::All) {
            sql += QStringLiteral(" AND COALESCE(s.\"SRAktiv\", 0) = ?");
            binds << (c.activity == Activity::Active ? 1 : 0);
        }
        // The transaction object lives inside the try block and is gone before either detach runs.
        // SQLite refuses to detach a database that an open transaction is still using.
        db::Transaction t(temp);
        db::exec(temp, sql, binds);
        t.commit();
    } catch (...) {
        // Detached on failure too; otherwise the alias would stay on the connection and collide
        // with the attach of the next run. The original error then goes on to the caller.
        db::detach(temp, alias);
        throw;
    }
    db::detach(temp, alias);
}

// Sets no selection, because the rows in Temp are already filtered. Scope and activity only shape
// the titles and the grouping here, so a choice other than the one used for filling would give
// titles that do not fit the rows.
ReportRequest RefereesPrint(const RefereePrintChoice& c)
{
    ReportRequest r(report::reportFile(QStringLiteral("VNX_SCHIRI.RPT")), QStringLiteral("Stammdaten Schiedsrichter"));
    r.main.setTable(0, Global().TempFilesDir, kTemp);
    // One club's list has no club groups and no page per club.
    const bool oneClub = c.scope == RefereePrintChoice::Scope::Club;
    const bool group = c.groupByClub && !oneClub;
    // The group field is set in either case: without club groups it becomes the referee's name, so
    // the list is not left on the club field.
    r.main.setGroup(0, group ? QStringLiteral("Temp.Vereinname") : QStringLiteral("Temp.Name"));
    r.main.setFormula(QStringLiteral("GruppeVerein"), group)
        .setFormula(QStringLiteral("Wechsel"), group && c.pageEachClub);
    QString title2;
    if (c.scope == RefereePrintChoice::Scope::District)
        title2 = QStringLiteral("Kreis ") + c.districtName;
    else if (oneClub)
        title2 = c.clubName;
    // Set even when empty, which is the case for the list of all referees.
    r.main.setFormula(QStringLiteral("Titel2"), title2);
    // Indexed by the Activity value, so the order must follow the enum: 0 nothing, 1 "aktiv", 2
    // "nicht aktiv".
    const char* title3[] = {"", "aktiv", "nicht aktiv"};
    r.main.setFormula(QStringLiteral("Titel3"), QString::fromUtf8(title3[int(c.activity)]));
    return r;
}

// Display mode and district go to the template as text formulas, with no selection on the request.
// Only an empty district is turned into "-1" for all; "0", which means all in ClubsPrint, is
// passed on unchanged.
ReportRequest PlayersPerClubPrint(int display, const QString& district)
{
    const QString dir = Global().MasterDataDir;
    ReportRequest r(report::reportFile(QStringLiteral("VNX_VereinSpieler.RPT")), QStringLiteral("Anzahl erfasste Spieler pro Verein"));
    r.main.setTable(0, dir, QStringLiteral("Vereine")).setTable(1, dir, QStringLiteral("Spieler")).setTable(2, dir, QStringLiteral("Kreise"));
    r.main.setFormula(QStringLiteral("Anzeige"), QString::number(display))
        .setFormula(QStringLiteral("Kreis"), district.isEmpty() ? QStringLiteral("-1") : district);
    return r;
}

// To be called after printing has finished, since the referee request holds only the name of the
// table and not its rows.
void DropMasterPrintScratch()
{
    db::dropScratchTable(Global().TempFilesDir, kTemp);
}

} // namespace vnx::masterdata
