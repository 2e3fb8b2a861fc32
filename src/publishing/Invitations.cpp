/*
 * Gathers the data for match invitations and turns it into a print request. Clubs, referees and
 * pitches' names come from outside the plan tables, while plans and matches are read from the
 * division database. The lists supply text and value pairs, the start match gives a first pair of
 * club numbers, and that pair selects the rows of InvitationMatches. A chosen row, a sender and a
 * recipient then meet in InvitationPrint, from which InvitationRequest fills the report's
 * formulas. The functions keep no state between calls, so each call queries afresh.
 */
#include "publishing/Invitations.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Routines.h"
#include "masterdata/ClubExtras.h"
#include "platform/GermanNames.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultsEntry.h"

#include <QHash>
#include <QSqlQuery>

namespace vnx {

namespace {

// Relies on column order: the first selected column becomes the text and the second the value. A
// query without rows gives an empty list.
std::vector<InvitationItem> items(QSqlQuery q)
{
    std::vector<InvitationItem> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Moves the query to its first row and expects salutation word, first name, name, street, post
// code and town in columns 0 to 5. The query comes by reference so that the caller can read
// further columns of the same row afterwards. Without a row the person stays empty.
InvitationPerson personOf(QSqlQuery& q)
{
    InvitationPerson p;
    if (!q.next())
        return p;
    p.salutationWord = q.value(0).toString();
    p.firstName = q.value(1).toString();
    p.name = q.value(2).toString();
    p.street = q.value(3).toString();
    p.postCode = q.value(4).toString();
    p.town = q.value(5).toString();
    return p;
}

} // namespace

std::vector<InvitationItem> InvitationClubs()
{
    return items(db::exec(masterDb(), QStringLiteral("SELECT \"VereinName\", \"VNr\" FROM \"Vereine\" ORDER BY \"VereinName\" COLLATE DE, \"VNr\"")));
}

// The CASE avoids a dangling comma when there is no first name. COALESCE is needed because joining
// text with NULL in SQL gives NULL, which would blank the whole entry.
std::vector<InvitationItem> InvitationReferees()
{
    return items(db::exec(masterDb(), QStringLiteral("SELECT CASE WHEN COALESCE(\"SRVorname\", '') = '' THEN COALESCE(\"SRName\", '') "
                                                     "ELSE COALESCE(\"SRName\", '') || ', ' || \"SRVorname\" END, \"SRNummer\" FROM \"Schiri\" "
                                                     "ORDER BY \"SRName\" COLLATE DE, \"SRVorname\" COLLATE DE")));
}

std::vector<InvitationItem> InvitationPlans(const QString& season)
{
    // The value "0" stands for all plans and comes first whatever the sorting of the rest, so the
    // list is never empty, even for a season without plans.
    std::vector<InvitationItem> out{{QStringLiteral("alle Staffeln"), QStringLiteral("0")}};
    for (InvitationItem& i : items(db::exec(divisionDb(), QStringLiteral("SELECT \"Bezeichnung\", \"IDNr\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? "
                                                                         "ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                                            {season})))
        out.push_back(std::move(i));
    return out;
}

// Gives an empty string when no club has this number.
QString ClubNameOf(const QString& clubNo)
{
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" = ?"), {clubNo});
    return q.next() ? q.value(0).toString() : QString();
}

// Only the club needs a query, since the settings hold its number and not its name. The salutation
// word stays empty.
InvitationPerson OwnSender()
{
    const GlobalContext& g = Global();
    InvitationPerson p;
    p.firstName = g.OwnFirstName;
    p.name = g.OwnName;
    p.street = g.OwnStreet;
    p.postCode = g.OwnPostCode;
    p.town = g.OwnTown;
    p.phone = g.OwnPhone;
    p.fax = g.OwnFax;
    p.email = g.OwnEMail;
    p.mobile = g.OwnMobile;
    p.club = ClubNameOf(g.OwnClubNo);
    return p;
}

// The two addresses share one row and differ only in the column prefix, so "%1Ort" becomes "POrt"
// or "VOrt". Column names can't be bound as parameters, hence the text replacement, while the club
// number is bound.
InvitationPerson ClubRecipient(const QString& clubNo, bool postal)
{
    // The field prefix is one of two fixed letters, never input.
    const QString f = postal ? QStringLiteral("P") : QStringLiteral("V");
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT \"%1Anrede\", \"%1Vorname\", \"%1Name\", \"%1Strasse\", \"%1PLZ\", \"%1Ort\", \"VereinName\" "
                                          "FROM \"Vereine\" WHERE \"VNr\" = ?")
                               .arg(f),
                           {clubNo});
    // This call must come before the club name is read, because it steps the query onto the row.
    // If there was no row, isValid is false and the club stays empty like the other fields.
    InvitationPerson p = personOf(q);
    p.club = q.isValid() ? q.value(6).toString() : QString();
    return p;
}

// The columns must keep the order that personOf reads them in.
InvitationPerson RefereeRecipient(const QString& refereeNo)
{
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT \"SRAnrede\", \"SRVorname\", \"SRName\", \"SRStrasse\", \"SRPLZ\", \"SROrt\" FROM \"Schiri\" WHERE \"SRNummer\" = ?"),
                           {refereeNo});
    return personOf(q);
}

