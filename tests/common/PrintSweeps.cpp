/*
 * Fills a SweepFolder with made-up data of a chosen size, prints a list from it to a PDF and
 * checks the pages against the page rules. The cup, players and fixtures sweeps build their own
 * expected groups; the other prints are entries of one table, each with a builder that seeds the
 * data and returns the request, and share one checker that can read the expectation from the
 * rendered body. Long names are strewn in at fixed intervals so that cells wrap. The size
 * functions choose between a short and a wide run, and expectKeepsPageRules turns an outcome into
 * test failures.
 */
#include "common/PrintSweeps.h"
#include "common/ListPrints.h"

#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/CupPlan.h"
#include "cup/CupResults.h"
#include "masterdata/MasterPrints.h"
#include "masterdata/ui/TSpielertest.h"
#include "plans/create/CupRounds.h"
#include "plans/create/FrameworkPlan.h"
#include "plans/edit/CrossDivisionViews.h"
#include "plans/edit/ui/TDruck.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "referees/RefereeQuota.h"
#include "referees/TrainingAttendance.h"
#include "results/AllTimeTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vnx::test {

namespace sweep {


QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The footer's words (the page number read apart) and the request's formula texts.
QStringList runningOf(const report::ReportRequest& r, const QStringList& names, const QStringList& more)
{
    // The lines the caller spells out come first, then the values of the named formulas; an empty
    // one is left out, as it prints no text to look for. The page line is given as on a one-page
    // print, and since its numbers are read as placeholders the same entry also fits page 3 of 7.
    QStringList out = more;
    for (const QString& n : names) {
        const QString v = r.main.formula(n).toString();
        if (!v.isEmpty())
            out << v;
    }
    out << QStringLiteral("gedruckt am ") + today() << QStringLiteral("Seite 1 von 1");
    return out;
}

// Renders the request as VNX_REPORT_DIR writes it and checks it.
SweepOutcome printAndCheck(const QString& print, int size, const report::ReportRequest& r, const ExpectedPrint& expected, const SweepOptions& o,
                           const QString& folder)
{
    // Starts with no pages, no findings and no PDF path, and goes back like that when o.instead
    // takes the request: nothing is rendered or checked here then.
    SweepOutcome out{print, size, 0, false, {}, {}};
    if (o.instead) {
        o.instead(r);
        return out;
    }
    // A PDF to keep goes into the caller's directory, otherwise into the sweep's folder. Print and
    // size make the name, as in cup-40.pdf, so the sizes of one run don't overwrite each other.
    const QString file = QDir(o.keepPdfIn.isEmpty() ? folder : o.keepPdfIn).filePath(QStringLiteral("%1-%2.pdf").arg(print).arg(size));
    QDir().mkpath(QFileInfo(file).absolutePath());
    const auto doc = report::render(r);
    doc->writePdf(file);
    out.pagedByRows = doc->pagedByRows();
    const PrintedPdf printed = readPrinted(file);
    out.pages = printed.pageCount();
    out.result = checkPageRules(printed, expected);
    if (!o.keepPdfIn.isEmpty())
        out.pdf = file;
    return out;
}

QString longOrShort(int k)
{
    // Every fifth name fills its column and wraps.
    return k % 5 == 2 ? QStringLiteral("Sportfreunde Oberwiesental %1").arg(k) : QStringLiteral("Verein %1").arg(k);
}

} // namespace sweep

using namespace sweep;

// Takes the cup through the program's own steps: store the plan, load it, enter results, store
// them, fill the print table, build the request. The expected groups are read from that same print
// table instead of being worked out from the seeded values, so the check is about how rows fall on
// the pages and not about whether the results are right.
SweepOutcome sweepCup(int teams, const SweepOptions& o)
{
    using namespace vnx::cup;
    SweepFolder folder;
    create::CupSaveInput in;
    in.header.name = QStringLiteral("Großpokal");
    in.header.season = QStringLiteral("2026/2027");
    in.rounds = create::StandardCupLayout(teams);
    for (int k = 1; k <= teams; ++k)
        in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(k), QStringLiteral("0")});
    // Dates are tied to the rounds by name and lie two weeks apart: the first round on 1 August
    // 2026, the second on 15 August, the third on 29 August.
    for (size_t r = 0; r < in.rounds.size(); ++r)
        in.dates.push_back({in.rounds[r].name, QDate(2026, 8, 1).addDays(14 * qint64(r)), QStringLiteral("15:00")});
    const int plan = create::StoreCup(in);
    // The round and club counts used from here on are read from Global(), so the plan has to be
    // loaded before them.
    LoadPlan(plan);

    // Every round drawn (both sides named; a name fills its column), the matches decided but
    // every ninth and those of the last two rounds.
    const int roundCount = Global().CurrentMatchdayCount;
    ResultGrid g = LoadCupResults(plan);
    for (size_t i = 0; i < g.size(); ++i) {
        QStringList& row = g[i];
        row[RHeim] = i % 5 == 2 ? QStringLiteral("Sportfreunde Oberwiesental %1").arg(i + 1) : QStringLiteral("Heimverein %1").arg(i + 1);
        row[RAusw] = i % 3 == 2 ? QStringLiteral("Spielvereinigung Unterhausen %1").arg(i + 1) : QStringLiteral("Gastverein %1").arg(i + 1);
        if (i % 9 == 4 || row[RRunde].toInt() > roundCount - 2)
            continue;
        CupEntry e;
        e.checked = i % 4 == 1;
        // For i = 7 the result is a word: the home side holds it and the away side stays empty, so
        // no colon is expected in print. The i % 5 case below comes later and wins where both fit,
        // as at i = 100, which becomes 3 : 2 n.V.
        e.home = i % 31 == 7 ? QStringLiteral("ausg.") : QString::number(2 + int(i % 3));
        e.away = i % 31 == 7 ? QString() : QString::number(int(i % 2));
        if (i % 5 == 0) {
            e.home = QStringLiteral("3");
            e.away = QStringLiteral("2");
            e.zusatz = QStringLiteral("n.V.");
            e.h90 = e.a90 = QStringLiteral("1");
        }
        // row is a reference into g, so whatever the entry check writes there reaches the calls
        // below that store and print g.
        CheckCupEntry(e, row);
    }
    CupRoundTable rounds = LoadCupRounds(plan, roundCount, Global().CurrentClubCount);
    StoreCupResults(plan, g, rounds, roundCount, Global().CurrentClubCount);
    FillCupResultsPrint(g, rounds, 1, roundCount, true);
    folder.copyShipped(QStringLiteral("Berichte/") + CupResultsTemplate());
    const report::ReportRequest r = CupResultsPrintRequest(plan);

    // What should be printed: the print table's rows, grouped by round as the template does.
    ExpectedPrint expected;
    // Sorted by round first, so that a change of Runde starts a new group, and then by rowid, so
    // that the rows of a round keep the order in which they were put into the table.
    QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), QStringLiteral("SELECT * FROM Temp ORDER BY Runde, rowid"));
    int lastRound = -1;
    QString bye;
    // Adds the round's bye line as the last row of its group and clears it for the next round. It
    // writes to groups.back(), so it has to run before the next group is pushed, and once more
    // after the loop for the last round. The -1 in lastRound keeps it from running while there is
    // no group yet.
    auto closeGroup = [&] {
        if (!bye.isEmpty())
            expected.groups.back().rows.push_back({QStringLiteral("Freilos oder noch im Wettbewerb:"), QStringLiteral("Freilos oder noch im Wettbewerb: ") + bye});
        bye.clear();
    };
    while (q.next()) {
        auto v = [&](const char* f) { return q.value(QString::fromLatin1(f)).toString(); };
        if (q.value(QStringLiteral("Runde")).toInt() != lastRound) {
            if (lastRound >= 0)
                closeGroup();
            lastRound = q.value(QStringLiteral("Runde")).toInt();
            const QString heading = v("RundenBez") + (v("RundenDatum").isEmpty() ? QString() : QStringLiteral(" am ") + v("RundenDatum"));
            expected.groups.push_back({{heading, heading}, QStringLiteral("Spiel Datum Zeit Heim Gast Ergebnis"), {}});
            // Taken from the first row of the round alone; later rows of the same round never
            // reach this branch.
            if (q.value(QStringLiteral("SpAnzeige")).toInt() == 1)
                bye = v("Spielfrei");
        }
        // The colon is added only with an away value: 2 : 1, but a lone word where the result is
        // not a score.
        QString result = v("ToreHeim");
        if (!v("ToreAusw").isEmpty())
            result += QStringLiteral(" : ") + v("ToreAusw");
        expected.groups.back().rows.push_back(
            {v("SpNr"), QStringList{v("SpNr"), v("SpielDatum"), v("Zeit"), v("Heim"), QStringLiteral("-"), v("Ausw"), result, v("Zusatz"),
                        q.value(QStringLiteral("geprueft")).toBool() ? QStringLiteral("geprüft") : QString()}
                 .join(' ')});
    }
    if (lastRound >= 0)
        closeGroup();
    expected.running = runningOf(r, {QStringLiteral("Pokalname"), QStringLiteral("Verband"), QStringLiteral("Kreis")},
                             {r.main.formula(QStringLiteral("Titel")).toString() + QLatin1Char(' ') + r.main.formula(QStringLiteral("Spielzeit")).toString(),
                              QStringLiteral("Kennung ") + r.main.formula(QStringLiteral("Kennung")).toString(),
                              QStringLiteral("Staffelleiter: ") + r.main.formula(QStringLiteral("Staffelleiter")).toString()});
    // The layout is known only after the render, so the file is named after plain cup and the
    // label is changed afterwards to tell the two layouts apart.
    SweepOutcome out = printAndCheck(QStringLiteral("cup"), teams, r, expected, o, folder.programDir());
    out.print = out.pagedByRows ? QStringLiteral("cup paged") : QStringLiteral("cup whole");
    return out;
}

