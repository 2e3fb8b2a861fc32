/*
 * Turns stored match data into two outputs: rows for a scratch table that a report template
 * prints, and styled text lines listing the players used on a match day. For the print,
 * ReportPrint stores what ReportPrintRows reads and lays out, under the definition from
 * ReportPrintTableDef, so the value order and the field order must stay in step. EinsatzText reads
 * the day's matches first, then their players at once, and joins the two in memory. Both paths
 * query the division database and find a player's name through the same list lookup.
 * WindowsTextBytes only converts text.
 */
#include "reports/ReportOutputs.h"

#include "core/Connections.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"
#include "reports/MatchReport.h"
#include "results/ResultsSql.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringEncoder>

#include <map>

namespace vnx::reports {

namespace {

using db::FieldType;

// "Name, Vorname" or Name alone.
QString listName(const QString& name, const QString& first)
{
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}

// The first list row of the plan and pass number: one name per report row (the lookup uses the
// list's index on plan and pass number, which ignores case).
const QString kFirstListRow = QStringLiteral("(SELECT MIN(\"LfdNr\") FROM \"StSpieler\" WHERE \"PlanID\" = D.\"PlanID\" AND \"Passnummer\" = D.\"Passnummer\" COLLATE NOCASE)");

} // namespace

// Built on the first call and shared after that. The rows carry no field names, so values meet
// fields by place: 12 match fields, 14 player fields, then LfdNr and HeimAusw. A field added or
// moved here needs the same change in ReportPrintRows.
const db::TableDef& ReportPrintTableDef()
{
    static const db::TableDef def{"Temp",
                                  {{"Staffel", FieldType::Alpha, 50},      {"SpielNr", FieldType::Alpha, 10},    {"Heim", FieldType::Alpha, 30},
                                   {"Ausw", FieldType::Alpha, 30},         {"Erg", FieldType::Alpha, 10},        {"Spielzeit", FieldType::Alpha, 10},
                                   {"SpielArt", FieldType::Alpha, 30},     {"Spieltag", FieldType::Alpha, 20},   {"Datum", FieldType::Date, 0},
                                   {"Zeit", FieldType::Alpha, 6},          {"Schiri", FieldType::Alpha, 40},     {"Platz", FieldType::Alpha, 30},
                                   {"Spieler", FieldType::Alpha, 52},      {"Passnr", FieldType::Alpha, 12},     {"Rueckennr", FieldType::Alpha, 3},
                                   {"Spielfuehrer", FieldType::Logical, 0}, {"gelb", FieldType::Logical, 0},     {"gelbrot", FieldType::Logical, 0},
                                   {"rot", FieldType::Logical, 0},         {"ZeitStrafe", FieldType::Logical, 0}, {"eing", FieldType::Logical, 0},
                                   {"ausg", FieldType::Logical, 0},        {"Pass", FieldType::Logical, 0},      {"Bild", FieldType::Logical, 0},
                                   {"gesperrt", FieldType::Logical, 0},    {"spielber", FieldType::Logical, 0},  {"LfdNr", FieldType::Short, 0},
                                   {"HeimAusw", FieldType::Alpha, 1}},
                                  "",
                                  {}};
    return def;
}

std::vector<QVariantList> ReportPrintRows(int planId, int spielNr, const PrintHeader& h)
{
    const QVariantList head{h.staffel, h.spielNr, h.heim, h.ausw, h.erg, h.spielzeit, h.spielArt, h.spieltag,
                            db::dateToDb(h.datum.isValid() ? h.datum : db::zeroDate()), h.zeit, h.schiri, h.platz};
    struct Player {
        int pos;
        QVariantList fields; // Spieler .. spielber
    };
    // Sides in the order "H" before "A" (descending), each kept as read.
    std::map<QString, std::vector<Player>, std::greater<>> sides;
    // The lookup refers to the alias D, so Bericht must keep that name here. A report row whose
    // pass number is not in the plan's list finds no name and drops out of the join. The loop over
    // the positions below relies on their ascending order; LfdNr settles which of two rows at one
    // position comes first.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT IFNULL(D.\"HeimAusw\", ''), IFNULL(D.\"BerichtLfdNr\", 0), S.\"Name\", S.\"Vorname\", D.\"Passnummer\", "
                                          "D.\"Rueckennummer\", D.\"SpielFuehrer\", D.\"Gelb\", D.\"GelbRot\", D.\"Rot\", D.\"Zeit\", D.\"Eingewechselt\", "
                                          "D.\"Ausgewechselt\", D.\"PassFehlt\", D.\"BildFehlt\", D.\"Gesperrt\", D.\"Spielberechtigt\" "
                                          "FROM \"Bericht\" D JOIN \"StSpieler\" S ON S.\"LfdNr\" = %1 "
                                          "WHERE D.\"PlanID\" = ? AND D.\"SpielNr\" = ? ORDER BY 1 DESC, 2, D.\"LfdNr\"")
                               .arg(kFirstListRow),
                           {planId, spielNr});
    while (q.next()) {
        Player p;
        p.pos = q.value(1).toInt();
        // A missing shirt number becomes an empty text, while a stored 0 stays "0".
        p.fields << listName(q.value(2).toString(), q.value(3).toString()) << q.value(4).toString()
                 << (q.value(5).isNull() ? QString() : QString::number(q.value(5).toInt()));
        // Columns 6 to 15 are the ten flags from SpielFuehrer to Gesperrt, copied in table order;
        // NULL reads as false. The fields Pass and Bild therefore hold PassFehlt and BildFehlt as
        // stored, not their opposites.
        for (int c = 6; c <= 15; ++c)
            p.fields << q.value(c).toBool();
        // Here NULL counts as true, unlike the other flags; the blank line below carries true as
        // well.
        p.fields << (q.value(16).isNull() || q.value(16).toBool());
        sides[q.value(0).toString()].push_back(std::move(p));
    }

    std::vector<QVariantList> out;
    // Builds a full row of 12 + 14 + 2 values. LfdNr stays NULL, and the side is written on blank
    // lines too, since the club heading is computed from it.
    const auto append = [&](const QVariantList& player, const QString& side) {
        QVariantList row = head;
        row += player;
        row << QVariant() << side;
        out.push_back(std::move(row));
    };
    QVariantList blank{QString(), QString(), QString()};
    for (int i = 0; i < 10; ++i)
        blank << false;
    blank << true;
    for (const auto& [side, players] : sides) {
        // Positions 1..18 once each in order with blanks between; the others after them.
        std::vector<const Player*> after;
        // next is the lowest position not yet printed. With positions 0, 1, 3, 3 the 0 is put
        // aside, 1 is printed, a blank fills 2, the first 3 is printed and next becomes 4, so the
        // second 3 is put aside too. The result is 1, blank, 3, then the rows of 0 and 3. Nothing
        // is filled up after the highest position, and a side without any row gets no lines at
        // all.
        int next = 1;
        for (const Player& p : players) {
            if (p.pos < next || p.pos > kReportRows) {
                after.push_back(&p);
                continue;
            }
            for (; next < p.pos; ++next)
                append(blank, side);
            append(p.fields, side);
            next = p.pos + 1;
        }
        for (const Player* p : after)
            append(p->fields, side);
    }
    return out;
}