// An empty salutation word means there is no person to address, so only the general rows are
// offered, without a name. The order of the rows from Salutations matters, as the preselection
// goes by position.
SalutationChoice InvitationSalutations(const QString& salutationWord, const QString& recipientName)
{
    SalutationChoice c;
    const bool person = !salutationWord.isEmpty();
    for (const Salutation& s : Salutations())
        if (s.person == person)
            c.items << (person ? s.text + QLatin1Char(' ') + recipientName : s.text);
    // With no matching row the selection keeps its default of -1. "Frau" takes index 1 only if a
    // second entry exists, otherwise index 0.
    if (!c.items.isEmpty())
        c.selected = salutationWord == QLatin1String("Frau") && c.items.size() > 1 ? 1 : 0;
    return c;
}

std::vector<InvitationMatch> InvitationMatches(const std::vector<int>& planIds, const QString& home, const QString& away)
{
    std::vector<InvitationMatch> out;
    // Without this return the statement would contain an empty "IN ()" list.
    if (planIds.empty())
        return out;
    QStringList marks;
    // The values are bound by position, so the two club numbers must come before the plan ids,
    // just as their marks do in the WHERE clause. Three plans give the marks "?,?,?" and five
    // bound values.
    QVariantList binds{home, away};
    for (int id : planIds) {
        marks << QStringLiteral("?");
        binds << id;
    }
    // The plan is joined strictly, so a match without its plan row drops out. The clubs are joined
    // loosely: a match whose slot has no club row is still listed, with an empty name. StVereine
    // is joined twice, once for each side.
    QSqlQuery q = db::exec(
        divisionDb(),
        QStringLiteral("SELECT p.\"Bezeichnung\", s.\"DatumAngesetzt\", s.\"Zeit\", h.\"Name\", a.\"Name\", s.\"PlatzNr\", s.\"SchiriNr\", "
                       "s.\"PlanID\", s.\"SpielNr\" FROM \"Spielplan\" s "
                       "JOIN \"PlanID\" p ON p.\"IDNr\" = s.\"PlanID\" "
                       "LEFT JOIN \"StVereine\" h ON h.\"PlanID\" = s.\"PlanID\" AND h.\"StaffNr\" = s.\"Verein1\" "
                       "LEFT JOIN \"StVereine\" a ON a.\"PlanID\" = s.\"PlanID\" AND a.\"StaffNr\" = s.\"Verein2\" "
                       "WHERE s.\"Verein1Stamm\" = ? AND s.\"Verein2Stamm\" = ? AND s.\"PlanID\" IN (%1) "
                       "ORDER BY s.\"PlanID\", s.\"SpielNr\"")
            .arg(marks.join(QLatin1Char(','))),
        binds);
    // Keyed by pitch number. An empty name is kept as well, so a number without a name is not
    // looked up again for each match.
    QHash<QString, QString> pitches;
    while (q.next()) {
        InvitationMatch m;
        m.plan = q.value(0).toString();
        const QDate d = db::dateFromDb(q.value(1));
        // The database's "no date" value becomes an invalid date, which InvitationTermin leaves
        // out.
        m.date = db::isNoDate(d) ? QDate() : d;
        m.time = q.value(2).toString();
        m.home = q.value(3).toString();
        m.away = q.value(4).toString();
        const QString pitchNo = q.value(5).toString();
        // Both an empty number and "0" count as no pitch and leave the name empty.
        if (!pitchNo.isEmpty() && pitchNo != QLatin1String("0")) {
            auto it = pitches.constFind(pitchNo);
            if (it == pitches.constEnd())
                it = pitches.insert(pitchNo, PitchName(pitchNo));
            m.pitch = *it;
        }
        m.referee = q.value(6).toString();
        m.planId = q.value(7).toInt();
        m.matchNo = q.value(8).toInt();
        out.push_back(std::move(m));
    }
    return out;
}

// The season is read separately, so it is filled in even when the match day has no suitable match.
// Slots of 0 and missing club numbers are filtered out, because the pair found here has to
// identify two real clubs.
InvitationStart InvitationStartMatch(int planId, int dayCount)
{
    InvitationStart out;
    const QSqlDatabase con = divisionDb();
    out.season = db::scalar(con, QStringLiteral("SELECT \"Spielzeit\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId}).toString();
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"SpielNr\", \"Verein1Stamm\", \"Verein2Stamm\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND \"Verein1\" > 0 AND \"Verein2\" > 0 "
                                          "AND COALESCE(\"Verein1Stamm\", '') <> '' AND COALESCE(\"Verein2Stamm\", '') <> '' "
                                          "ORDER BY \"SpielNrAnzeige\", \"SpielNr\" LIMIT 1"),
                           {planId, EntryStartMatchday(planId, dayCount)});
    if (q.next()) {
        out.matchNo = q.value(0).toInt();
        out.home = q.value(1).toString();
        out.away = q.value(2).toString();
    }
    return out;
}