// The five fixed clubs hold 178 players and the size sets club D alone, so 24 makes 202 players in
// all, and the clubs after D move down the pages as it grows. The expected rows are noted in the
// loop that inserts the players, so they have to be inserted in print order: club numbers and pass
// numbers both rise.
SweepOutcome sweepPlayers(int clubPlayers, const SweepOptions& o)
{
    SweepFolder folder;
    const QSqlDatabase m = folder.masterDb();
    const std::vector<std::pair<QChar, int>> clubs{{'A', 37}, {'B', 52}, {'C', 45}, {'D', clubPlayers}, {'E', 30}, {'F', 14}};
    ExpectedPrint expected;
    db::Transaction tm(m);
    int pass = 0;
    for (size_t c = 0; c < clubs.size(); ++c) {
        const QString nr = QString::number(100 * (c + 1));
        const QString name = QStringLiteral("Sportverein ") + clubs[c].first;
        db::exec(m, QStringLiteral("INSERT INTO Vereine (VNr, VereinName, Aktiv) VALUES (?, ?, 1)"), {nr, name});
        const QString heading = QStringLiteral("%1 (%2) – %3 Spieler").arg(name, nr).arg(clubs[c].second);
        expected.groups.push_back({{heading, heading}, QStringLiteral("Passnummer Name Vorname geboren Spielberechtigung aktiv"), {}});
        for (int k = 0; k < clubs[c].second; ++k) {
            // The number runs on through the clubs, which keeps the passes unique: club A has
            // P00001 to P00037 and club B starts at P00038.
            const QString p = QStringLiteral("P%1").arg(++pass, 5, 10, QLatin1Char('0'));
            const QString last = QStringLiteral("Spieler%1").arg(pass, 4, 10, QLatin1Char('0'));
            db::exec(m, QStringLiteral("INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, Aktiv, GebDat) VALUES (?, ?, ?, ?, 1, ?)"),
                     {p, last, QStringLiteral("Max"), nr, QStringLiteral("2001-05-01")});
            // The date goes in as 2001-05-01 and is expected in German form, the active flag 1 as
            // ja. Nothing is listed for the Spielberechtigung column, as nothing is seeded for it.
            expected.groups.back().rows.push_back({p, QStringList{p, last, QStringLiteral("Max"), QStringLiteral("01.05.2001"), QStringLiteral("ja")}.join(' ')});
        }
    }
    tm.commit();
    folder.copyShipped(QStringLiteral("Berichte/VNX_SPIELER.RPT"));
    masterdata::PlayerPrintChoice c;
    c.pages = masterdata::PlayerPrintChoice::Pages::KeepTogether;
    c.activity = masterdata::Activity::All;
    const report::ReportRequest r = masterdata::PlayersPrint(c);
    expected.running = runningOf(r, {}, {QStringLiteral("Stammdaten Spieler")});
    SweepOutcome out = printAndCheck(QStringLiteral("players"), clubPlayers, r, expected, o, folder.programDir());
    out.print = out.pagedByRows ? QStringLiteral("players paged") : QStringLiteral("players whole");
    return out;
}

