// The list prints of master data, judgments, the catalogue and match reports.
#include "common/ListPrints.h"

#include "common/TestData.h"
#include "core/ClubRemoval.h"
#include "core/Global.h"
#include "masterdata/Labels.h"
#include "masterdata/MasterPrints.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/ui/TVereinswechsel.h"
#include "masterdata/ui/TfrmVereine2.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "reports/Judgments.h"
#include "reports/PassRequests.h"
#include "reports/ReportOutputs.h"
#include "reports/ui/TUrteil1.h"

#include <QDate>
#include <QPushButton>
#include <QSqlQuery>

#include <stdexcept>

namespace vnx::test::sweep {

namespace {

// The catalogue takes this text for entries 1, 5, 9 and so on, the judgments as the reason of
// entries 3, 6, 9 and so on. It has to stay longer than one line of the print's column: a shorter
// text would leave the wrapped rows untested without making a test fail.
const QString kLongText = QStringLiteral("Unsportliches Verhalten gegenüber dem Schiedsrichter nach dem Schlusspfiff und Verlassen des Platzes "
                                         "ohne Abmeldung beim Spielleiter");

// The request the window's button hands to the print.
template <typename Window>
report::ReportRequest printedBy(Window& window, const char* button)
{
    // The recorder has to stand before the click, since it collects the requests made while it
    // lives. The result is a copy, so it outlasts both the recorder and the caller's window.
    report::ScopedReportRecorder recorder;
    // findChild looks a button up by its objectName, so the names the callers pass have to match
    // those the windows give their buttons. The word template is needed because Window is a
    // template parameter.
    window.template findChild<QPushButton*>(QLatin1String(button))->click();
    // Calling back() on an empty container is undefined, so a click without a print ends here, and
    // the message names the button.
    if (recorder.requests.empty())
        throw std::runtime_error(std::string("the window printed nothing on ") + button);
    // Should one click make several requests, the last one counts.
    return recorder.requests.back();
}

// Kick-off categories, every other with a second period; every fifth name fills its column.
report::ReportRequest kickOffList(SweepFolder& f, int categories)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    // Names 2, 7, 12 and so on are the long ones. The number is padded to three digits, so that
    // the names of one kind sort as text in the order of their numbers.
    for (int i = 1; i <= categories; ++i) {
        QVariantMap v{{"Bezeichnung", i % 5 == 2 ? QStringLiteral("Alte Herren Kreisklasse Nord %1").arg(i, 3, 10, QLatin1Char('0'))
                                                 : QStringLiteral("Kategorie %1").arg(i, 3, 10, QLatin1Char('0'))},
                      {"TagVon1", 1}, {"MonatVon1", 8}, {"TagBis1", 31}, {"MonatBis1", 10}, {"Zeit1", "15:00"}};
        // The second period, 1 November to 28 February at 14:00, follows on the first, which ends
        // on 31 October. Odd categories leave these columns out of the insert altogether, so 40
        // categories give 20 rows with one period and 20 with two.
        if (i % 2 == 0)
            addTo(v, {{"TagVon2", 1}, {"MonatVon2", 11}, {"TagBis2", 28}, {"MonatBis2", 2}, {"Zeit2", "14:00"}});
        insertRow(m, QStringLiteral("Anstoss"), v);
    }
    // The rows are committed before the print request is built, an order that all the lists here
    // keep.
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_ANSTOSS.RPT"));
    return masterdata::FixedMasterPrint(9);
}

// Associations with address, phone and mail (two lines a row), each of its own post code and phone.
report::ReportRequest associationsList(SweepFolder& f, int associations)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    // Association 7 gets post code 12007, phone 0123 5007 and fax 0123 6007. As no two rows share
    // these values, a row that is lost or printed twice can be told from its neighbours.
    for (int i = 1; i <= associations; ++i)
        insertRow(m, QStringLiteral("Verband"),
                  {{"VerbandNr", QString::number(i)},
                   {"VERBAND", i % 5 == 2 ? QStringLiteral("Fußballverband Oberwiesental-Hammerunterwiesenthal %1").arg(i)
                                          : QStringLiteral("Verband %1").arg(i, 3, 10, QLatin1Char('0'))},
                   {"STRASSE", QStringLiteral("Verbandsweg %1").arg(i)}, {"PLZ", QString::number(12000 + i)}, {"ORT", "Musterstadt"},
                   {"TELEFON", QStringLiteral("0123 5%1").arg(i, 3, 10, QLatin1Char('0'))}, {"TELAFAX", QStringLiteral("0123 6%1").arg(i, 3, 10, QLatin1Char('0'))}, {"EMail", QStringLiteral("verband%1@example.org").arg(i)}, {"Internet", "www.example.org"}});
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_VERBAND.RPT"));
    return masterdata::FixedMasterPrint(6);
}

