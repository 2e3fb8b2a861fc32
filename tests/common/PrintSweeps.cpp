#include "common/PrintSweeps.h"

#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/CupPlan.h"
#include "cup/CupResults.h"
#include "masterdata/MasterPrints.h"
#include "plans/create/CupRounds.h"
#include "plans/edit/ui/TDruck.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vnx::test {

namespace {

// A program folder for one print, made as every test's (the real start-up path).
class SweepFolder : public ProgramFolderTest {
public:
    SweepFolder() { SetUp(); }
    ~SweepFolder() override { TearDown(); }
    void TestBody() override {}
    using ProgramFolderTest::copyShipped;
    using ProgramFolderTest::divisionDb;
    using ProgramFolderTest::masterDb;
    using ProgramFolderTest::programDir;
};

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The footer's words (the page number read apart) and the request's formula texts.
QStringList runningOf(const report::ReportRequest& r, const QStringList& names, const QStringList& more)
{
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
    SweepOutcome out{print, size, 0, false, {}, {}};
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

} // namespace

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
    for (size_t r = 0; r < in.rounds.size(); ++r)
        in.dates.push_back({in.rounds[r].name, QDate(2026, 8, 1).addDays(14 * qint64(r)), QStringLiteral("15:00")});
    const int plan = create::StoreCup(in);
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
        e.home = i % 31 == 7 ? QStringLiteral("ausg.") : QString::number(2 + int(i % 3));
        e.away = i % 31 == 7 ? QString() : QString::number(int(i % 2));
        if (i % 5 == 0) {
            e.home = QStringLiteral("3");
            e.away = QStringLiteral("2");
            e.zusatz = QStringLiteral("n.V.");
            e.h90 = e.a90 = QStringLiteral("1");
        }
        CheckCupEntry(e, row);
    }
    CupRoundTable rounds = LoadCupRounds(plan, roundCount, Global().CurrentClubCount);
    StoreCupResults(plan, g, rounds, roundCount, Global().CurrentClubCount);
    FillCupResultsPrint(g, rounds, 1, roundCount, true);
    folder.copyShipped(QStringLiteral("Berichte/") + CupResultsTemplate());
    const report::ReportRequest r = CupResultsPrintRequest(plan);

    // What should be printed: the print table's rows, grouped by round as the template does.
    ExpectedPrint expected;
    QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), QStringLiteral("SELECT * FROM Temp ORDER BY Runde, rowid"));
    int lastRound = -1;
    QString bye;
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
            if (q.value(QStringLiteral("SpAnzeige")).toInt() == 1)
                bye = v("Spielfrei");
        }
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
    SweepOutcome out = printAndCheck(QStringLiteral("cup"), teams, r, expected, o, folder.programDir());
    out.print = out.pagedByRows ? QStringLiteral("cup paged") : QStringLiteral("cup whole");
    return out;
}