// Prints through the dialog itself: the plan is seeded and loaded, the options are set in
// Global(), the button is clicked, and the PDF is read from the directory named in the
// environment. No request passes through here, so o.instead has no effect, and the expected groups
// come from the seeded matches.
SweepOutcome sweepFixtures(int perDay, int total, bool referees, const SweepOptions& o)
{
    SweepFolder folder;
    const QSqlDatabase d = folder.divisionDb();
    // Rounded up, so the last match day may be short: 120 matches at 7 a day give 126 / 7 = 18
    // days, and the 18th holds one match.
    const int days = (total + perDay - 1) / perDay;
    insertRow(folder.masterDb(), QStringLiteral("Schiri"), {{"SRNummer", "SR1"}, {"SRName", "Muster"}, {"SRVorname", "Max"}});
    insertRow(folder.masterDb(), QStringLiteral("Schiri"), {{"SRNummer", "SR2"}, {"SRName", "Beispiel"}, {"SRVorname", "Bea"}});
    insertRow(folder.masterDb(), QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportplatz Am Wald"}});
    db::Transaction td(d);
    insertRow(d, QStringLiteral("PlanID"),
              {{"Bezeichnung", "Kreisliga A"}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Vereine", 2 * perDay}, {"Spieltage", days},
               {"Spielzeit", "2026/2027"}, {"Dreipunkte", 1}});
    const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
    for (int slot = 1; slot <= 2 * perDay; ++slot)
        insertRow(d, QStringLiteral("StVereine"),
                  {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", QString::number(1000 + slot)}, {"Name", longOrShort(slot)}, {"SchluesselNr", slot}});
    ExpectedPrint expected;
    for (int day = 1; day <= days; ++day) {
        const QDate date = QDate(2026, 8, 1).addDays(7 * qint64(day - 1));
        insertRow(d, QStringLiteral("Termine"),
                  {{"PlanID", plan}, {"Spieltag", day}, {"Typ", "S"}, {"Datum", db::dateToDb(date)}, {"Bezeichnung", QStringLiteral("%1. Spieltag").arg(day)}});
        // The groups are made in match-day order so that the loop below can reach day n at index n
        // - 1. Heading and rows have a key but no text: they are found by their first words, and
        // their wrapped parts are not compared.
        expected.groups.push_back({{QStringLiteral("%1. Spieltag").arg(day), {}}, {}, {}});
    }
    for (int nr = 1; nr <= total; ++nr) {
        // Match and day count from 1, the place within the day from 0: with 7 a day, match 9 is
        // day 2, place 1, and sets slot 3 against slot 4. No slot plays twice on one day.
        const int day = (nr - 1) / perDay + 1, j = (nr - 1) % perDay;
        QVariantMap v{{"PlanID", plan}, {"Spieltag", day}, {"SpielNr", nr}, {"SpielNrAnzeige", 100200000 + nr}, {"Verein1", 2 * j + 1},
                      {"Verein2", 2 * j + 2}, {"ToreV1", -1}, {"ToreV2", -1}, {"SchiriNr", ""}, {"PlatzNr", ""},
                      {"DatumAngesetzt", QDate(2026, 8, 1).addDays(7 * qint64(day - 1)).toString(Qt::ISODate)}, {"Zeit", "15:00"}};
        if (referees) {
            v["SchiriNr"] = "SR1";
            v["Linie1"] = "SR2";
            v["PlatzNr"] = "P1";
        }
        // The first half of the matches gets scores, 0 to 3 for the first side and 0 to 2 for the
        // second; the rest keep the -1 set above.
        if (nr <= total / 2) {
            v["ToreV1"] = nr % 4;
            v["ToreV2"] = nr % 3;
        }
        insertRow(d, QStringLiteral("Spielplan"), v);
        expected.groups[size_t(day - 1)].rows.push_back({QString::number(100200000 + nr), {}});
    }
    td.commit();
    LoadPlan(plan);
    folder.copyShipped(QStringLiteral("Berichte/VNX_Spielplan.RPT"));
    folder.copyShipped(QStringLiteral("Berichte/VNX_Spielplan3.RPT"));
    Global().PrintOptChrono = true;
    Global().PrintOptSort = 0;
    Global().PrintOptLines = 0;
    Global().PrintOptReferee = referees ? 1 : 0;

    // The dialog's own print, written where VNX_REPORT_DIR points.
    const QString out = folder.programDir() + QStringLiteral("Ausgabe");
    // The variable belongs to the whole process, so its old value is put back after the click;
    // otherwise later prints of the same run would land in this sweep's folder. One that was not
    // set reads as empty and is unset again.
    const QByteArray before = qgetenv("VNX_REPORT_DIR");
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    {
        ui::TDruck dlg;
        dlg.findChild<QToolButton*>(QStringLiteral("btnDruck"))->click();
    }
    if (before.isEmpty())
        qunsetenv("VNX_REPORT_DIR");
    else
        qputenv("VNX_REPORT_DIR", before);

    expected.running = QStringList{Global().CurrentPlanName, QStringLiteral("Spielzeit 2026/2027"), QStringLiteral("gedruckt am ") + today(),
                               QStringLiteral("Seite 1 von 1")};
    expected.other = QStringList{QStringLiteral("Staffelleiter:")};
    // Packs both parameters into the outcome's single size: 10 a day and 120 matches make 10120.
    // fixtureSweepSizes uses the same form, which needs total to stay below 1000.
    const int size = perDay * 1000 + total;
    SweepOutcome res{referees ? QStringLiteral("fixtures referees") : QStringLiteral("fixtures"), size, 0, false, {}, {}};
    QString file = out + QStringLiteral("/VNX_Spielplan.pdf");
    if (!o.keepPdfIn.isEmpty()) {
        const QString kept = QDir(o.keepPdfIn).filePath(QStringLiteral("%1-%2.pdf").arg(QString(res.print).replace(' ', '-')).arg(size));
        QDir().mkpath(o.keepPdfIn);
        // QFile::copy does not overwrite. A PDF left from an earlier run would stay in place and
        // be checked instead of the new one.
        QFile::remove(kept);
        QFile::copy(file, kept);
        res.pdf = file = kept;
    }
    const PrintedPdf printed = readPrinted(file);
    res.pages = printed.pageCount();
    res.result = checkPageRules(printed, expected);
    return res;
}

namespace sweep {

// The running lines as the template paints them: the request once more on a copy of its template
// without a body.
std::vector<RunningLine> runningLinesOf(const report::ReportRequest& r, const QString& folder)
{
    // Cuts the template down to its frame, prints that with the same request values and notes each
    // line's text and height. With no body left, what the PDF shows are the running lines. If the
    // template can't be read or the copy can't be written, the list comes back empty.
    QFile f(r.templateFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    // Without the multiline option ^ matches only at the start of the text, so the report comment
    // counts only there. The lazy .*? stops at the first closing tag: two place blocks with body
    // text between them are two matches, and the text between them is dropped.
    static const QRegularExpression frameParts(QStringLiteral("^\\s*<!--\\s*report\\b.*?-->|<style\\b.*?</style\\s*>|<place\\b.*?</place\\s*>|"
                                                              "<header\\b.*?</header\\s*>|<footer\\b.*?</footer\\s*>"),
                                               QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    QString frame;
    for (auto it = frameParts.globalMatch(text); it.hasNext();)
        frame += it.next().captured(0) + QLatin1Char('\n');
    report::ReportRequest bare = r;
    bare.templateFile = QDir(folder).filePath(QStringLiteral("Rahmen_") + QFileInfo(r.templateFile).fileName());
    {
        // The inner block closes the file before render opens it. While it is still open, part of
        // the text could sit in the write buffer and the template would be read cut short.
        QFile out(bare.templateFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        out.write(frame.toUtf8());
    }
    const QString pdf = QDir(folder).filePath(QStringLiteral("Rahmen.pdf"));
    report::render(bare)->writePdf(pdf);
    std::vector<RunningLine> out;
    for (const auto& page : readPrinted(pdf).pages)
        for (const PrintedLine& l : page)
            out.push_back({l.text(), l.top});
    return out;
}

// Renders one list, reads it back and checks it. An expectation handed in is used as it stands and
// has to bring its own running lines; otherwise it is read from the document's body, and a second
// print without a body supplies the running lines. The file name is the print's name with hyphens
// for spaces, as in players-per-club-120.pdf; paged or whole is added to the label after the
// render.
SweepOutcome checkList(const QString& print, int size, const report::ReportRequest& r, const SweepOptions& o, const QString& folder,
                       const std::optional<ExpectedPrint>& given)
{
    SweepOutcome out{print, size, 0, false, {}, {}};
    if (o.instead) {
        o.instead(r);
        return out;
    }
    const QString file =
        QDir(o.keepPdfIn.isEmpty() ? folder : o.keepPdfIn).filePath(QStringLiteral("%1-%2.pdf").arg(QString(print).replace(' ', '-')).arg(size));
    QDir().mkpath(QFileInfo(file).absolutePath());
    const auto doc = report::render(r);
    doc->writePdf(file);
    out.pagedByRows = doc->pagedByRows();
    ExpectedPrint expected = given ? *given : expectedFromBody(doc->bodyHtml());
    if (!given)
        expected.runningLines = runningLinesOf(r, folder);
    const PrintedPdf printed = readPrinted(file);
    out.pages = printed.pageCount();
    out.result = checkPageRules(printed, expected);
    out.print = print + (out.pagedByRows ? QStringLiteral(" paged") : QStringLiteral(" whole"));
    if (!o.keepPdfIn.isEmpty())
        out.pdf = file;
    return out;
}

// An entry of more replaces one with the same key in v, because QMap's insert overwrites.
void addTo(QVariantMap& v, const QVariantMap& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        v.insert(it.key(), it.value());
}

// Club k: "TSV Musterstadt C001"; every fifth name fills its 30 letters.
QString clubNo(int k)
{
    // Five digits for the counts used here, so sorting the numbers as text keeps the order of k:
    // club 1 is 10001, club 160 is 10160.
    return QString::number(10000 + k);
}
QString clubNameOf(int k)
{
    return k % 5 == 2 ? QStringLiteral("Sportfreunde Oberwiesental %1").arg(k, 3, 10, QLatin1Char('0'))
                      : QStringLiteral("TSV Musterstadt C%1").arg(k, 3, 10, QLatin1Char('0'));
}
// Opens no transaction: the callers here hold one around the clubs and the rows that refer to
// them. With addresses, the set of phone numbers differs from club to club: an extra one for even
// k, another for k = 1, 4, 7 and so on. Clubs 1 and 2 have one of the two, club 3 neither, club 4
// both.
void seedClubs(const QSqlDatabase& m, int count, bool addresses)
{
    for (int k = 1; k <= count; ++k) {
        QVariantMap v{{"VNr", clubNo(k)}, {"VereinName", clubNameOf(k)}, {"Aktiv", 1}, {"VKreis", "K1"}};
        if (addresses) {
            addTo(v, {{"VAnrede", "Herr"}, {"VName", QStringLiteral("Vorsitz%1").arg(k)}, {"VVorname", "Max"},
                      {"VStrasse", QStringLiteral("Hauptstraße %1").arg(k)}, {"VPLZ", "12345"}, {"VOrt", "Musterstadt"},
                      {"VTelPriv", "0123 45678"}, {"VEMail", QStringLiteral("verein%1@example.org").arg(k)}, {"PAnrede", "Frau"},
                      {"PName", QStringLiteral("Post%1").arg(k)}, {"PVorname", "Erika"}, {"PStrasse", QStringLiteral("Nebenweg %1").arg(k)},
                      {"PPLZ", "12346"}, {"POrt", "Beispielhausen"}});
            if (k % 2 == 0)
                v.insert("VTelClub", "0123 99999");
            if (k % 3 == 1)
                v.insert("PTelMobil", "0170 1234567");
        }
        insertRow(m, QStringLiteral("Vereine"), v);
    }
}

// Referee i of a training list or quota: every seventh name is long and wraps.
QString refereeName(int i)
{
    return i % 7 == 3 ? QStringLiteral("Schiedsrichterin-Oberhuber%1, Anna-Maria").arg(i, 3, 10, QLatin1Char('0'))
                      : QStringLiteral("Muster%1, Max").arg(i, 3, 10, QLatin1Char('0'));
}


report::ReportRequest clubsList(SweepFolder& f, int clubs)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedClubs(m, clubs, true);
    // Clubs 3, 6, 9 and so on get one more contact, kept in a table of its own under the same club
    // number.
    for (int k = 3; k <= clubs; k += 3)
        insertRow(m, QStringLiteral("Vereine2"),
                  {{"VNr", clubNo(k)}, {"Funktion", "Jugendleiter"}, {"Anrede", "Herr"}, {"Name", QStringLiteral("Jugend%1").arg(k)},
                   {"Vorname", "Jan"}, {"Strasse", "Am Sportplatz 1"}, {"PLZ", "12345"}, {"Ort", "Musterstadt"}, {"TelPriv", "0123 1111"}});
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_VEREINE.RPT"));
    return masterdata::ClubsPrint({});
}

// The club of referee i (from 1): clubs of 3, 7, 5, 9, 4 and 6 referees in turn.
int clubOfReferee(int i)
{
    // Takes the size of one club after the other off i until the rest fits into the current club.
    // club counts from 1 and the sizes from 0, so the old value of club is already the index of
    // the next size. Referees 1 to 3 are in club 1 and 4 to 10 in club 2; i = 11 goes 11 - 3 = 8,
    // 8 - 7 = 1, club 3. After 34 referees the sizes start over, with club 7.
    static const int clubSizes[] = {3, 7, 5, 9, 4, 6};
    int club = 1;
    for (int left = clubSizes[0]; i > left; left = clubSizes[club++ % 6])
        i -= left;
    return club;
}

void seedTraining(SweepFolder& f, int referees)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    db::Transaction td(d);
    // The last referee has the highest club number, so that one tells how many clubs are needed:
    // 25 referees reach club 5.
    seedClubs(m, clubOfReferee(referees), false);
    for (int i = 1; i <= referees; ++i) {
        const int club = clubOfReferee(i);
        QVariantMap v{{"SRNummer", QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'))}, {"SRName", refereeName(i)}, {"SRKreis", "K1"},
                      {"SRVerein", clubNo(club)}, {"Spielzeit", kSeason}};
        for (int month = 1; month <= 12; ++month) {
            // Each referee gets four marked months and one or two with a text, moved by one month
            // from referee to referee. Referee 1 has marks in months 2, 5, 8 and 11 and a text in
            // month 10. One month may hold both, as month 12 does for referee 21.
            if ((i + month) % 3 == 0)
                v.insert(QStringLiteral("Teil%1").arg(month), 1);
            if ((i + month) % 11 == 0)
                v.insert(QStringLiteral("Txt%1").arg(month), QStringLiteral("entsch."));
        }
        insertRow(d, QStringLiteral("SRSchulung"), v);
    }
    td.commit();
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SRSchulung.RPT"));
}

report::ReportRequest trainingByClub(SweepFolder& f, int referees)
{
    seedTraining(f, referees);
    return referees::TrainingPrintRequest(referees::TrainingPrint::DistrictByClub, kSeason, QStringLiteral("K1"), {}, false);
}

report::ReportRequest trainingByName(SweepFolder& f, int referees)
{
    seedTraining(f, referees);
    return referees::TrainingPrintRequest(referees::TrainingPrint::DistrictByName, kSeason, QStringLiteral("K1"), {}, false);
}

// Clubs with 1 to 4 referees each, one in five not active.
report::ReportRequest quotaList(SweepFolder& f, int clubs)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    db::Transaction td(d);
    seedClubs(m, clubs, false);
    std::vector<referees::MarkedClub> marked;
    int referee = 0;
    for (int k = 1; k <= clubs; ++k) {
        marked.push_back({clubNo(k), clubNameOf(k)});
        // Gives k % 4 + 1 referees: four to club 3, one to club 4. The counter runs on through the
        // clubs, which keeps the referee numbers unique.
        for (int r = 0; r <= k % 4; ++r) {
            ++referee;
            insertRow(m, QStringLiteral("Schiri"),
                      {{"SRNummer", QStringLiteral("S%1").arg(referee, 4, 10, QLatin1Char('0'))}, {"SRName", QStringLiteral("Muster%1").arg(referee)},
                       {"SRVorname", "Max"}, {"SRVerein", clubNo(k)}, {"SRKreis", "K1"}, {"SRAktiv", referee % 5 == 0 ? 0 : 1}});
        }
        QVariantMap v{{"VNr", clubNo(k)}, {"Spielzeit", kSeason}, {"Betrag", 25.0}, {"Soll", 4}};
        // Met and missed quotas take turns. Club 1 has 0 of 1 with 25.0 due for q = 1 and 3, and 1
        // of 1 with nothing due for q = 2 and 4; for club 2 it is the other way round.
        for (int q = 1; q <= 4; ++q)
            addTo(v, {{QStringLiteral("BetragQ%1").arg(q), 25.0}, {QStringLiteral("SollQ%1").arg(q), 1}, {QStringLiteral("IstQ%1").arg(q), (k + q) % 2},
                      {QStringLiteral("ErgebnisQ%1").arg(q), (k + q) % 2 ? 0.0 : 25.0}});
        insertRow(d, QStringLiteral("SRSollIst"), v);
    }
    td.commit();
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SRSollIst.RPT"));
    // Builds the tables the request prints, so it has to come after the rows are committed and
    // before the request is made.
    referees::BuildQuotaPrintTables(marked, kSeason, false);
    return referees::QuotaPrintRequest(false, true);
}

// Divisions of up to 16 clubs, one a season, with their final standings.
report::ReportRequest allTimeList(SweepFolder& f, int clubs)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    db::Transaction td(d);
    seedClubs(m, clubs, false);
    std::vector<AllTimeDivision> divisions;
    // Deals the clubs out 16 at a time, each division a season later: 43 clubs make divisions of
    // 16, 16 and 11 for 2000/2001 to 2002/2003.
    for (int first = 1, year = 2000; first <= clubs; first += 16, ++year) {
        const int count = std::min(16, clubs - first + 1);
        const QString season = QStringLiteral("%1/%2").arg(year).arg(year + 1);
        const QString name = QStringLiteral("Kreisliga %1").arg(year);
        // A single club left over, as with 17 clubs, would give 2 * 0 = 0 match days; max makes it
        // 1.
        insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", name}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Spielzeit", season}, {"Vereine", count},
                                                {"Spieltage", std::max(1, 2 * (count - 1))}, {"Dreipunkte", 1}});
        // The row just inserted has the highest id, so this query has to run before another PlanID
        // row goes in.
        const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
        divisions.push_back({plan, name, season});
        for (int slot = 1; slot <= count; ++slot) {
            const int k = first + slot - 1;
            insertRow(d, QStringLiteral("StVereine"), {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", clubNo(k)}, {"Name", clubNameOf(k)}});
            // Home and away are split so that they add up to the totals, odd counts giving the
            // larger half to away. Club 1 has 7 won, 1 drawn, 22 lost: 3, 0 and 12 at home, 4, 1
            // and 10 away. Goals are 7:22 and 8:23, together 15:45, and points 9 and 13, together
            // 22. won stays below 15 and drawn below 5, so no loss count turns negative.
            const int won = (k * 7) % 15, drawn = k % 5, lost = 30 - won - drawn;
            insertRow(d, QStringLiteral("Tabellen"),
                      {{"PlanID", plan}, {"Spieltag", 30}, {"Verein", slot}, {"Platz", slot}, {"GSpiele", 30}, {"GGew", won}, {"GUnent", drawn},
                       {"GVerl", lost}, {"GTore", 2 * won + drawn}, {"GGegen", 2 * lost + drawn}, {"GPlus", 3 * won + drawn}, {"HSpiele", 15},
                       {"HGew", won / 2}, {"HUnent", drawn / 2}, {"HVerl", 15 - won / 2 - drawn / 2}, {"HTore", won}, {"HGegen", lost},
                       {"HPlus", 3 * (won / 2) + drawn / 2}, {"ASpiele", 15}, {"AGew", won - won / 2}, {"AUnent", drawn - drawn / 2},
                       {"AVerl", 15 - (won - won / 2) - (drawn - drawn / 2)}, {"ATore", won + drawn}, {"AGegen", lost + drawn},
                       {"APlus", 3 * (won - won / 2) + drawn - drawn / 2}});
        }
    }
    td.commit();
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_EWIGTAB.RPT"));
    BuildAllTimeTable(divisions, QLatin1Char('G'));
    return AllTimeRequest(QStringLiteral("Kreisliga"), QLatin1Char('G'), true);
}

// Seeds one plan of 16 clubs with its matches and returns the plan's id. more gets each match's
// number and values just before the insert, so a caller can add columns or replace defaults; an
// empty function is skipped. No transaction is opened here, so the caller should hold one.
int seedDivision(const QSqlDatabase& d, int matches, const std::function<void(int, QVariantMap&)>& more)
{
    insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", "Kreisliga A"}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Spielzeit", kSeason},
                                            {"Vereine", 16}, {"Spieltage", 30}, {"Dreipunkte", 1}});
    const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
    for (int slot = 1; slot <= 16; ++slot)
        insertRow(d, QStringLiteral("StVereine"), {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", clubNo(slot)}, {"Name", clubNameOf(slot)}});
    for (int nr = 1; nr <= matches; ++nr) {
        // Eight matches make a day and use each of the 16 slots once: nr = 1 sets slot 3 against
        // 4, nr = 8 slot 1 against 2. The date divides before it multiplies, so matches 1 to 8
        // share 1 August and match 9 falls on 8 August.
        QVariantMap v{{"PlanID", plan}, {"Spieltag", (nr - 1) / 8 + 1}, {"SpielNr", nr}, {"SpielNrAnzeige", 100200000 + nr}, {"Verein1", (nr % 8) * 2 + 1},
                      {"Verein2", (nr % 8) * 2 + 2}, {"ToreV1", -1}, {"ToreV2", -1},
                      {"DatumAngesetzt", QDate(2026, 8, 1).addDays((nr - 1) / 8 * 7).toString(Qt::ISODate)}, {"Zeit", "15:00"}};
        if (more)
            more(nr, v);
        insertRow(d, QStringLiteral("Spielplan"), v);
    }
    return plan;
}

// A referee for every 15 matches of one division, all of the district; every match on a pitch.
report::ReportRequest appointmentsList(SweepFolder& f, int matches)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    // Rounded up, and at least one: 53 matches give 67 / 15 = 4 referees, the first with 14
    // matches and the others with 13.
    const int referees = std::max(1, (matches + 14) / 15);
    db::Transaction tm(m);
    db::Transaction td(d);
    seedClubs(m, 1, false);
    insertRow(m, QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportplatz Am Wald"}});
    for (int r = 1; r <= referees; ++r)
        insertRow(m, QStringLiteral("Schiri"),
                  {{"SRNummer", QStringLiteral("S%1").arg(r, 4, 10, QLatin1Char('0'))}, {"SRName", QStringLiteral("Muster%1").arg(r)},
                   {"SRVorname", "Max"}, {"SRStrasse", "Hauptstraße 1"}, {"SRPLZ", "12345"}, {"SROrt", "Musterstadt"}, {"SRVerein", clubNo(1)},
                   {"SRKreis", "K1"}, {"SRAktiv", 1}});
    // The matches go to the referees in turn: with four of them, match 5 is S0001's again. Each
    // referee's matches are thus spread over the match days. The numbers have to be padded as in
    // the Schiri rows above, or no referee would be found for them.
    seedDivision(d, matches, [&](int nr, QVariantMap& v) {
        addTo(v, {{"SchiriNr", QStringLiteral("S%1").arg((nr - 1) % referees + 1, 4, 10, QLatin1Char('0'))}, {"PlatzNr", "P1"}});
    });
    td.commit();
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SREinsatz.RPT"));
    // Fills the table for the district and season; the request is made afterwards, as it prints
    // what was filled in.
    FillRefereeAssignmentTable(RefereeChoice::District, QStringLiteral("K1"), SeasonRange(kSeason));
    return RefereeAssignmentRequest(QStringLiteral("01.07.2026"), QStringLiteral("30.06.2027"));
}

// A Saturday plan of the given number of dates from August on, as the window makes it: the
// dates generated (holidays as remarks), every sixth with a remark that wraps, a match day in
// every cell; texts above and below the table.
report::ReportRequest framePlanList(SweepFolder& f, int dates)
{
    frame::Header h = frame::seasonDefaults(kSeason);
    h.Bezeichnung = QStringLiteral("Rahmenplan Herren");
    h.TerminVon = QDate(2026, 8, 1);
    // The range ends the day before the next Saturday, so it holds just the wanted number of them:
    // 10 dates run from Saturday, 1 August, to Friday, 9 October 2026.
    h.TerminBis = h.TerminVon.addDays(7 * qint64(dates) - 1);
    h.WinterPause = false;
    h.Sonntage = false;
    h.Text1 = QStringLiteral("Rahmenterminplan der Herren");
    h.Text2 = QStringLiteral("Die Termine gelten für alle Staffeln des Kreises.");
    h.Text3.clear();
    h.Text4 = QStringLiteral("Änderungen vorbehalten.");
    std::vector<frame::DateRow> rows = frame::generateDates(h);
    // Rows 1, 7, 13 and so on, counted from 0, get the long remark, which replaces a holiday's
    // remark if there was one. The cells of one row all hold the same number, its place in the
    // plan.
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k % 6 == 1)
            rows[k].remark = QStringLiteral("Pokal 1. Runde und Nachholtermine der Kreisliga");
        for (QString& cell : rows[k].cells)
            cell = QString::number(k + 1);
    }
    // The request names the plan by title and season, so the plan has to be saved before it is
    // asked for.
    frame::savePlan(h, rows);
    f.copyShipped(QStringLiteral("Berichte/VNX_Rahmenplan.RPT"));
    return frame::planRequest(h.Bezeichnung, h.Spielzeit);
}