// Withdrawn clubs of all seasons, seven a season (a heading row each), every third with a reason that wraps.
report::ReportRequest withdrawnList(SweepFolder& f, int clubs)
{
    const QSqlDatabase d = f.divisionDb();
    db::Transaction td(d);
    for (int k = 1; k <= clubs; ++k) {
        // Integer division puts clubs 1 to 7 in 2010/2011 and clubs 8 to 14 in 2011/2012. With 30
        // clubs there are five seasons, and the last, 2014/2015, has only clubs 29 and 30.
        const int year = 2010 + (k - 1) / 7;
        // The slot runs from 1 to 16 and starts again: club 15 gets 16, club 16 gets 1. The date
        // lies between 1 and 7 October of the season's first year, so it always falls in the
        // season its row names.
        insertRow(d, QStringLiteral("VAbgemeldet"),
                  {{"Spielzeit", QStringLiteral("%1/%2").arg(year).arg(year + 1)}, {"PlanID", 1}, {"StaffNr", k % 16 + 1}, {"StammNr", clubNo(k)},
                   {"Vereinname", clubNameOf(k)}, {"Staffel", QStringLiteral("Kreisliga A")},
                   {"Grund", k % 3 == 0 ? QStringLiteral("Rückzug der Mannschaft wegen Spielermangels nach der Hinrunde") : QStringLiteral("Rückzug")},
                   {"ADatum", db::dateToDb(QDate(year, 10, 1).addDays(k % 7))}});
    }
    td.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_Abmeld.RPT"));
    return WithdrawnClubsPrintRequest({});
}

// Catalogue entries in five named sections (a heading row each), every fourth text wraps.
report::ReportRequest catalogueList(SweepFolder& f, int entries)
{
    const QSqlDatabase m = f.masterDb();
    // Five names, because the entries below carry section numbers 1 to 5 from (i - 1) % 5 + 1.
    // Whoever changes the number of names has to change that 5 in both places where it is used.
    reports::RubrikenSpeichern({QStringLiteral("Spielbetrieb"), QStringLiteral("Pässe und Spielberechtigung"), QStringLiteral("Schiedsrichter"),
                                QStringLiteral("Platzanlagen"), QStringLiteral("Verwaltung")});
    db::Transaction tm(m);
    for (int i = 1; i <= entries; ++i) {
        // The remainder is taken first, then multiplied: amounts run from 10 to 50 euros in steps
        // of five, so entry 8 costs 50 and entry 9 costs 10 again.
        const double euro = 10.0 + i % 9 * 5;
        // The figure before the dot is the entry's section, the one after it the running number:
        // entry 7 becomes 2.007 in section 2. Neighbouring entries therefore belong to different
        // sections, and the rows are not inserted in the order of their numbers.
        insertRow(m, QStringLiteral("Katalog"),
                  {{"Nummer", QStringLiteral("%1.%2").arg((i - 1) % 5 + 1).arg(i, 3, 10, QLatin1Char('0'))},
                   {"Text1", i % 4 == 1 ? kLongText : QStringLiteral("Verstoß Nr. %1").arg(i)}, {"Rubrik", (i - 1) % 5 + 1},
                   {"Kat1", euro}, {"Kat1Euro", euro}});
    }
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_Katalog.RPT"));
    // The section names are fetched with RubrikNamen instead of being listed a second time, so the
    // list above stays the only place to edit them.
    return reports::KatalogDruck(reports::RubrikNamen());
}