// Plan id and match number together identify the match, and SpielNr is the internal number, not
// the SpielNrAnzeige used for sorting. InvitationMatches delivers both in planId and matchNo.
void StoreInvitationReferee(int planId, int matchNo, const QString& refereeNo)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"SchiriNr\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
             {refereeNo, planId, matchNo});
}

// Also used for post code and town. The space appears only between two non-empty parts, and two
// empty parts give an empty string.
QString JoinedName(const QString& first, const QString& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QLatin1Char(' ') + second;
}

QString InvitationTermin(const QDate& date, const QString& time, const QString& pitch)
{
    QString t;
    if (date.isValid() && !db::isNoDate(date))
        t = GermanDayName(date.dayOfWeek(), true) + QStringLiteral(", ") + QString::number(date.day()) + QStringLiteral(". ") +
            GermanMonthName(date.month(), true) + QLatin1Char(' ') + QString::number(date.year());
    // Puts the comma only in front of a part that follows something. Without a date, the time
    // "15:00" and the pitch "Sportplatz" therefore give "15:00 Uhr, Sportplatz" with no leading
    // comma.
    const auto add = [&t](const QString& part) {
        if (!t.isEmpty())
            t += QStringLiteral(", ");
        t += part;
    };
    if (!time.trimmed().isEmpty())
        add(time.trimmed() + QStringLiteral(" Uhr"));
    if (!pitch.isEmpty())
        add(pitch);
    return t;
}

// The collective report gets tables and the selection values, while the other two kinds share a
// second report that gets the finished texts of one match and no tables. Sender, recipient and
// salutation are set alike for all kinds.
report::ReportRequest InvitationRequest(const InvitationPrint& p)
{
    const bool collective = p.kind == InvitationKind::Collective;
    report::ReportRequest r(report::reportFile(collective ? QStringLiteral("VNX_Einladung.RPT") : QStringLiteral("VNX_Einladung1.RPT")),
                            QStringLiteral("Einladung drucken"));
    report::Section& m = r.main;
    if (collective) {
        const GlobalContext& g = Global();
        // The positions are part of the agreement with the report file, so they can't be reordered
        // here alone. StVereine.DB is set at two positions, matching the two sides of a match.
        m.setTable(0, g.DivisionDataDir, QStringLiteral("Spielplan.DB"));
        m.setTable(1, g.DivisionDataDir, QStringLiteral("PlanID.DB"));
        m.setTable(2, g.DivisionDataDir, QStringLiteral("StVereine.DB"));
        m.setTable(3, g.DivisionDataDir, QStringLiteral("StVereine.DB"));
        m.setTable(4, g.MasterDataDir, QStringLiteral("Platz.DB"));
        // Here "Staffel" is the numeric plan value, where 0 means all plans. In the other branch
        // the same formula name carries the plan's name as text.
        m.setFormula(QStringLiteral("Staffel"), p.planValue);
        m.setFormula(QStringLiteral("Heim"), p.home);
        m.setFormula(QStringLiteral("Ausw"), p.away);
        m.setFormula(QStringLiteral("Spielzeit"), p.season);
        m.setFormula(QStringLiteral("Saison"), p.season);
    } else {
        m.setFormula(QStringLiteral("Staffel"), p.match.plan);
        m.setFormula(QStringLiteral("Spiel"), p.match.home + QStringLiteral(" - ") + p.match.away);
        // The number of the kind goes into the report, 1 for Single and 2 for Referee, so the
        // values of the enum must stay as they are.
        m.setFormula(QStringLiteral("Kenn"), int(p.kind));
        m.setFormula(QStringLiteral("Termin"), InvitationTermin(p.match.date, p.match.time, p.match.pitch));
    }
    const InvitationPerson& s = p.sender;
    const InvitationPerson& a = p.recipient;
    m.setFormula(QStringLiteral("AbsName"), JoinedName(s.firstName, s.name));
    m.setFormula(QStringLiteral("AbsVerein"), s.club);
    m.setFormula(QStringLiteral("AbsStrasse"), s.street);
    m.setFormula(QStringLiteral("AbsOrt"), JoinedName(s.postCode, s.town));
    m.setFormula(QStringLiteral("AbsTelefon"), s.phone);
    m.setFormula(QStringLiteral("Absfax"), s.fax);
    m.setFormula(QStringLiteral("AbsEmail"), s.email);
    m.setFormula(QStringLiteral("AbsMobil"), s.mobile);
    m.setFormula(QStringLiteral("AdrAnrede"), a.salutationWord);
    m.setFormula(QStringLiteral("AdrName"), JoinedName(a.firstName, a.name));
    m.setFormula(QStringLiteral("AdrVerein"), a.club);
    m.setFormula(QStringLiteral("AdrStrasse"), a.street);
    m.setFormula(QStringLiteral("AdrOrt"), JoinedName(a.postCode, a.town));
    // The comma belongs to the salutation, so without one the formula stays empty instead of
    // showing a lone comma.
    m.setFormula(QStringLiteral("Anrede"), p.salutation.isEmpty() ? QString() : p.salutation + QStringLiteral(", "));
    return r;
}

} // namespace vnx