// Referees with address, phone and birth date, of clubs as clubOfReferee says.
void seedReferees(const QSqlDatabase& m, int referees)
{
    // Runs inside the transaction that refereesOf holds. The names come as one text and are cut at
    // the comma further down: referee 3 gives Schiedsrichterin-Oberhuber003 and Anna-Maria.
    insertRow(m, QStringLiteral("Kreise"), {{"Nummer", "K1"}, {"Name", "Kreis Nord"}});
    seedClubs(m, clubOfReferee(referees), false);
    for (int i = 1; i <= referees; ++i) {
        const int club = clubOfReferee(i);
        insertRow(m, QStringLiteral("Schiri"),
                  {{"SRNummer", QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'))}, {"SRName", refereeName(i).section(',', 0, 0)},
                   {"SRVorname", refereeName(i).section(", ", 1)}, {"SRStrasse", QStringLiteral("Hauptstraße %1").arg(i)}, {"SRPLZ", "12345"},
                   {"SROrt", "Musterstadt"}, {"SRTelefon1", "0123 45678"}, {"SRTelMobil", "0170 7654321"}, {"SRGebDat", "1990-04-01"},
                   {"SRKreis", "K1"}, {"SRVerein", clubNo(club)}, {"SRAktiv", i % 6 == 0 ? 0 : 1}});
    }
}

// Both referee lists go through here and differ only in groupByClub. The scratch data is filled
// after the commit and with the same choice object as the request; with different choices the list
// would not fit the data it prints.
report::ReportRequest refereesOf(SweepFolder& f, int referees, bool byClub)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedReferees(m, referees);
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SCHIRI.RPT"));
    masterdata::RefereePrintChoice c;
    c.groupByClub = byClub;
    masterdata::FillRefereeScratch(c);
    return masterdata::RefereesPrint(c);
}