report::ReportRequest ReportPrint(const QString& tempDir, int planId, int spielNr, const PrintHeader& h)
{
    db::fillScratchTable(tempDir, ReportPrintTableDef(), ReportPrintRows(planId, spielNr, h));
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SpBericht.RPT")), QStringLiteral("Spielberichte"));
    r.main.setTable(0, tempDir, QStringLiteral("Temp"));
    // A shirt number of 100 is none; each side is headed by its club.
    r.compute(QStringLiteral("Nr"), [](const report::RowValues& v) {
        const QString nr = v[QStringLiteral("Temp.Rueckennr")].toString();
        return nr == QLatin1String("100") ? QString() : nr;
    });
    // Every side other than "H", an empty one included, is headed by the away club.
    r.compute(QStringLiteral("Verein"), [](const report::RowValues& v) {
        return v[QStringLiteral("Temp.HeimAusw")].toString() == QLatin1String("H") ? v[QStringLiteral("Temp.Heim")] : v[QStringLiteral("Temp.Ausw")];
    });
    return r;
}

QString FixedColumn(const QString& text, int width)
{
    // leftJustified only lengthens a text, so the cut has to be made separately; without it a long
    // name would push the columns after it to the right.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

std::vector<TextLine> EinsatzText(int planId, const QString& planName, const QString& season, int matchday, const QStringList& clubNames)
{
    const QString hyphens(80, QLatin1Char('-'));
    std::vector<TextLine> out{{planName + QStringLiteral(", ") + season + QStringLiteral(", ") + QString::number(matchday) + QStringLiteral(". Spieltag"), 10, true},
                              {hyphens, 8, false}};
    struct Match {
        int spielNr, anzeige, home, away;
        QString date;
    };
    std::vector<Match> matches;
    // Matches with the same printed number are kept in a fixed order by SpielNr.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"SpielNr\", \"SpielNrAnzeige\", \"Verein1\", \"Verein2\", \"DatumAngesetzt\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? ORDER BY \"SpielNrAnzeige\", \"SpielNr\""),
                           {planId, matchday});
    while (q.next()) {
        const QDate d = StoredDate(q.value(4));
        matches.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                           d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()});
    }
    q.finish();
    // A day without matches yields the heading and the rule alone, and no player query with an
    // empty IN list is built.
    if (matches.empty())
        return out;

    // The used players of every match of the day in one read: (match, slot) -> pass and name.
    QVariantList numbers;
    for (const Match& m : matches)
        numbers << m.spielNr;
    // The key pairs SpielNr with VereinStaff, the slot that Verein1 and Verein2 hold in the plan.
    // Rows are appended as they are read, so each list keeps the name order of the query.
    QHash<QPair<int, int>, QList<QPair<QString, QString>>> used;
    // DISTINCT folds repeated entries of a player in the same match and slot into one line. The
    // placeholders in IN must match numbers in count, and the plan number is bound before them.
    QSqlQuery p = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT D.\"SpielNr\", D.\"VereinStaff\", D.\"Passnummer\", S.\"Name\", S.\"Vorname\" "
                                          "FROM \"Bericht\" D JOIN \"StSpieler\" S ON S.\"LfdNr\" = %1 "
                                          "WHERE D.\"PlanID\" = ? AND D.\"SpielNr\" IN (%2) AND D.\"Eingesetzt\" = 1 "
                                          "ORDER BY S.\"Name\" COLLATE DE, S.\"Vorname\" COLLATE DE, D.\"Passnummer\"")
                               .arg(kFirstListRow, SqlPlaceholders(size_t(numbers.size()))),
                           QVariantList{planId} + numbers);
    while (p.next())
        used[{p.value(0).toInt(), p.value(1).toInt()}].append({p.value(2).toString(), listName(p.value(3).toString(), p.value(4).toString())});

    // A slot outside the list gives an empty name, which FixedColumn pads to 40 blanks, so the
    // other club keeps its column.
    const auto clubName = [&](int slot) { return slot >= 0 && slot < clubNames.size() ? clubNames[slot] : QString(); };
    for (const Match& m : matches) {
        const auto home = used.value({m.spielNr, m.home});
        const auto away = used.value({m.spielNr, m.away});
        out.push_back({QString(), 8, false});
        out.push_back({QString::number(m.anzeige) + QStringLiteral("     ") + m.date, 8, false});
        out.push_back({FixedColumn(clubName(m.home), 40) + FixedColumn(clubName(m.away), 40), 9, true});
        out.push_back({hyphens, 8, false});
        // At least one line is written, so a match without used players still shows an empty row
        // under its heading.
        const qsizetype rows = std::max<qsizetype>({home.size(), away.size(), 1});
        for (qsizetype i = 0; i < rows; ++i) {
            const QPair<QString, QString> h = i < home.size() ? home[i] : QPair<QString, QString>();
            const QPair<QString, QString> a = i < away.size() ? away[i] : QPair<QString, QString>();
            // The widths 10 + 30 + 10 + 30 make 80 characters, the same as the rule and the two
            // club columns of 40. The shorter side is filled with blanks.
            out.push_back({FixedColumn(h.first, 10) + FixedColumn(h.second, 30) + FixedColumn(a.first, 10) + FixedColumn(a.second, 30), 8, false});
        }
        out.push_back({QString(), 8, false});
        out.push_back({QString(), 8, false});
    }
    return out;
}

QByteArray WindowsTextBytes(const QString& plain)
{
    QString text = plain;
    // Existing CR LF pairs are reduced to LF first, otherwise the last replacement would turn them
    // into CR CR LF. "a\r\nb" becomes "a\nb", gets its closing LF and ends as "a\r\nb\r\n". An
    // empty text stays empty.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII and 0xA0 to 0xFF have the same value in Unicode and Windows-1252, so "ü" (U+00FC)
        // goes out directly as byte 0xFC. The rest needs the encoder, such as "€" (U+20AC), which
        // becomes 0x80.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // The few characters Windows-1252 keeps at 0x80..0x9F; anything else becomes "?".
        QStringEncoder enc("windows-1252");
        // The encoder is new for each character, so an error on one does not mark the next. Every
        // UTF-16 unit gives exactly one byte, which is why the reserved size fits.
        const QByteArray b = enc.encode(QString(c));
        out += (enc.hasError() || b.size() != 1) ? QByteArray("?") : b;
    }
    return out;
}

} // namespace vnx::reports
