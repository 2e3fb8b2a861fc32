/*
 * Builds the request for the results and standings print and supplies the values its options are
 * chosen from. The range functions query the division database for the highest match days and the
 * dates of the marked plans, and ResultsPrintRequest turns the finished options into table
 * selections, named formulas and functions that work out single cells. Those functions see the
 * options only through the formulas, so a name passed to setFormula must be spelled the same where
 * v.formula reads it. Highlighted club, promotion and relegation counts and deductions come from
 * the global context, which must already hold the loaded plan.
 */
#include "results/ResultsPrint.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"
#include "results/StandingsView.h"

#include <QSqlQuery>

namespace vnx {

namespace {

// The printed copy as the results list shows it: goals, "X", or the code of the match.
QString resultText(int home, int away)
{
    // Both sides must be without a result for the cell to stay empty; this test comes first
    // because the code branches below would otherwise look up a text for it.
    if (home == ResultCode::NoResult && away == ResultCode::NoResult)
        return {};
    // A code stored on both sides prints once, not as a pair. X is kept out of this branch because
    // two X are a real pairing and print with the colon.
    if (home < 0 && home != ResultCode::X && home == away)
        return ResultCodeText(home);
    // For a match that does not count as played, the side holding the code supplies the text: home
    // if it has one, otherwise away.
    if (!CountsAsPlayed(home, away))
        return ResultCodeText(home < 0 && home != ResultCode::X ? home : away);
    return ResultCodeText(home) + QStringLiteral(" : ") + ResultCodeText(away);
}

} // namespace

ThreeBoxes BoxesFromBits(int bits)
{
    // Bits above 4 are ignored, so 5 gives first and third, and 13 gives the same.
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

int BitsFromBoxes(const ThreeBoxes& b)
{
    // Each box has its own bit, so the sum cannot carry and BoxesFromBits restores the same boxes:
    // first and third give 1 + 4 = 5.
    return (b.first ? 1 : 0) + (b.second ? 2 : 0) + (b.third ? 4 : 0);
}

int ResultsRowLayout(int resultBits)
{
    // Bit 4 selects the pair of layouts with the match number, and a missing bit 1 moves to the
    // one without the date: 5 gives 3 + 0 = 3, 4 gives 3 + 1 = 4, 0 gives 1 + 1 = 2. Bit 2 has no
    // part here; it travels separately as HzOpt.
    return ((resultBits & 4) ? 3 : 1) + ((resultBits & 1) ? 0 : 1);
}

int HighestMatchdayOfAllPlans()
{
    // MAX over no rows is null, which toInt turns into 0.
    return db::scalar(divisionDb(), QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\""), {}).toInt();
}

MarkedRanges ReadMarkedRanges(const std::vector<int>& planIds)
{
    MarkedRanges r;
    // Without plans the placeholder list would be empty and the IN clause invalid, so the defaults
    // are returned before any query.
    if (planIds.empty())
        return r;
    const QSqlDatabase con = divisionDb();
    const QString in = SqlPlaceholders(planIds.size());
    const QVariantList ids = SqlBinds(planIds);
    // The three queries share one placeholder list and one bind list, both made from planIds, so
    // their counts agree.
    r.highestMatchday = db::scalar(con, QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" IN (%1)").arg(in), ids).toInt();
    r.lastEnteredDay = db::scalar(con,
                                  QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" IN (%1) AND ").arg(in) +
                                      CountsAsPlayedSql(),
                                  ids)
                           .toInt();
    QSqlQuery q = db::exec(con, QStringLiteral("SELECT DISTINCT \"Datum\" FROM \"Termine\" WHERE \"PlanID\" IN (%1) ORDER BY \"Datum\"").arg(in), ids);
    bool first = true;
    while (q.next()) {
        const QDate d = db::dateFromDb(q.value(0));
        // A null or unreadable date and the database's own marker for no date are treated alike.
        const bool empty = !d.isValid() || db::isNoDate(d);
        // Only the first row of the ordered list decides missingDate; an empty date further down
        // is merely left out of dates.
        if (first)
            r.missingDate = empty;
        first = false;
        // DISTINCT works on the stored values, so the list is checked again after conversion to
        // QDate.
        if (!empty && !r.dates.contains(d))
            r.dates << d;
    }
    return r;
}