report::ReportRequest refereesByClub(SweepFolder& f, int referees)
{
    return refereesOf(f, referees, true);
}

report::ReportRequest refereesByName(SweepFolder& f, int referees)
{
    return refereesOf(f, referees, false);
}

// Two pitches a club, each with its address and contact.
report::ReportRequest pitchesList(SweepFolder& f, int pitches)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    // Rounded up like the club number of each pitch below, and the two have to agree: 5 pitches
    // need 3 clubs, where pitches 1 and 2 belong to club 1 and pitch 5 to club 3.
    seedClubs(m, (pitches + 1) / 2, false);
    for (int i = 1; i <= pitches; ++i)
        insertRow(m, QStringLiteral("Platz"),
                  {{"PlNummer", QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))},
                   {"PlBezeichnung", i % 5 == 2 ? QStringLiteral("Sportanlage am Oberwiesentaler Stadtwald Kunstrasen %1").arg(i)
                                                : QStringLiteral("Sportplatz %1").arg(i)},
                   {"PlVerein", clubNo((i + 1) / 2)}, {"PlStrasse", QStringLiteral("Am Stadion %1").arg(i)}, {"PlPLZ", "12345"},
                   {"PlOrt", "Musterstadt"}, {"PlAName", QStringLiteral("Platzwart%1").arg(i)}, {"PlAVorname", "Paul"},
                   {"PlAStrasse", "Gartenweg 2"}, {"PlAPLZ", "12345"}, {"PlAOrt", "Musterstadt"}, {"PlATelPriv", "0123 2222"}});
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_PLATZ.RPT"));
    return masterdata::PitchesPrint({});
}