// Judgments (or fines) of one season in the store, with suspensions for judgments; every third reason wraps.
void seedJudgments(SweepFolder& f, int count, bool judgments)
{
    // The flag decides three things: the stored kind, the letter of the number (U0001 or O0001)
    // and whether the suspension columns are filled. Callers have to pass the same value to the
    // window they open afterwards.
    const QSqlDatabase d = f.divisionDb();
    db::Transaction td(d);
    for (int i = 1; i <= count; ++i) {
        // The dates run from 1 August 2026 to 16 February 2027 and repeat after 200 entries; entry
        // 200 is back on 1 August.
        const QDate day = QDate(2026, 8, 1).addDays(i % 200);
        // The club is one of 1 to 9 and its opponent the next one up, so a club never meets
        // itself: entry 8 is club 9 against club 10.
        QVariantMap v{{"ULfdNr", i}, {"Urteil", judgments}, {"UNummer", QStringLiteral("%1%2").arg(judgments ? "U" : "O").arg(i, 4, 10, QLatin1Char('0'))},
                      {"UDatum", db::dateToDb(day)}, {"Passnummer", QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))}, {"VereinStamm", clubNo(i % 9 + 1)},
                      {"VereinStaff", i % 9 + 1}, {"PlanID", 1}, {"SpielNr", i}, {"KostenEuro", 20.0 + i % 7}, {"Grund", i % 3 == 0 ? kLongText : QStringLiteral("Rote Karte")},
                      {"Erledigt", i % 4 == 0}, {"SpielerName", refereeName(i)}, {"Verein", clubNameOf(i % 9 + 1)}, {"Staffel", QStringLiteral("Kreisliga A")},
                      {"Spiel", QStringLiteral("%1 - %2").arg(clubNameOf(i % 9 + 1), clubNameOf(i % 9 + 2))}, {"Spielzeit", kSeason}};
        // A suspension starts on the day of the judgment, ends 28 days later and covers two to
        // four matches: entry 3 gets two, entry 1 three, entry 2 four.
        if (judgments)
            addTo(v, {{"SperreVon", db::dateToDb(day)}, {"SperreBis", db::dateToDb(day.addDays(28))}, {"SperreSpiele", 2 + i % 3}});
        insertRow(d, QStringLiteral("Urteile"), v);
    }
    td.commit();
}

report::ReportRequest judgmentsList(SweepFolder& f, int judgments)
{
    seedJudgments(f, judgments, true);
    f.copyShipped(QStringLiteral("Berichte/VNX_Urteile.RPT"));
    f.copyShipped(QStringLiteral("Berichte/VNX_UebUrteil.RPT"));
    // The window opens after the rows are committed and the templates copied, so both are there
    // whenever it reads them.
    ui::TUrteil1 window(true, {});
    return printedBy(window, "btnDrucken");
}

report::ReportRequest judgmentsOverview(SweepFolder& f, int judgments)
{
    seedJudgments(f, judgments, true);
    f.copyShipped(QStringLiteral("Berichte/VNX_UebUrteil.RPT"));
    ui::TUrteil1 window(true, {});
    // The same window and the same rows as for the judgments list; only the button differs, and
    // with it the print.
    return printedBy(window, "btnUrteilDrucken");
}

report::ReportRequest finesList(SweepFolder& f, int fines)
{
    // False here and in the window's constructor below belong together: the rows are stored as
    // fines, and the window is opened for fines.
    seedJudgments(f, fines, false);
    f.copyShipped(QStringLiteral("Berichte/VNX_OrdGeld.RPT"));
    f.copyShipped(QStringLiteral("Berichte/VNX_UebUrteil.RPT"));
    ui::TUrteil1 window(false, {});
    return printedBy(window, "btnDrucken");
}