SweepOutcome sweepPlayers(int clubPlayers, const SweepOptions& o)
{
    SweepFolder folder;
    const QSqlDatabase m = folder.masterDb();
    const std::vector<std::pair<QChar, int>> clubs{{'A', 37}, {'B', 52}, {'C', 45}, {'D', clubPlayers}, {'E', 30}, {'F', 14}};
    ExpectedPrint expected;
    m.database().transaction();
    int pass = 0;
    for (size_t c = 0; c < clubs.size(); ++c) {
        const QString nr = QString::number(100 * (c + 1));
        const QString name = QStringLiteral("Sportverein ") + clubs[c].first;
        db::exec(m, QStringLiteral("INSERT INTO Vereine (VNr, VereinName, Aktiv) VALUES (?, ?, 1)"), {nr, name});
        const QString heading = QStringLiteral("%1 (%2) – %3 Spieler").arg(name, nr).arg(clubs[c].second);
        expected.groups.push_back({{heading, heading}, QStringLiteral("Passnummer Name Vorname geboren Spielberechtigung aktiv"), {}});
        for (int k = 0; k < clubs[c].second; ++k) {
            const QString p = QStringLiteral("P%1").arg(++pass, 5, 10, QLatin1Char('0'));
            const QString last = QStringLiteral("Spieler%1").arg(pass, 4, 10, QLatin1Char('0'));
            db::exec(m, QStringLiteral("INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, Aktiv, GebDat) VALUES (?, ?, ?, ?, 1, ?)"),
                     {p, last, QStringLiteral("Max"), nr, QStringLiteral("2001-05-01")});
            expected.groups.back().rows.push_back({p, QStringList{p, last, QStringLiteral("Max"), QStringLiteral("01.05.2001"), QStringLiteral("ja")}.join(' ')});
        }
    }
    m.database().commit();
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

SweepOutcome sweepFixtures(int perDay, int total, bool referees, const SweepOptions& o)
{
    SweepFolder folder;
    const QSqlDatabase d = folder.divisionDb();
    const int days = (total + perDay - 1) / perDay;
    insertRow(folder.masterDb(), QStringLiteral("Schiri"), {{"SRNummer", "SR1"}, {"SRName", "Muster"}, {"SRVorname", "Max"}});
    insertRow(folder.masterDb(), QStringLiteral("Schiri"), {{"SRNummer", "SR2"}, {"SRName", "Beispiel"}, {"SRVorname", "Bea"}});
    insertRow(folder.masterDb(), QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportplatz Am Wald"}});
    d.database().transaction();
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
        expected.groups.push_back({{QStringLiteral("%1. Spieltag").arg(day), {}}, {}, {}});
    }
    for (int nr = 1; nr <= total; ++nr) {
        const int day = (nr - 1) / perDay + 1, j = (nr - 1) % perDay;
        QVariantMap v{{"PlanID", plan}, {"Spieltag", day}, {"SpielNr", nr}, {"SpielNrAnzeige", 100200000 + nr}, {"Verein1", 2 * j + 1},
                      {"Verein2", 2 * j + 2}, {"ToreV1", -1}, {"ToreV2", -1}, {"SchiriNr", ""}, {"PlatzNr", ""},
                      {"DatumAngesetzt", QDate(2026, 8, 1).addDays(7 * qint64(day - 1)).toString(Qt::ISODate)}, {"Zeit", "15:00"}};
        if (referees) {
            v["SchiriNr"] = "SR1";
            v["Linie1"] = "SR2";
            v["PlatzNr"] = "P1";
        }
        if (nr <= total / 2) {
            v["ToreV1"] = nr % 4;
            v["ToreV2"] = nr % 3;
        }
        insertRow(d, QStringLiteral("Spielplan"), v);
        expected.groups[size_t(day - 1)].rows.push_back({QString::number(100200000 + nr), {}});
    }
    d.database().commit();
    LoadPlan(plan);
    folder.copyShipped(QStringLiteral("Berichte/VNX_Spielplan.RPT"));
    folder.copyShipped(QStringLiteral("Berichte/VNX_Spielplan3.RPT"));
    Global().PrintOptChrono = true;
    Global().PrintOptSort = 0;
    Global().PrintOptLines = 0;
    Global().PrintOptReferee = referees ? 1 : 0;

    // The dialog's own print, written where VNX_REPORT_DIR points.
    const QString out = folder.programDir() + QStringLiteral("Ausgabe");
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
    const int size = perDay * 1000 + total;
    SweepOutcome res{referees ? QStringLiteral("fixtures referees") : QStringLiteral("fixtures"), size, 0, false, {}, {}};
    QString file = out + QStringLiteral("/VNX_Spielplan.pdf");
    if (!o.keepPdfIn.isEmpty()) {
        const QString kept = QDir(o.keepPdfIn).filePath(QStringLiteral("%1-%2.pdf").arg(QString(res.print).replace(' ', '-')).arg(size));
        QDir().mkpath(o.keepPdfIn);
        QFile::remove(kept);
        QFile::copy(file, kept);
        res.pdf = file = kept;
    }
    const PrintedPdf printed = readPrinted(file);
    res.pages = printed.pageCount();
    res.result = checkPageRules(printed, expected);
    return res;
}

void expectKeepsPageRules(const SweepOutcome& o)
{
    const auto counts = o.result.counts();
    for (int k = 0; k < int(PageRule::Count); ++k)
        EXPECT_EQ(counts[size_t(k)], 0) << o.print.toStdString() << " " << o.size << " (" << o.pages << " pages): "
                                        << pageRuleName(PageRule(k)).toStdString() << "\n"
                                        << o.result.report().toStdString();
}

namespace {
std::vector<int> sizesFromTo(int from, int to)
{
    std::vector<int> all;
    for (int n = from; n <= to; ++n)
        all.push_back(n);
    return all;
}
} // namespace

std::vector<int> cupSweepSizes(bool wide)
{
    if (wide)
        return sizesFromTo(8, 260);
    // The sizes that broke a rule with the cup and with this one, from small to large.
    return {8, 40, 44, 62, 129, 143, 159, 160, 161, 165, 167, 186, 200, 208, 218, 219};
}

std::vector<int> playerSweepSizes(bool wide)
{
    if (wide)
        return sizesFromTo(1, 60);
    // 178 players beside the club: 202-238 players in all are 24-60 in the club; up to 21 the
    // list is one document, from 22 it is laid out a page at a time.
    return {1, 21, 24, 56, 60};
}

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