report::ReportRequest addressesList(SweepFolder& f, int addresses)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedClubs(m, 5, false);
    insertRow(m, QStringLiteral("Kreise"), {{"Nummer", "K1"}, {"Name", "Kreis Nord"}});
    // The club number i % 5 + 1 stays within the five clubs seeded above. Addresses 1, 5, 9 and so
    // on also get a function and a mobile number, so the entries are not all alike.
    for (int i = 1; i <= addresses; ++i) {
        QVariantMap v{{"AdrAnrede", i % 2 ? "Herr" : "Frau"}, {"AdrName", QStringLiteral("Anschrift%1").arg(i)}, {"AdrVorname", "Kim"},
                      {"AdrStrasse", QStringLiteral("Lindenallee %1").arg(i)}, {"AdrPLZ", "12345"}, {"AdrOrt", "Musterstadt"},
                      {"AdrTelPriv", "0123 3333"}, {"AdrEMail", QStringLiteral("anschrift%1@example.org").arg(i)}, {"AdrVerein", clubNo(i % 5 + 1)},
                      {"AdrKreis", "K1"}};
        if (i % 4 == 1)
            addTo(v, {{"AdrFunktion", "Schatzmeister"}, {"AdrTelMobil", "0170 3333"}});
        insertRow(m, QStringLiteral("Adressen"), v);
    }
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_ADRESSEN.RPT"));
    return masterdata::FixedMasterPrint(5);
}