// Contacts with their functions, three to a club, of clubs with their names (one group each).
report::ReportRequest clubFunctionsList(SweepFolder& f, int contacts)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    // Rounded up, so that the last contacts have a club too: 25 contacts need 9 clubs, and contact
    // 25 belongs to club (25 + 2) / 3 = 9.
    seedClubs(m, (contacts + 2) / 3, false);
    static const char* const functions[] = {"Vorsitzender", "Jugendleiter", "Schatzmeister"};
    // Three contacts in a row share a club, and i % 3 gives each of them another function: contact
    // 1 is Jugendleiter, 2 Schatzmeister, 3 Vorsitzender.
    for (int i = 1; i <= contacts; ++i) {
        QVariantMap v{{"VNr", clubNo((i + 2) / 3)}, {"Funktion", functions[i % 3]}, {"Anrede", "Herr"}, {"Name", QStringLiteral("Kontakt%1").arg(i)},
                      {"Vorname", "Jan"}, {"Strasse", QStringLiteral("Am Sportplatz %1").arg(i)}, {"PLZ", "12345"}, {"Ort", "Musterstadt"},
                      {"TelPriv", "0123 1111"}, {"EMail", QStringLiteral("kontakt%1@example.org").arg(i)}};
        // Contacts 1, 5, 9 and so on carry more details. A step of four against three contacts a
        // club moves the fuller row through all the places in a club's group.
        if (i % 4 == 1)
            addTo(v, {{"FunktionSeit", "01.07.2020"}, {"TelGesch", "0123 2222"}, {"TelMobil", "0170 3333"}});
        insertRow(m, QStringLiteral("Vereine2"), v);
    }
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_VereineFkt.RPT"));
    ui::TfrmVereine2 window(false);
    return printedBy(window, "btnDrucken");
}

// Transfers of this season between the first clubs.
report::ReportRequest transfersList(SweepFolder& f, int transfers)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    // Twelve clubs, because the transfers below compute their club numbers modulo 12.
    seedClubs(m, 12, false);
    tm.commit();
    db::Transaction td(d);
    // The new club is five further on in the circle of twelve, so it is never the old one:
    // transfer 1 goes from club 2 to club 7, transfer 7 from club 8 to club 1.
    for (int i = 1; i <= transfers; ++i)
        insertRow(d, QStringLiteral("Vereinswechsel"),
                  {{"Passnummer", QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))}, {"Spieler", refereeName(i)}, {"VereinAlt", clubNo(i % 12 + 1)},
                   {"VNameAlt", clubNameOf(i % 12 + 1)}, {"VereinNeu", clubNo((i + 5) % 12 + 1)}, {"VNameNeu", clubNameOf((i + 5) % 12 + 1)},
                   {"Datum", db::dateToDb(QDate(2026, 7, 1).addDays(i % 90))}, {"Spielzeit", kSeason},
                   {"SpBerPflichtAlt", db::dateToDb(QDate(2020, 8, 1))}, {"SpBerPflichtNeu", db::dateToDb(QDate(2026, 9, 1))},
                   {"SpBerFreundAlt", db::dateToDb(QDate(2020, 8, 1))}, {"SpBerFreundNeu", db::dateToDb(QDate(2026, 8, 1))}});
    td.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_VWechsel.RPT"));
    ui::TVereinswechsel window;
    return printedBy(window, "btnDrucken");
}

// A player of a club in every match of the season, cards now and then.
report::ReportRequest playerInfoList(SweepFolder& f, int appearances)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    seedClubs(m, 1, false);
    insertRow(m, QStringLiteral("Spieler"), {{"Passnummer", "P00001"}, {"Name", "Muster"}, {"Vorname", "Max"}, {"Verein", clubNo(1)}, {"Aktiv", 1},
                                             {"GebDat", "2001-05-01"}, {"SpielBerPflicht", "2020-08-01"}});
    tm.commit();
    db::Transaction td(d);
    const int plan = seedDivision(d, appearances);
    // A yellow card in every fifth match and a red one in every seventeenth: 35 appearances have
    // seven yellow and two red. Match 85 is the first with both, which only the tool's larger
    // sizes reach.
    for (int nr = 1; nr <= appearances; ++nr)
        insertRow(d, QStringLiteral("Bericht"), {{"BerichtLfdNr", 1}, {"PlanID", plan}, {"SpielNr", nr}, {"Passnummer", "P00001"}, {"VereinStamm", clubNo(1)},
                                                 {"VereinStaff", 1}, {"Spielzeit", kSeason}, {"HeimAusw", "H"}, {"Gelb", nr % 5 == 0}, {"Rot", nr % 17 == 0}});
    td.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_Spielerinfo.RPT"));
    // The window's load and print (its own scratch table goes when it closes, before the sweep prints).
    return masterdata::PlayerInfoPrint(masterdata::LoadPlayerInfo(QStringLiteral("P00001"), kSeason, kSeason), kSeason);
}