QString DeductionText()
{
    const GlobalContext& g = Global();
    QStringList parts;
    // Slots count from 1 and entry 0 is skipped. The second bound keeps the index inside the
    // vector when the club count is larger than the list.
    for (int slot = 1; slot <= g.CurrentClubCount && slot < int(g.PlanClubs.size()); ++slot) {
        const Vereine& c = g.PlanClubs[size_t(slot)];
        if (c.Abzug > 0)
            parts << QStringLiteral("%1: %2 Punkte Abzug").arg(c.Name).arg(c.Abzug);
    }
    return parts.join(QStringLiteral(", "));
}

QString ResultsPrintTitle(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("Ergebnisse drucken");
    case 1:
        return QStringLiteral("Tabellen drucken");
    default:
        return QStringLiteral("Ergebnisse und Tabellen drucken");
    }
}

report::ReportRequest ResultsPrintRequest(const ResultsPrintOptions& o)
{
    using report::Condition;
    using report::RowValues;
    const GlobalContext& g = Global();
    const QString dir = g.DivisionDataDir;
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_ErgTab.RPT")), ResultsPrintTitle(o.mode));

    // The standings are a section of their own with their own tables and formulas; values set on
    // r.main are set separately, which is why Farbe and EigenerVerein appear in both.
    report::Section& tab = r.sub(1);
    tab.setTable(0, dir, QStringLiteral("Tabellen")).setTable(1, dir, QStringLiteral("PlanID")).setTable(2, dir, QStringLiteral("StVereine"));
    // The deduction text is built from the clubs of the loaded plan, so it stays empty when the
    // print is not for that division.
    tab.setFormula(QStringLiteral("TabAusgabe"), o.tableBits)
        .setFormula(QStringLiteral("Farbe"), o.ownClub)
        .setFormula(QStringLiteral("EigenerVerein"), g.HighlightClubNo)
        .setFormula(QStringLiteral("Aufsteiger"), g.PromotedCount)
        .setFormula(QStringLiteral("Absteiger"), g.RelegatedCount)
        .setFormula(QStringLiteral("RelAuf"), g.PromotionPlayoffCount)
        .setFormula(QStringLiteral("RelAb"), g.RelegationPlayoffCount)
        .setFormula(QStringLiteral("MarkAufAb"), o.upDown)
        .setFormula(QStringLiteral("AbzugText"), o.loadedDivision ? DeductionText() : QString());
    // The marks of a place, from the division's own club count and the counts passed.
    tab.compute(QStringLiteral("Eigen"), [](const RowValues& v) {
        return v.formula(QStringLiteral("Farbe")).toBool() &&
               IsOwnClub(v[QStringLiteral("StVereine.StammNr")].toString(), v.formula(QStringLiteral("EigenerVerein")).toString());
    });
    // Sorts a place into one zone: 1 promotion, 2 promotion play-off, 3 relegation play-off, 4
    // relegation, 0 none. With 12 clubs, 2 up, 1 play-off up, 2 down and 1 play-off down, places 1
    // and 2 give 1, place 3 gives 2, place 10 gives 3, places 11 and 12 give 4.
    const auto band = [](const RowValues& v) {
        if (!v.formula(QStringLiteral("MarkAufAb")).toBool())
            return 0;
        const int place = v[QStringLiteral("Tabellen.Platz")].toInt();
        const int clubs = v[QStringLiteral("PlanID.Vereine")].toInt();
        const int up = v.formula(QStringLiteral("Aufsteiger")).toInt();
        const int down = v.formula(QStringLiteral("Absteiger")).toInt();
        const int relUp = v.formula(QStringLiteral("RelAuf")).toInt();
        const int relDown = v.formula(QStringLiteral("RelAb")).toInt();
        // A row without a place reads as 0 and would otherwise pass the promotion test below.
        if (place < 1)
            return 0;
        if (place <= up)
            return 1;
        if (place <= up + relUp)
            return 2;
        // The upper zones are tested first, so they win where zones overlap in a small division.
        // Relegation must precede its play-off, whose wider condition also covers the relegated
        // places.
        if (place > clubs - down)
            return 4;
        if (place > clubs - down - relDown)
            return 3;
        return 0;
    };
    // The helper is captured by value because the returned request outlives this local variable.
    tab.compute(QStringLiteral("Aufsteiger1"), [band](const RowValues& v) { return band(v) == 1; });
    tab.compute(QStringLiteral("RelAuf1"), [band](const RowValues& v) { return band(v) == 2; });
    tab.compute(QStringLiteral("RelAb1"), [band](const RowValues& v) { return band(v) == 3; });
    tab.compute(QStringLiteral("Absteiger1"), [band](const RowValues& v) { return band(v) == 4; });
    tab.compute(QStringLiteral("MitVorplatz"), [](const RowValues& v) { return (v.formula(QStringLiteral("TabAusgabe")).toInt() & 1) != 0; });
    tab.compute(QStringLiteral("MitGUV"), [](const RowValues& v) { return (v.formula(QStringLiteral("TabAusgabe")).toInt() & 2) != 0; });
    tab.compute(QStringLiteral("MitDiff"), [](const RowValues& v) { return (v.formula(QStringLiteral("TabAusgabe")).toInt() & 4) != 0; });
    tab.compute(QStringLiteral("Differenz"), [](const RowValues& v) {
        // Only a positive difference needs its sign added: 5 and 2 goals give "+3", 2 and 5 give
        // "-3", equal goals "0".
        const int d = v[QStringLiteral("Tabellen.GTore")].toInt() - v[QStringLiteral("Tabellen.GGegen")].toInt();
        return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
    });
    tab.compute(QStringLiteral("Vorplatz"), [](const RowValues& v) {
        const int p = v[QStringLiteral("Tabellen.PlatzVor")].toInt();
        return p > 0 ? QStringLiteral("(%1.)").arg(p) : QString();
    });
    tab.compute(QStringLiteral("Punkte"), [](const RowValues& v) {
        const QString plus = QString::number(v[QStringLiteral("Tabellen.GPlus")].toInt());
        // Under the three-point rule only the plus points print; otherwise both counts do, such as
        // "20 : 8".
        return v[QStringLiteral("PlanID.Dreipunkte")].toBool() ? plus : plus + QStringLiteral(" : ") + QString::number(v[QStringLiteral("Tabellen.GMinus")].toInt());
    });

    r.main.setTable(0, dir, QStringLiteral("Spielplan"))
        .setTable(1, dir, QStringLiteral("PlanID"))
        .setTable(2, dir, QStringLiteral("StVereine"))
        .setTable(3, dir, QStringLiteral("StVereine"))
        .setTable(4, dir, QStringLiteral("Termine"));
    std::vector<Condition> sel{Condition::ne(QStringLiteral("Termine.Typ"), QStringLiteral("N")),
                               Condition::eq(QStringLiteral("PlanID.PlanTyp"), QStringLiteral("S")),
                               Condition::in(QStringLiteral("PlanID.IDNr"), SqlBinds(o.planIds))};
    switch (o.range) {
    // Both ends of a range are included, for match days here and for dates below.
    case 1:
        sel.push_back(Condition::ge(QStringLiteral("Spielplan.Spieltag"), o.dayFrom));
        sel.push_back(Condition::le(QStringLiteral("Spielplan.Spieltag"), o.dayTo));
        break;
    case 2:
        sel.push_back(Condition::ge(QStringLiteral("Termine.Datum"), o.dateFrom));
        sel.push_back(Condition::le(QStringLiteral("Termine.Datum"), o.dateTo));
        break;
    default:
        sel.push_back(Condition::eq(QStringLiteral("Spielplan.Spieltag"), o.lastEnteredDay));
        break;
    }
    r.main.selection = Condition::all(sel);
    // The grouping follows the range: a date range is grouped by date, the other two by match day.
    r.main.setGroup(0, o.range == 2 ? QStringLiteral("Termine.Datum") : QStringLiteral("Spielplan.Spieltag"));
    // 0 stands for no restriction, so the standings follow every day if no day has been entered,
    // even with the option set.
    const int current = o.onlyCurrentTable && o.lastEnteredDay > 0 ? o.lastEnteredDay : 0;
    r.main.setFormula(QStringLiteral("Gruppe"), o.range)
        .setFormula(QStringLiteral("Ausgabe"), o.mode)
        .setFormula(QStringLiteral("Zeile"), ResultsRowLayout(o.resultBits))
        .setFormula(QStringLiteral("HzOpt"), (o.resultBits & 2) != 0)
        .setFormula(QStringLiteral("Farbe"), o.ownClub)
        .setFormula(QStringLiteral("EigenerVerein"), g.HighlightClubNo)
        .setFormula(QStringLiteral("aktuell"), current)
        .setFormula(QStringLiteral("geprueft"), o.checkedMark);
    r.compute(QStringLiteral("Ergebnis"), [](const RowValues& v) {
        return resultText(v[QStringLiteral("Spielplan.ToreV1")].toInt(), v[QStringLiteral("Spielplan.ToreV2")].toInt());
    });
    r.compute(QStringLiteral("Halbzeit"), [](const RowValues& v) {
        const int h = v[QStringLiteral("Spielplan.ToreHzV1")].toInt();
        const int a = v[QStringLiteral("Spielplan.ToreHzV2")].toInt();
        // A null half-time value would read as 0 and look like a goal count, hence the separate
        // null test.
        if (!v.formula(QStringLiteral("HzOpt")).toBool() || h < 0 || a < 0 || v[QStringLiteral("Spielplan.ToreHzV1")].isNull())
            return QString();
        return QStringLiteral("(%1 : %2)").arg(h).arg(a);
    });
    r.compute(QStringLiteral("GeprueftText"), [](const RowValues& v) {
        return v.formula(QStringLiteral("geprueft")).toBool() && v[QStringLiteral("Spielplan.Geprueft")].toBool() ? QStringLiteral("geprüft") : QString();
    });
    r.compute(QStringLiteral("Spielnummer"), [](const RowValues& v) {
        // The display number takes precedence, and the internal number stands in when none above 0
        // is stored.
        const int n = v[QStringLiteral("Spielplan.SpielNrAnzeige")].toInt();
        return n > 0 ? n : v[QStringLiteral("Spielplan.SpielNr")].toInt();
    });
    // The standings after the day: every day, or with "nur aktuelle Tabelle" that day's only.
    r.compute(QStringLiteral("TabelleZeigen"), [](const RowValues& v) {
        const int mode = v.formula(QStringLiteral("Ausgabe")).toInt();
        const int current = v.formula(QStringLiteral("aktuell")).toInt();
        return mode != 0 && (current == 0 || v[QStringLiteral("Spielplan.Spieltag")].toInt() == current);
    });
    // Together with TabelleZeigen this splits the modes: 0 shows results only, 1 standings only, 2
    // both.
    r.compute(QStringLiteral("ErgebnisseZeigen"), [](const RowValues& v) { return v.formula(QStringLiteral("Ausgabe")).toInt() != 1; });
    return r;
}

} // namespace vnx