// Players of the first clubs in turn, all born on one day.
void seedPlayers(const QSqlDatabase& m, int clubs, int players, const std::function<QString(int)>& name)
{
    // Opens and commits its own transaction, unlike seedClubs, so its callers go straight on to
    // the print. Players go round the clubs: with 6 clubs, player 1 is in club 2 and player 6 in
    // club 1. name turns the running number into the surname, which is how playerCheckList gets
    // its pairs.
    db::Transaction tm(m);
    seedClubs(m, clubs, false);
    for (int i = 1; i <= players; ++i)
        insertRow(m, QStringLiteral("Spieler"), {{"Passnummer", QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))}, {"Name", name(i)}, {"Vorname", "Max"},
                                                 {"Verein", clubNo(i % clubs + 1)}, {"Aktiv", 1}, {"GebDat", "2001-05-01"}});
    tm.commit();
}

// Players of six clubs, all of them alphabetical.
report::ReportRequest playersAlphabetical(SweepFolder& f, int players)
{
    // Padded to four digits so that the alphabetical order is also the order of the numbers;
    // unpadded, Spieler10 would come before Spieler2.
    seedPlayers(f.masterDb(), 6, players, [](int i) { return QStringLiteral("Spieler%1").arg(i, 4, 10, QLatin1Char('0')); });
    f.copyShipped(QStringLiteral("Berichte/VNX_SPIELER1.RPT"));
    masterdata::PlayerPrintChoice c;
    c.alphabetical = true;
    c.activity = masterdata::Activity::All;
    return masterdata::PlayersPrint(c);
}

// Clubs with 0 to 3 players each, counted per club.
report::ReportRequest playersPerClubList(SweepFolder& f, int clubs)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedClubs(m, clubs, false);
    insertRow(m, QStringLiteral("Kreise"), {{"Nummer", "K1"}, {"Name", "Kreis Nord"}});
    int pass = 0;
    // Clubs 1 to 4 get 1, 2, 3 and 0 players, and so on, so each fourth club tests a count of
    // zero. The pass number runs on through the clubs and stays unique.
    for (int k = 1; k <= clubs; ++k)
        for (int i = 0; i < k % 4; ++i)
            insertRow(m, QStringLiteral("Spieler"), {{"Passnummer", QStringLiteral("P%1").arg(++pass, 5, 10, QLatin1Char('0'))}, {"Name", "Muster"},
                                                     {"Vorname", "Max"}, {"Verein", clubNo(k)}, {"Aktiv", 1}});
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_VereinSpieler.RPT"));
    return masterdata::PlayersPerClubPrint(0, {});
}

// Districts, each with its address and contacts.
report::ReportRequest districtsList(SweepFolder& f, int districts)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    for (int i = 1; i <= districts; ++i)
        insertRow(m, QStringLiteral("Kreise"),
                  {{"Nummer", QStringLiteral("K%1").arg(i)},
                   {"Name", i % 5 == 2 ? QStringLiteral("Kreis Oberwiesental-Hammerunterwiesenthal und Umgebung %1").arg(i)
                                       : QStringLiteral("Kreis %1").arg(i)},
                   {"Strasse", QStringLiteral("Kreisweg %1").arg(i)}, {"PLZ", "12345"}, {"Ort", "Musterstadt"}, {"Telefon", "0123 4444"},
                   {"Telefax", "0123 4445"}, {"EMail", QStringLiteral("kreis%1@example.org").arg(i)}, {"Internet", "www.example.org"}});
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_KREISE.RPT"));
    return masterdata::FixedMasterPrint(7);
}