// Open and settled requests of the division's players, as the request window prints them.
report::ReportRequest passRequestsList(SweepFolder& f, int requests)
{
    const QSqlDatabase d = f.divisionDb();
    db::Transaction td(d);
    // The 8 matches the 8 in i % 8 + 1 below, which keeps the requests' match numbers between 1
    // and 8.
    const int plan = seedDivision(d, 8);
    for (int i = 1; i <= requests; ++i) {
        // The player and the request are tied by this one pass number, so both inserts have to use
        // it.
        const QString pass = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        insertRow(d, QStringLiteral("StSpieler"), {{"PlanID", plan}, {"Spielzeit", kSeason}, {"Passnummer", pass}, {"VereinStamm", clubNo(i % 16 + 1)},
                                                   {"VereinStaff", i % 16 + 1}, {"Name", refereeName(i).section(',', 0, 0)}, {"Vorname", "Max"}});
        // The deadline is always 14 days after the request. Pass and picture follow different
        // steps, so every combination occurs: request 1 has neither, 2 the pass only, 3 the
        // picture only, 6 both. Every fourth is settled.
        insertRow(d, QStringLiteral("Anforderung"), {{"Passnummer", pass}, {"VereinStaff", i % 16 + 1}, {"Datum", db::dateToDb(QDate(2026, 8, 1).addDays(i % 30))},
                                                     {"Frist", db::dateToDb(QDate(2026, 8, 15).addDays(i % 30))}, {"Pass", i % 2 == 0}, {"Bild", i % 3 == 0},
                                                     {"Erledigt", i % 4 == 0}, {"PlanID", plan}, {"SpielNr", i % 8 + 1}});
    }
    td.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_Anford.Rpt"));
    QStringList names;
    // The list is indexed by slot number, and slots count from 1. The empty name at index 0 keeps
    // club 1 at index 1; without it every request would show its neighbour's club.
    for (int slot = 0; slot <= 16; ++slot)
        names << (slot ? clubNameOf(slot) : QString());
    return reports::AnforderungenDruck(Global().TempFilesDir, reports::AnforderungenLaden(plan, reports::RequestSelection::All, names),
                                       QStringLiteral("Kreisliga A"), kSeason);
}

// One match's report: both sides with the same number of players, the first 18 at their positions.
report::ReportRequest matchReportList(SweepFolder& f, int players)
{
    const QSqlDatabase d = f.divisionDb();
    db::Transaction td(d);
    const int plan = seedDivision(d, 1);
    for (const char* side : {"H", "A"})
        for (int i = 1; i <= players; ++i) {
            // The side's letter keeps the pass numbers apart: H00001 and A00001 are two players,
            // though both sides use the same numbers and names.
            const QString pass = QStringLiteral("%1%2").arg(QLatin1String(side)).arg(i, 5, 10, QLatin1Char('0'));
            insertRow(d, QStringLiteral("StSpieler"), {{"PlanID", plan}, {"Spielzeit", kSeason}, {"Passnummer", pass}, {"Name", refereeName(i).section(',', 0, 0)},
                                                       {"Vorname", "Max"}});
            // Players from 19 on get 0 instead of a position but keep their shirt number: with 20
            // players a side, numbers 19 and 20 have none of the 18 positions.
            insertRow(d, QStringLiteral("Bericht"), {{"BerichtLfdNr", i <= 18 ? i : 0}, {"PlanID", plan}, {"SpielNr", 1}, {"Passnummer", pass},
                                                     {"Spielzeit", kSeason}, {"Rueckennummer", i}, {"HeimAusw", side}, {"Gelb", i % 6 == 0},
                                                     {"Spielberechtigt", 1}});
        }
    td.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SpBericht.RPT"));
    // The values are assigned by their order, not by name, and many are plain strings, so two
    // swapped ones would still compile.
    reports::PrintHeader h{QStringLiteral("Kreisliga A"), QStringLiteral("100200001"), clubNameOf(1), clubNameOf(2), QStringLiteral("2 : 1"), kSeason,
                           QStringLiteral("Meisterschaft"), QStringLiteral("1"), QDate(2026, 8, 1), QStringLiteral("15:00"), QStringLiteral("Muster, Max"),
                           QStringLiteral("Sportplatz Am Wald")};
    return reports::ReportPrint(Global().TempFilesDir, plan, 1, h);
}

