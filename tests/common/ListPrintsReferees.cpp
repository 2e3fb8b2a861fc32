// The list prints of referees: the appointment window's prints, its absences and data sheets,
// and the collective invitation.
#include "common/ListPrints.h"

#include "common/TestData.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "publishing/Invitations.h"
#include "referees/AppointmentPrints.h"

#include <QDate>

namespace vnx::test::sweep {

namespace {

using namespace referees;

QString refereeNo(int i)
{
    return QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Every fifth division's name is long.
QString divisionName(int k)
{
    return k % 5 == 2 ? QStringLiteral("Kreisliga Junioren B Staffel Nord-Ost Oberwiesental %1").arg(k) : QStringLiteral("Kreisliga %1").arg(k);
}

// A division of the season with slots 1..16 for clubs 1..16; returns its id.
int seedDivision(const QSqlDatabase& d, int k)
{
    insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", divisionName(k)}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Spielzeit", kSeason},
                                            {"Vereine", 16}, {"Spieltage", 30}, {"Dreipunkte", 1}});
    const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
    for (int slot = 1; slot <= 16; ++slot)
        insertRow(d, QStringLiteral("StVereine"), {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", clubNo(slot)}, {"Name", clubNameOf(slot)}});
    return plan;
}

// The referees (as seedReferees), 16 clubs, one pitch and the matches spread over three
// divisions and the season: a referee in each, an assistant in every other.
void seedAppointments(SweepFolder& f, int referees, int matches)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    db::Transaction td(d);
    seedReferees(m, referees);
    for (int k = clubOfReferee(referees) + 1; k <= 16; ++k)
        insertRow(m, QStringLiteral("Vereine"), {{"VNr", clubNo(k)}, {"VereinName", clubNameOf(k)}, {"Aktiv", 1}, {"VKreis", "K1"}});
    insertRow(m, QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportplatz Am Wald"}});
    const int plans[] = {seedDivision(d, 1), seedDivision(d, 2), seedDivision(d, 3)};
    for (int nr = 1; nr <= matches; ++nr) {
        const int home = nr % 16 + 1, away = (nr + 5) % 16 + 1;
        QVariantMap v{{"PlanID", plans[nr % 3]}, {"Spieltag", nr / 24 + 1}, {"SpielNr", nr}, {"SpielNrAnzeige", 100200000 + nr},
                      {"Verein1", home}, {"Verein2", away}, {"Verein1Stamm", clubNo(home)}, {"Verein2Stamm", clubNo(away)},
                      {"ToreV1", -1}, {"ToreV2", -1}, {"SchiriNr", refereeNo((nr * 7) % referees + 1)}, {"PlatzNr", "P1"},
                      {"DatumAngesetzt", QDate(2026, 8, 1).addDays(nr / 8 * 7).toString(Qt::ISODate)}, {"Zeit", "15:00"}};
        if (nr % 2 == 0 && referees > 1)
            v.insert("Linie1", refereeNo((nr * 7 + 1) % referees + 1));
        insertRow(d, QStringLiteral("Spielplan"), v);
    }
    td.commit();
    tm.commit();
}

// The overview of a referee's appointments with his team, every referee: a referee for every six
// matches.
report::ReportRequest overviewList(SweepFolder& f, int matches)
{
    seedAppointments(f, std::max(2, matches / 6), matches);
    f.copyShipped(QStringLiteral("Berichte/VNX_SRUebEinsatz.RPT"));
    const PrintPeriod period = SeasonPeriod(kSeason);
    OverviewSettings s;
    s.periodText = period.text;
    DropAppointmentPrintTables();
    FillOverviewTable(period, ServedAs::All);
    return OverviewRequest(s, OverviewRuns(s, {}).front());
}

// The appointments per division: four matches a referee.
report::ReportRequest perDivisionList(SweepFolder& f, int referees)
{
    seedAppointments(f, referees, 4 * referees);
    f.copyShipped(QStringLiteral("Berichte/VNX_SREinsatzStaffel.RPT"));
    const PrintPeriod period = SeasonPeriod(kSeason);
    DropAppointmentPrintTables();
    FillDivisionTable(period, ServedAs::All);
    return DivisionRequest(period.text, ServedAs::All);
}

// The appointments at clubs, home and away: four matches a referee.
report::ReportRequest perClubList(SweepFolder& f, int referees)
{
    seedAppointments(f, referees, 4 * referees);
    f.copyShipped(QStringLiteral("Berichte/VNX_SREinsatzVerein.RPT"));
    const PrintPeriod period = SeasonPeriod(kSeason);
    DropAppointmentPrintTables();
    FillClubTable(period, ServedAs::All, HomeAway::Both);
    return ClubRequest(period.text, ServedAs::All, HomeAway::Both);
}

void addAbsence(const QSqlDatabase& m, int referee, const QDate& from, int days, int k)
{
    insertRow(m, QStringLiteral("SR_Ausfall"),
              {{"SRNummer", refereeNo(referee)}, {"DatumVon", db::dateToDb(from)}, {"DatumBis", db::dateToDb(from.addDays(days - 1))},
               {"Grund", k % 5 == 2 ? QStringLiteral("Lehrgang des Landesverbandes in der Sportschule mit Übernachtung") : QStringLiteral("Urlaub")}});
}

// The data sheets of every referee (each on a page of its own): three referees, the second with
// as many absences as the size, each barred from a club and a division.
report::ReportRequest dataSheets(SweepFolder& f, int absences)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedReferees(m, 3);
    for (int i = 1; i <= 3; ++i) {
        insertRow(m, QStringLiteral("SR_Verein"), {{"SRNummer", refereeNo(i)}, {"Verein", clubNo(1)}});
        insertRow(m, QStringLiteral("SR_Staffel"), {{"SRNummer", refereeNo(i)}, {"Spielzeit", kSeason}, {"Staffelname", divisionName(i)}});
    }
    for (int k = 1; k <= absences; ++k)
        addAbsence(m, 2, QDate(2026, 7, 1).addDays(7 * qint64(k)), 3, k);
    addAbsence(m, 1, QDate(2026, 9, 1), 10, 1);
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SRDaten.RPT"));
    return DataSheetRequest({});
}

// The month overview of August: every referee absent in it, for one to four spans.
report::ReportRequest absenceMonth(SweepFolder& f, int referees)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedReferees(m, referees);
    for (int i = 1; i <= referees; ++i)
        for (int k = 0; k <= i % 4; ++k)
            addAbsence(m, i, QDate(2026, 8, 1 + (i + 8 * k) % 28), 1 + i % 3, k);
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SRAusfall.RPT"));
    FillMonthTable(2026, 8);
    return MonthRequest(2026, 8);
}