// Players in pairs of the same name and birth date: the check window's list of possible
// doubles, as its button prints it.
report::ReportRequest playerCheckList(SweepFolder& f, int players)
{
    // (i + 1) / 2 names players 1 and 2 Doppel0001, players 3 and 4 Doppel0002. With three clubs
    // the two of a pair are in different clubs: player 1 in club 2, player 2 in club 3. An odd
    // count leaves the last player without a partner.
    seedPlayers(f.masterDb(), 3, players, [](int i) { return QStringLiteral("Doppel%1").arg((i + 1) / 2, 4, 10, QLatin1Char('0')); });
    f.copyShipped(QStringLiteral("Berichte/VNX_Spielertest.RPT"));
    // Has to exist before the click, as it collects the requests made during its lifetime.
    report::ScopedReportRecorder recorder;
    ui::TSpielertest window;
    window.findChild<QPushButton*>(QStringLiteral("btnFehlerliste"))->click();
    // back() on an empty vector is undefined, so a window that printed nothing ends in an
    // exception that says so. Otherwise the request is returned by value and outlives the
    // recorder.
    if (recorder.requests.empty())
        throw std::runtime_error("the check window printed nothing");
    return recorder.requests.back();
}

const std::vector<ListPrint>& listPrintTable()
{
    // The tests' sizes: those that broke a rule (a heading or a club's name at a page's foot, a
    // blank last page, moving columns) and a spread from one page to several; the tool runs all up to the last.
    static const std::vector<ListPrint> prints = [] {
    // Each entry holds the name it is looked up by, its builder, the sizes of the short run and
    // the last size of the wide one.
    std::vector<ListPrint> all{
        {QStringLiteral("clubs"), clubsList, {9, 26, 45}, 60},
        {QStringLiteral("training by club"), trainingByClub, {5, 25, 61}, 100},
        {QStringLiteral("training by name"), trainingByName, {25, 60}, 120},
        {QStringLiteral("quota"), quotaList, {4, 13, 19}, 40},
        {QStringLiteral("all-time table"), allTimeList, {20, 43, 90}, 120},
        {QStringLiteral("referee appointments"), appointmentsList, {21, 53, 106}, 160},
        {QStringLiteral("framework plan"), framePlanList, {10, 56, 86}, 120},
        {QStringLiteral("referees by club"), refereesByClub, {30, 60}, 80},
        {QStringLiteral("referees"), refereesByName, {60}, 80},
        {QStringLiteral("pitches"), pitchesList, {40}, 80},
        {QStringLiteral("addresses"), addressesList, {40}, 80},
        {QStringLiteral("players alphabetical"), playersAlphabetical, {120}, 160},
        {QStringLiteral("players per club"), playersPerClubList, {120}, 160},
        {QStringLiteral("districts"), districtsList, {45}, 80},
        {QStringLiteral("player check"), playerCheckList, {110}, 160},
    };
    // Appends the lists of the other four print groups, moving their entries. The four functions
    // need the same type, or the braced list would not compile.
    for (auto more : {clubListPrints, registrationListPrints, resultListPrints, refereeListPrints})
        for (ListPrint& p : more())
            all.push_back(std::move(p));
    return all;
    }();
    // The table is built on the first call and stays unchanged, so references into it, such as
    // those listPrint returns, hold until the program ends.
    return prints;
}

// Names have to be unique in the table: the first match wins and a second entry of that name could
// not be reached. An unknown name throws instead of returning a stand-alone default, as there is
// none to refer to.
const ListPrint& listPrint(const QString& name)
{
    for (const ListPrint& p : listPrintTable())
        if (p.name == name)
            return p;
    throw std::invalid_argument("no list print " + name.toStdString());
}

} // namespace sweep

QStringList listPrints()
{
    QStringList out;
    for (const ListPrint& p : listPrintTable())
        out << p.name;
    return out;
}

// make fills the folder first, and an entry with its own expected function then gets that same
// folder, so it can work from the seeded data. Without one the optional stays empty and checkList
// reads the expectation from the rendered body.
SweepOutcome sweepList(const QString& print, int size, const SweepOptions& o)
{
    SweepFolder folder;
    const ListPrint& p = listPrint(print);
    const report::ReportRequest r = p.make(folder, size);
    return checkList(print, size, r, o, folder.programDir(), p.expected ? std::optional(p.expected(folder)) : std::nullopt);
}

// A wide run takes each size from 1 to the entry's wideTo and ignores its list of sizes; a short
// run takes just that list.
std::vector<int> listSweepSizes(const QString& print, bool wide)
{
    const ListPrint& p = listPrint(print);
    if (!wide)
        return p.sizes;
    std::vector<int> all;
    for (int n = 1; n <= p.wideTo; ++n)
        all.push_back(n);
    return all;
}

// Checks each rule by itself, so a print that breaks two rules fails twice, once under each rule's
// name. EXPECT instead of ASSERT lets the loop go on after the first. The message carries the
// whole report, with the findings of the other rules too.
void expectKeepsPageRules(const SweepOutcome& o)
{
    const auto counts = o.result.counts();
    for (int k = 0; k < int(PageRule::Count); ++k)
        EXPECT_EQ(counts[size_t(k)], 0) << o.print.toStdString() << " " << o.size << " (" << o.pages << " pages): "
                                        << pageRuleName(PageRule(k)).toStdString() << "\n"
                                        << o.result.report().toStdString();
}

namespace sweep {
// Both ends are included; from above to gives an empty list.
std::vector<int> sizesFromTo(int from, int to)
{
    std::vector<int> all;
    for (int n = from; n <= to; ++n)
        all.push_back(n);
    return all;
}
} // namespace sweep

std::vector<int> cupSweepSizes(bool wide)
{
    // The wide run covers 253 sizes, the short one the 16 listed below, all within the same range.
    if (wide)
        return sizesFromTo(8, 260);
    // The sizes that broke a rule with the cup and with this one, from small to large.
    return {8, 40, 44, 62, 129, 143, 159, 160, 161, 165, 167, 186, 200, 208, 218, 219};
}

std::vector<int> playerSweepSizes(bool wide)
{
    // The wide run covers the change from one document to page-at-a-time layout, which the short
    // run meets with 21 and 24.
    if (wide)
        return sizesFromTo(1, 60);
    // 178 players beside the club: 202-238 players in all are 24-60 in the club; up to 21 the
    // list is one document, from 22 it is laid out a page at a time.
    return {1, 21, 24, 56, 60};
}

// Gives sizes in the packed form perDay * 1000 + total: size / 1000 and size % 1000 get the two
// back. The short run is 1120 and 10120, the fewest and the most matches a day; the wide run has
// 10 times 4 = 40 sizes.
std::vector<int> fixtureSweepSizes(bool wide)
{
    std::vector<int> out;
    for (int perDay = 1; perDay <= 10; ++perDay)
        for (int total : wide ? std::vector<int>{30, 60, 90, 120} : std::vector<int>{120})
            if (wide || perDay == 1 || perDay == 10)
                out.push_back(perDay * 1000 + total);
    return out;
}

} // namespace vnx::test