// The post addresses of every club on a sheet of labels, each headed by its club, as the label
// window prints the marked ones (without the sender line, which every label repeats).
report::ReportRequest labelSheet(SweepFolder& f, int clubs)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedClubs(m, clubs, true);
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_Etikett.RPT"));
    // This fills the scratch table that labelsExpected reads back, so the expected labels can only
    // be asked for after this print has been prepared.
    masterdata::FillLabelScratch(masterdata::LoadLabelAddresses(masterdata::LabelSource::ClubPost, {}));
    return masterdata::LabelSheetRequest(QStringLiteral("Kreisspielleiter, Hauptstraße 1, 12345 Musterstadt"), false, true);
}

// Each label a block of its lines, in the cells of the sheet's template (3 x 8 labels of 70 x 37 mm).
ExpectedPrint labelsExpected(SweepFolder&)
{
    // Points in a millimetre, from 72 points and 25.4 mm to the inch: about 2.835, which makes a
    // label about 198.4 by 104.9 points.
    constexpr double pt = 72 / 25.4;
    ExpectedPrint e;
    e.cellsWrap = true;
    // Three labels of 70 mm fill the 210 mm width of an A4 sheet. Eight rows of 37 mm take 296 of
    // its 297 mm, and the first row starts half of the remaining millimetre down.
    e.cells = {QPointF(0, 0.5 * pt), QSizeF(70 * pt, 37 * pt), 3};
    // Ordering by rowid gives the expected labels a fixed order, that of the rows in the scratch
    // table, instead of leaving it to the database.
    QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), QStringLiteral("SELECT Verein, Anrede, Name, Strasse, Ort FROM Temp ORDER BY rowid"));
    while (q.next()) {
        const QString club = q.value(0).toString();
        // The club is also the first part of the text. The parts are joined by one space each, so
        // an empty field leaves two spaces in a row.
        const QString text = QStringList{club, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}.join(' ');
        e.groups.push_back({{}, {}, {{club, text}}});
    }
    return e;
}

} // namespace

// The tests' sizes, one each within the sweep's time: where a rule broke (a mail address or a
// column title broken in its cell at every size, a wrapped line taken for one cut at the page
// end), else one of the print's smallest sizes of two pages; the tool runs every size up to the last.
std::vector<ListPrint> clubListPrints()
{
    // An entry holds the title, the function that seeds and prints, the tests' sizes and the
    // tool's last size. Only the labels add a function for the expected print. Their size 25 is
    // the first to need a second sheet, since one holds 3 x 8 = 24.
    return {
        {QStringLiteral("kick-off times"), kickOffList, {40}, 120},
        {QStringLiteral("associations"), associationsList, {30}, 80},
        {QStringLiteral("withdrawn clubs"), withdrawnList, {30}, 120},
        {QStringLiteral("catalogue"), catalogueList, {40}, 150},
        {QStringLiteral("judgments"), judgmentsList, {10}, 40},
        {QStringLiteral("judgments overview"), judgmentsOverview, {30}, 120},
        {QStringLiteral("fines"), finesList, {20}, 80},
        {QStringLiteral("club functions"), clubFunctionsList, {25}, 120},
        {QStringLiteral("transfers"), transfersList, {31}, 120},
        {QStringLiteral("player info"), playerInfoList, {35}, 90},
        {QStringLiteral("pass requests"), passRequestsList, {40}, 120},
        {QStringLiteral("match report"), matchReportList, {20}, 40},
        {QStringLiteral("labels"), labelSheet, {25}, 100, labelsExpected},
    };
}

} // namespace vnx::test::sweep