// The list of absences by number: two a referee.
report::ReportRequest absenceList(SweepFolder& f, int absences)
{
    const QSqlDatabase m = f.masterDb();
    const int referees = std::max(1, (absences + 1) / 2);
    db::Transaction tm(m);
    seedReferees(m, referees);
    for (int k = 1; k <= absences; ++k)
        addAbsence(m, (k - 1) % referees + 1, QDate(2026, 8, 1).addDays(3 * qint64(k)), 2 + k % 4, k);
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_SRAusfallListe.RPT"));
    FillAbsenceListTable(AbsenceOrder::Number, false, QDate(2026, 7, 1));
    return AbsenceListRequest();
}

// The collective invitation of club 1's home matches against club 2 in every division of the
// season: one a division.
report::ReportRequest invitationList(SweepFolder& f, int matches)
{
    const QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    db::Transaction tm(m);
    db::Transaction td(d);
    seedClubs(m, 16, true);
    insertRow(m, QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportplatz Am Wald"}});
    for (int k = 1; k <= matches; ++k)
        insertRow(d, QStringLiteral("Spielplan"),
                  {{"PlanID", seedDivision(d, k)}, {"Spieltag", 1}, {"SpielNr", 1}, {"SpielNrAnzeige", 100 + k}, {"Verein1", 1}, {"Verein2", 2},
                   {"Verein1Stamm", clubNo(1)}, {"Verein2Stamm", clubNo(2)}, {"ToreV1", -1}, {"ToreV2", -1}, {"PlatzNr", "P1"},
                   {"DatumAngesetzt", QDate(2026, 8, 1).addDays(7 * qint64(k)).toString(Qt::ISODate)}, {"Zeit", "15:00"}});
    td.commit();
    tm.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_Einladung.RPT"));
    InvitationPrint p;
    p.kind = InvitationKind::Collective;
    p.sender = OwnSender();
    p.recipient = ClubRecipient(clubNo(2), false);
    p.season = kSeason;
    p.home = clubNo(1);
    p.away = clubNo(2);
    return InvitationRequest(p);
}

} // namespace

// None broke a rule but the absence list (its number column's title broke in two at every size,
// some rows read twice from 27 on) and the invitation (its page label; a paragraph parted by the
// page end, from 13 on); the others take one size past a page. The month overview (one table,
// past a page from about 50 referees only) runs in the tool only, to keep the tests' time.
std::vector<ListPrint> refereeListPrints()
{
    return {
        {QStringLiteral("appointment overview"), overviewList, {18}, 160},
        {QStringLiteral("appointments per division"), perDivisionList, {20}, 120},
        {QStringLiteral("appointments at clubs"), perClubList, {20}, 120},
        {QStringLiteral("referee data sheets"), dataSheets, {20}, 100},
        {QStringLiteral("absences of a month"), absenceMonth, {}, 80},
        {QStringLiteral("absence list"), absenceList, {27}, 120},
        {QStringLiteral("invitation"), invitationList, {13}, 40},
    };
}

} // namespace vnx::test::sweep
