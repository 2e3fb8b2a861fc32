/*
 * Reads a plan from the division database into plain structures, writes them as the lines of an
 * HTML page and stores these as a Windows-1252 file. ReadHtmlPlanState gives the head data with
 * clubs and dates by number, ReadHtmlPlanData the matches, standings and round names.
 * HtmlPageWriter appends to one shared list of lines: SeitenrahmenSchreiben has to come first,
 * since it sets the column count and opens the table, then the blocks in their order, then
 * SeitenfussSchreiben. TorschuetzenlisteSchreiben writes a complete page by itself. Text from the
 * database goes through HtmlEscape on its way into a line, which the final encoding relies on.
 */
#include "publishing/HtmlPage.h"

#include "core/Connections.h"
#include "platform/FileErrors.h"
#include "platform/GermanNames.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringEncoder>
#include <algorithm>
#include <unordered_map>

namespace vnx {

namespace {

// Fills cells that have no value. It is markup already and must not pass through HtmlEscape, which
// would turn its "&" into "&amp;" and show the word on the page.
const QString kNbsp = QStringLiteral("&nbsp");
const QString kFooterText = QStringLiteral("erstellt mit VORNIX 4 PLUS");

// The characters Windows-1252 holds in 0x80..0x9F.
bool inCp1252(char32_t c)
{
    // ASCII and 0xA0 to 0xFF have the same numbers in Unicode and in Windows-1252, so the code
    // point itself decides.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    // These are the Unicode code points of the characters the code page keeps in 0x80..0x9F, such
    // as 0x20AC for the euro sign. The code points 0x80..0x9F themselves are not among them and
    // come out false.
    switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
        return true;
    default:
        return false;
    }
}

QString num(int v)
{
    return QString::number(v);
}

// The place classes: the standings view's line colours, with the relegation play-off only while
// relegation places are set.
struct PlaceStyle {
    // The class name without its last letter. matchCell adds l, c or r for the alignment, so
    // "TAufD" becomes "TAufDr", and the result has to be a class in the style list of
    // SeitenkopfSchreiben.
    QString prefix;
    int background = 0;
};

// Picks the text class and the background of a line in the standings. The zones come from the
// stored place counts, and TotalLineColour decides which one applies to the place; here its answer
// is only translated into the page's classes and the configured colours.
PlaceStyle placeStyle(int place, const HtmlPlanState& s, bool ownClub, const GlobalContext& g)
{
    TableZones zones;
    zones.Clubs = s.AnzahlVereine;
    // A negative count is treated as no places of that kind.
    zones.Promoted = std::max(0, s.AnzahlAufsteiger);
    zones.PromotionPlayoff = std::max(0, s.AnzahlRelegationAuf);
    zones.Relegated = std::max(0, s.AnzahlAbsteiger);
    zones.RelegationPlayoff = zones.Relegated > 0 ? std::max(0, s.AnzahlRelegationAb) : 0;
    switch (TotalLineColour(place, zones, ownClub)) {
    case LineColour::Promotion: return {QStringLiteral("TAufD"), g.HtmlPromotedBg};
    case LineColour::PromotionPlayoff: return {QStringLiteral("TRAufD"), g.HtmlPromotionPlayoffBg};
    case LineColour::Relegation: return {QStringLiteral("TAbD"), g.HtmlRelegatedBg};
    case LineColour::RelegationPlayoff: return {QStringLiteral("TRAbD"), g.HtmlRelegationPlayoffBg};
    case LineColour::OwnClub: return {QStringLiteral("TEVD"), g.HtmlOwnClubBg};
    case LineColour::White: break;
    }
    // Lines without a special colour get the plain table class and background.
    return {QStringLiteral("TD"), g.HtmlTableDataBg};
}

// A stored date as the blank-row rule compares it: empty when unset.
QString storedDateText(const QDate& d)
{
    return db::isNoDate(d) ? QString() : d.toString(Qt::ISODate);
}

// Order by date, then time, then displayed number. It is a strict order, as the sort needs: two
// matches equal in the three values are not before each other.
bool byDateTimeNumber(const HtmlMatch* a, const HtmlMatch* b)
{
    // What isNoDate takes as unset becomes an invalid QDate on both sides, so two undated matches
    // compare equal here and go on to time and number.
    const QDate da = db::isNoDate(a->DatumAngesetzt) ? QDate() : a->DatumAngesetzt;
    const QDate db_ = db::isNoDate(b->DatumAngesetzt) ? QDate() : b->DatumAngesetzt;
    // A match without a date comes before those with one. Once the dates differ, an invalid first
    // date means that the second one is valid.
    if (da != db_)
        return !da.isValid() || (db_.isValid() && da < db_);
    // Times are compared as text: "15:00" comes before "18:30", and an empty time before both.
    if (a->Zeit != b->Zeit)
        return a->Zeit < b->Zeit;
    return a->SpielNrAnzeige < b->SpielNrAnzeige;
}

} // namespace

// Slots count from 1 and are used as the index, with entry 0 left blank. A slot outside the list,
// such as the 0 of an open cup pairing, gives an empty name.
QString HtmlPlanState::clubName(int slot) const
{
    if (slot < 1 || slot >= static_cast<int>(Vereinsliste.size()))
        return {};
    return Vereinsliste[static_cast<size_t>(slot)].Name;
}

// The colour number holds red in its lowest byte and blue in its third, the reverse of the order
// in HTML, so the three pairs of digits are swapped. 255 is "FF", padded to "0000FF", and becomes
// "#FF0000", a pure red. The padding matters because the pairs are taken by position; the
// positions fit colours up to 0xFFFFFF.
QString HtmlFarbe(qint64 colour)
{
    QString hex = QString::number(static_cast<quint32>(colour), 16).toUpper();
    if (hex.size() < 6)
        hex = QString(6 - hex.size(), QLatin1Char('0')) + hex;
    return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

// A size outside 8 to 16 is not moved to the nearer limit but replaced by 10, so 20 gives "10".
QString HtmlSizeText(int size)
{
    return size >= 8 && size <= 16 ? num(size) : QStringLiteral("10");
}

// Makes a value fit for text and for quoted attributes, hence the two kinds of quotes. What
// Windows-1252 lacks becomes a numeric reference, so that the encoding of the file loses nothing:
// "ł" (U+0142) is written as "&#322;". A value must pass through once; a second pass would escape
// the "&" of the first.
QString HtmlEscape(const QString& value)
{
    auto plain = [](QChar c) {
        const char16_t u = c.unicode();
        return u != '&' && u != '<' && u != '>' && u != '"' && u != '\'' && !c.isSurrogate() && inCp1252(u);
    };
    // Most names need no change and are returned without building a new string. The test has to
    // name the same characters as the switch below, or one of them would slip through unescaped.
    if (std::all_of(value.begin(), value.end(), plain))
        return value;
    QString out;
    out.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        case '"': out += QLatin1String("&quot;"); continue;
        case '\'': out += QLatin1String("&#39;"); continue;
        default: break;
        }
        char32_t code = c.unicode();
        // A character beyond 16 bits is stored as two units. They are joined into one code point,
        // and the index moves past the second, so U+1F600 gives the single reference "&#128512;".
        if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, value[++i]);
        // Here c is still the first unit read, so for a joined pair the surrogate test sends the
        // code point to the numeric form.
        if (!c.isSurrogate() && inCp1252(code))
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(static_cast<quint32>(code));
    }
    return out;
}

// Format 0 leaves out the year, 2 writes it with four digits, and other values with two: 9 March
// 2024 ends in "09.03.", "09.03.2024" or "09.03.24" after the short day name. An unset date is for
// the caller to sort out beforehand.
QString HtmlDateText(const QDate& d, int format)
{
    const QString pattern = format == 0 ? QStringLiteral("dd.MM.") : format == 2 ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yy");
    return GermanShortDayName(d) + QStringLiteral("., ") + d.toString(pattern);
}

// Turns the two stored goal values into the text of the result cell. The values hold either goals
// or special codes, and the tests run one after the other without else, so a later match replaces
// the text of an earlier one. The return value is markup, with the addition already escaped.
QString HtmlResultText(int v1, int v2, bool cup, const QString& zusatz)
{
    QString text;
    // X is the lowest value with a text; if either side is below it, the text stays empty.
    if (v1 >= ResultCode::X && v2 >= ResultCode::X) {
        if (v1 >= 0 && v2 >= 0)
            text = num(v1) + QStringLiteral(" : ") + num(v2);
        if (v1 == ResultCode::NoResult)
            text = kNbsp;
        // For the states without a score the first value decides alone; the second merely has to
        // pass the limit above.
        if (v1 == ResultCode::Cancelled)
            text = QStringLiteral("ausg.");
        if (v1 == ResultCode::Abandoned)
            text = QStringLiteral("Abbr.");
        if (v1 == ResultCode::Postponed)
            text = QStringLiteral("verl.");
        if (v1 == ResultCode::X && v2 == 0)
            text = QStringLiteral("X : 0");
        if (v1 == 0 && v2 == ResultCode::X)
            text = QStringLiteral("0 : X");
        if (v1 == ResultCode::X && v2 == ResultCode::X)
            text = QStringLiteral("X : X");
    }
    // The addition is free text from the match row and belongs to cup matches: 2 and 1 with "n.V."
    // give "2 : 1 n.V.". A league match ignores it.
    if (cup && !zusatz.isEmpty())
        text += QLatin1Char(' ') + HtmlEscape(zusatz);
    return text;
}

// ---------------------------------------------------------------- reading

HtmlPlanState ReadHtmlPlanState(int planId)
{
    const QSqlDatabase con = divisionDb();
    HtmlPlanState s;
    s.PlanNr = planId;
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"PlanTyp\", \"Dreipunkte\", \"Tordifferenz\", \"Spieltage\", \"Vereine\", \"Aufsteiger\", "
                                          "\"Absteiger\", \"Relegation\", \"RelegationAbstieg\", \"Bezeichnung\", \"Spielzeit\" "
                                          "FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                           {planId});
    // The rows are counted to make sure the number names exactly one plan. The loop stops at a
    // second row, and found then stays false just as it does with no row.
    int rows = 0;
    while (q.next()) {
        if (++rows > 1)
            break;
        s.IstStaffel = q.value(0).toString() == QLatin1String("S");
        s.MitDreiPunkten = q.value(1).toBool();
        s.MitTordifferenz = q.value(2).toBool();
        // Negative numbers are cut to 0 because the lists below are sized from these values plus
        // one, cast to an unsigned type.
        s.AnzahlSpieltage = std::max(0, q.value(3).toInt());
        s.AnzahlVereine = std::max(0, q.value(4).toInt());
        // Place counts are taken over for plans of type "S"; for others the fields keep their
        // defaults.
        if (s.IstStaffel) {
            s.AnzahlAufsteiger = q.value(5).toInt();
            s.AnzahlAbsteiger = q.value(6).toInt();
            s.AnzahlRelegationAuf = q.value(7).toInt();
            s.AnzahlRelegationAb = q.value(8).toInt();
        }
        s.PlanName = q.value(9).toString();
        s.Season = q.value(10).toString();
    }
    s.found = rows == 1;
    if (!s.found) {
        // With no days and no clubs the two lists below shrink to their unused entry 0, so nothing
        // read later finds a place in them.
        s.AnzahlSpieltage = s.AnzahlVereine = 0;
    }
    // The last match day with an entry other than -1 in ToreV1, so a special code there counts as
    // well as goals. NULL fails the comparison and does not count. A plan without such a match
    // gives 0, on which PlanViewOf relies.
    s.LetzterSpieltag =
        db::scalar(con, QStringLiteral("SELECT COALESCE(MAX(\"Spieltag\"), 0) FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"ToreV1\" <> -1"),
                   {planId})
            .toInt();

    // One entry more than there are clubs, so that a club's StaffNr can be used as the index
    // directly.
    s.Vereinsliste.assign(static_cast<size_t>(s.AnzahlVereine) + 1, EVereine{});
    QSqlQuery c = db::exec(con, QStringLiteral("SELECT \"StaffNr\", \"Name\", \"StammNr\" FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY \"Zaehler\""),
                           {planId});
    while (c.next()) {
        const int slot = c.value(0).toInt();
        // Numbers that do not fit the plan's club count are skipped, since they would write
        // outside the list. A number without a row keeps a blank entry, and of two rows with the
        // same number the later by Zaehler stays.
        if (slot < 1 || slot > s.AnzahlVereine)
            continue;
        s.Vereinsliste[static_cast<size_t>(slot)] = EVereine{slot, c.value(1).toString(), c.value(2).toString()};
    }

    s.Spieltagsdaten.assign(static_cast<size_t>(s.AnzahlSpieltage) + 1, QDate());
    QSqlQuery d = db::exec(con, QStringLiteral("SELECT \"Datum\" FROM \"Termine\" WHERE \"PlanID\" = ? AND \"Typ\" = 'S' ORDER BY \"LfdNr\""),
                           {planId});
    // A day's date is found by position: the k-th "S" row by LfdNr belongs to day k, whatever
    // LfdNr says. Surplus rows are ignored, and days without a row keep an invalid date, for which
    // no catch-up block is written.
    for (int k = 1; d.next() && k <= s.AnzahlSpieltage; ++k)
        s.Spieltagsdaten[static_cast<size_t>(k)] = db::dateFromDb(d.value(0));
    return s;
}

HtmlPlanData ReadHtmlPlanData(int planId, bool withStandings)
{
    const QSqlDatabase con = divisionDb();
    HtmlPlanData data;
    // The sorting by Spieltag is not for looks: SpieltagSchreiben finds its matches by binary
    // search and needs them in that order. The displayed number as second key gives the order
    // within a day that sorted() leaves as it is. Missing goals are read as -1, the value that
    // ReadHtmlPlanState does not count as a result.
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"Spieltag\", \"SpielNr\", \"SpielNrAnzeige\", \"Verein1\", \"Verein2\", \"Verein1Stamm\", "
                                          "\"Verein2Stamm\", COALESCE(\"ToreV1\", -1), COALESCE(\"ToreV2\", -1), \"DatumAngesetzt\", \"Zeit\", "
                                          "\"Zusatz\", \"PokalHeim\", \"PokalAusw\", \"Geprueft\" FROM \"Spielplan\" WHERE \"PlanID\" = ? "
                                          "ORDER BY \"Spieltag\", \"SpielNrAnzeige\", \"SpielNr\""),
                           {planId});
    while (q.next()) {
        HtmlMatch m;
        m.Spieltag = q.value(0).toInt();
        m.SpielNr = q.value(1).toInt();
        m.SpielNrAnzeige = q.value(2).toInt();
        m.Verein1 = q.value(3).toInt();
        m.Verein2 = q.value(4).toInt();
        m.Verein1Stamm = q.value(5).toString();
        m.Verein2Stamm = q.value(6).toString();
        m.ToreV1 = q.value(7).toInt();
        m.ToreV2 = q.value(8).toInt();
        m.DatumAngesetzt = db::dateFromDb(q.value(9));
        m.Zeit = q.value(10).toString();
        m.Zusatz = q.value(11).toString();
        m.PokalHeim = q.value(12).toInt();
        m.PokalAusw = q.value(13).toInt();
        m.Geprueft = q.value(14).toBool();
        data.matches.push_back(std::move(m));
    }
    // The standings are left out for the top-scorer page, which has no table of that kind.
    if (withStandings)
        data.standings = TotalStandingsByDay(planId);

    // Counts the rows of each day, because a round name is kept only when the day has a single row
    // in "Termine". A second row clears the name, and the count stops a third from setting it
    // again. SpieltagSchreiben then shows an empty heading for that round of a cup.
    std::map<int, int> count;
    QSqlQuery r = db::exec(con, QStringLiteral("SELECT \"Spieltag\", \"Bezeichnung\" FROM \"Termine\" WHERE \"PlanID\" = ?"), {planId});
    while (r.next()) {
        const int day = r.value(0).toInt();
        if (++count[day] == 1)
            data.roundNames[day] = r.value(1).toString();
        else
            data.roundNames[day].clear();
    }
    return data;
}

// Sums the goals per player and club from the match reports, adds the names from the plan's player
// list and sorts for the page. A slot above 0 limits the list to that club. Someone who scored for
// two clubs gets a line for each, as the grouping holds both the pass number and the club.
std::vector<HtmlScorer> ReadTopScorers(int planId, int slot)
{
    const QSqlDatabase con = divisionDb();
    QString sql = QStringLiteral("SELECT \"Passnummer\", \"VereinStaff\", SUM(\"Tore\") FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"Tore\" > 0 ");
    QVariantList binds{planId};
    if (slot > 0) {
        sql += QStringLiteral("AND \"VereinStaff\" = ? ");
        binds << slot;
    }
    sql += QStringLiteral("GROUP BY \"Passnummer\", \"VereinStaff\"");
    QSqlQuery q = db::exec(con, sql, binds);
    std::vector<HtmlScorer> out;
    // The two empty fields are the names, filled in further down.
    while (q.next())
        out.push_back({q.value(0).toString(), {}, {}, q.value(1).toInt(), q.value(2).toInt()});
    // Ends the first query on this connection before the next one starts; its rows are already
    // copied.
    q.finish();
    if (out.empty())
        return out;

    // Names from the player's first row in the plan's list: a player listed for two clubs of
    // the plan must not count his goals twice. Lines without a listed player are left out.
    std::unordered_map<QString, std::pair<QString, QString>> names;
    QSqlQuery p = db::exec(con, QStringLiteral("SELECT \"Passnummer\", \"Name\", \"Vorname\" FROM \"StSpieler\" WHERE \"PlanID\" = ? ORDER BY \"LfdNr\""),
                           {planId});
    // try_emplace leaves an existing entry alone, so the row with the lowest LfdNr supplies the
    // name.
    while (p.next())
        names.try_emplace(p.value(0).toString(), p.value(1).toString(), p.value(2).toString());
    // The test does two jobs in one pass: it fills in the names of the lines that stay and picks
    // out those without a listed player.
    std::erase_if(out, [&](HtmlScorer& s) {
        const auto it = names.find(s.Passnummer);
        if (it == names.end())
            return true;
        s.Name = it->second.first;
        s.Vorname = it->second.second;
        return false;
    });
    // Most goals first, then surname and first name by the German comparison. The club slot comes
    // last, so that the two lines of one player with equal goals keep a fixed order.
    std::stable_sort(out.begin(), out.end(), [](const HtmlScorer& a, const HtmlScorer& b) {
        if (a.Tore != b.Tore)
            return a.Tore > b.Tore;
        if (const int c = db::germanCompare(a.Name, b.Name))
            return c < 0;
        if (const int c = db::germanCompare(a.Vorname, b.Vorname))
            return c < 0;
        return a.VereinStaff < b.VereinStaff;
    });
    return out;
}

// ---------------------------------------------------------------- writing

HtmlPageWriter::HtmlPageWriter(const HtmlPlanState& state, const HtmlOptions& options, const GlobalContext& settings,
                               const HtmlPlanData& data, const QDate& today)
    : m_state(state), m_options(options), m_settings(settings), m_data(data), m_today(today)
{
}

// Writes everything up to the end of the head. The title goes in as it is, so a caller has to pass
// markup-free or escaped text; the calls here pass fixed words. The charset named in the META line
// must stay the encoding that HtmlFileBytes uses, or umlauts would show wrongly.
void HtmlPageWriter::SeitenkopfSchreiben(const QString& title)
{
    const GlobalContext& g = m_settings;
    // Trimming removes the blank left over when one of the two names is empty.
    const QString author = HtmlEscape((g.OwnFirstName + QLatin1Char(' ') + g.OwnName).trimmed());
    const QString date = m_today.toString(QStringLiteral("yyyyMMdd"));
    m_lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") << QStringLiteral("<HTML>")
            << QStringLiteral("<HEAD>") << QStringLiteral("  <META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1252\">")
            << QStringLiteral("  <TITLE>") + title + QStringLiteral("</TITLE>")
            << QStringLiteral("  <META NAME=\"GENERATOR\" CONTENT=\"VORNIX 4 PLUS\">")
            << QStringLiteral("  <META NAME=\"AUTHOR\" CONTENT=\"") + author + QStringLiteral("\">")
            << QStringLiteral("  <META NAME=\"CREATED\" CONTENT=\"") + date + QStringLiteral(";12000000\">")
            << QStringLiteral("  <META NAME=\"CHANGEDBY\" CONTENT=\"") + author + QStringLiteral("\">")
            << QStringLiteral("  <META NAME=\"CHANGED\" CONTENT=\"") + date + QStringLiteral(";12000000\">")
            << QStringLiteral("  <META HTTP-EQUIV=\"EXPIRES\" CONTENT=\"0\">") << QStringLiteral("  <STYLE>");

    struct Style {
        const char* cls;
        const char* align;
        int size;
        bool bold;
        int colour;
    };
    // One line per paragraph class. The names are formed elsewhere from a prefix and an alignment
    // letter, so a new prefix in placeStyle or in a matchCell call needs its l, c and r lines
    // here, or its cells lose font and colour.
    const Style styles[] = {
        {"T", "center", g.HtmlTitle1Size, true, g.HtmlTitle1Color},
        {"SpT", "center", g.HtmlTitle2Size, true, g.HtmlTitle2Color},
        {"SpSpc", "center", g.HtmlColumnSize, true, g.HtmlColumnColor},
        {"SpSpl", "left", g.HtmlColumnSize, true, g.HtmlColumnColor},
        {"SpSpr", "right", g.HtmlColumnSize, true, g.HtmlColumnColor},
        {"SpDc", "center", g.HtmlDataSize, false, g.HtmlDataColor},
        {"SpDl", "left", g.HtmlDataSize, false, g.HtmlDataColor},
        {"SpDr", "right", g.HtmlDataSize, false, g.HtmlDataColor},
        {"TT", "center", g.HtmlTitle2Size, true, g.HtmlTableTitleColor},
        {"TSpl", "left", g.HtmlColumnSize, true, g.HtmlTableColumnColor},
        {"TSpc", "center", g.HtmlColumnSize, true, g.HtmlTableColumnColor},
        {"TSpr", "right", g.HtmlColumnSize, true, g.HtmlTableColumnColor},
        {"TDl", "left", g.HtmlDataSize, false, g.HtmlTableDataColor},
        {"TDc", "center", g.HtmlDataSize, false, g.HtmlTableDataColor},
        {"TDr", "right", g.HtmlDataSize, false, g.HtmlTableDataColor},
        {"TAufDl", "left", g.HtmlDataSize, false, g.HtmlPromotedColor},
        {"TAufDc", "center", g.HtmlDataSize, false, g.HtmlPromotedColor},
        {"TAufDr", "right", g.HtmlDataSize, false, g.HtmlPromotedColor},
        {"TAbDl", "left", g.HtmlDataSize, false, g.HtmlRelegatedColor},
        {"TAbDc", "center", g.HtmlDataSize, false, g.HtmlRelegatedColor},
        {"TAbDr", "right", g.HtmlDataSize, false, g.HtmlRelegatedColor},
        {"TRAufDl", "left", g.HtmlDataSize, false, g.HtmlPromotionPlayoffColor},
        {"TRAufDc", "center", g.HtmlDataSize, false, g.HtmlPromotionPlayoffColor},
        {"TRAufDr", "right", g.HtmlDataSize, false, g.HtmlPromotionPlayoffColor},
        {"TRAbDl", "left", g.HtmlDataSize, false, g.HtmlRelegationPlayoffColor},
        {"TRAbDc", "center", g.HtmlDataSize, false, g.HtmlRelegationPlayoffColor},
        {"TRAbDr", "right", g.HtmlDataSize, false, g.HtmlRelegationPlayoffColor},
        {"TEVDl", "left", g.HtmlDataSize, false, g.HtmlOwnClubColor},
        {"TEVDc", "center", g.HtmlDataSize, false, g.HtmlOwnClubColor},
        {"TEVDr", "right", g.HtmlDataSize, false, g.HtmlOwnClubColor},
    };
    // The sizes pass through HtmlSizeText, so a configured size out of range still gives a
    // readable style.
    for (const Style& s : styles)
        m_lines << QStringLiteral("    P.%1 {text-align: %2; font-size: %3pt; font-weight: %4; font-family: Verdana, Arial; color: %5}")
                       .arg(QLatin1String(s.cls), QLatin1String(s.align), HtmlSizeText(s.size),
                            s.bold ? QStringLiteral("bold") : QStringLiteral("normal"), colour(s.colour));
    m_lines << QStringLiteral("  </STYLE>") << QStringLiteral("</HEAD>") << QString();
}

// The background picture is named without a folder, since it is expected beside the page. Without
// a picture the attribute is left out; the background colour is written in both cases and shows
// where no picture covers it.
QString HtmlPageWriter::bodyLine() const
{
    QString line = QStringLiteral("<body");
    if (!m_settings.HtmlBgPicture.isEmpty())
        line += QStringLiteral(" background = \"") + HtmlEscape(m_settings.HtmlBgPicture) + QLatin1Char('"');
    return line + QStringLiteral(" bgcolor=\"") + colour(m_settings.HtmlPageBg) + QStringLiteral("\" link=\"#0000ee\" vlink=\"#ff0000\" alink=\"#0000ee\">");
}

// Starts a page with match days or standings: head, body tag, outer table and title rows. It also
// works out m_columns, which later rows use for their colspan, so no block may be written before
// it.
void HtmlPageWriter::SeitenrahmenSchreiben()
{
    const GlobalContext& g = m_settings;
    const bool league = m_state.IstStaffel;
    // Five columns are fixed: date, home, guest, result and the mark for checked matches. Time
    // adds one by option. The match number adds one by option in a league and without asking in
    // other plans, so a league with both has 7 and one with neither has 5.
    m_columns = 5 + (m_options.Zeit ? 1 : 0) + ((!league || m_options.SpielNr) ? 1 : 0);
    SeitenkopfSchreiben(m_options.Ausgabe == 1 ? QStringLiteral("Spielplan") : QStringLiteral("Ergebnisse / Tabellen"));
    m_lines << QString() << bodyLine() << QString();
    const QString pad = num(m_options.Zeilenabstand);
    // One setting holds two units: up to 9999 it is a percentage, above that pixels plus 10000. So
    // 95 gives "95%" and 10800 gives 800 pixels. The tables of the standings and the scorers read
    // it in the same way.
    if (g.HtmlTableWidth > 9999)
        m_lines << QStringLiteral("<table align=CENTER width=\"%1\" cellpadding=%2 cellspacing=0 border=%3>")
                       .arg(num(g.HtmlTableWidth - 10000), pad, m_options.rahmen());
    else
        m_lines << QStringLiteral("<table align=CENTER width=\"%1%\" cellpadding=%2 cellspacing=0 border=%3>")
                       .arg(num(g.HtmlTableWidth), pad, m_options.rahmen());
    QString widths;
    if (league) {
        if (m_options.SpielNr && m_options.Zeit)
            widths = QStringLiteral("<col width=\"12%\"><col width=\"12%\"><col width=\"6%\"><col width=\"29%\"><col width=\"29%\"><col width=\"12%\">");
        else if (m_options.SpielNr)
            widths = QStringLiteral("<col width=\"12%\"><col width=\"12%\"><col width=\"32%\"><col width=\"32%\"><col width=\"10%\"><col width=\"2%\">");
        else if (m_options.Zeit)
            widths = QStringLiteral("<col width=\"12%\"><col width=\"6%\"><col width=\"35%\"><col width=\"35%\"><col width=\"10%\"><col width=\"2%\">");
        else
            widths = QStringLiteral("<col width=\"20%\"><col width=\"34%\"><col width=\"34%\"><col width=\"10%\"><col width=\"2%\">");
    } else if (m_options.Zeit) {
        // A plan that is not a league starts with a narrow column for the match number, whatever
        // the option says.
        widths = QStringLiteral("<col width=\"5%\"><col width=\"12%\"><col width=\"6%\"><col width=\"34%\"><col width=\"34%\"><col width=\"7%\"><col width=\"2%\">");
    } else {
        widths = QStringLiteral("<col width=\"5%\"><col width=\"12%\"><col width=\"37%\"><col width=\"37%\"><col width=\"9%\"><col width=\"2%\">");
    }
    m_lines << QStringLiteral("<colgroup>") << widths << QStringLiteral("</colgroup>");
    const QString title = HtmlEscape(m_state.PlanName) + QStringLiteral("  -  Spielzeit ") + HtmlEscape(m_state.Season);
    const QString span = num(m_columns);
    // Transparent means that no bgcolor is written, so the colour or picture of the page shows
    // through. The later rows treat their own settings alike.
    if (g.HtmlTitleTransparent) {
        m_lines << QStringLiteral("<tr><td colspan=%1><P class=\"T\">%2</td></tr>").arg(span, title)
                << QStringLiteral("<tr><td colspan=%1><p>&nbsp</p></td></tr>").arg(span);
    } else {
        m_lines << QStringLiteral("<tr><td colspan=%1 bgcolor = \"%2\"><P class=\"T\">%3</p></td></tr>").arg(span, colour(g.HtmlTitleBg), title)
                << QStringLiteral("<tr><td colspan=%1 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>").arg(span);
    }
    m_lines << QString();
}

// The prefix and the alignment letter form the class, so "SpD" and 'c' give "SpDc". The content is
// inserted as markup, which is why callers escape text first and can pass kNbsp.
QString HtmlPageWriter::matchCell(const QString& prefix, QChar align, const QString& content) const
{
    return QStringLiteral("<td><p class=") + prefix + align + QLatin1Char('>') + content + QStringLiteral("</td>");
}

// Orders pointers, so the matches themselves stay in the order the search by day depends on. With
// Sort 1 the order is by date, time and number. Otherwise a single day needs no sorting, as the
// query delivered it by number, while rows gathered from several days are sorted by number anew.
std::vector<const HtmlMatch*> HtmlPageWriter::sorted(std::vector<const HtmlMatch*> rows, bool byDay) const
{
    // Rows come by Spieltag and SpielNrAnzeige; within one day (byDay) or over all days.
    if (m_options.Sort == 1) {
        std::stable_sort(rows.begin(), rows.end(), [byDay](const HtmlMatch* a, const HtmlMatch* b) {
            if (byDay && a->Spieltag != b->Spieltag)
                return a->Spieltag < b->Spieltag;
            return byDateTimeNumber(a, b);
        });
    } else if (!byDay) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const HtmlMatch* a, const HtmlMatch* b) { return a->SpielNrAnzeige < b->SpielNrAnzeige; });
    }
    return rows;
}

// Writes one match day or cup round: the heading, the column titles, the matches and a closing
// blank row. The cells of a match follow the same conditions as the column titles, so a change to
// one has to be made in the other too.
void HtmlPageWriter::SpieltagSchreiben(int n)
{
    const GlobalContext& g = m_settings;
    const bool league = m_state.IstStaffel;
    const QString span = num(m_columns);
    QString title;
    if (league) {
        title = num(n) + QStringLiteral(".Spieltag");
    } else {
        // Cup rounds are headed by their name. A day missing from the map, or one whose name was
        // cleared because it has several rows, gets an empty heading.
        const auto it = m_data.roundNames.find(n);
        if (it != m_data.roundNames.end())
            title = HtmlEscape(it->second);
    }
    if (g.HtmlTitle2Transparent)
        m_lines << QStringLiteral("<tr><td colspan=%1><P class=\"SpT\">%2</td></tr>").arg(span, title);
    else
        m_lines << QStringLiteral("<tr><td colspan=%1 bgcolor = \"%2\"><P class=\"SpT\">%3</td></tr>").arg(span, colour(g.HtmlTitle2Bg), title);

    m_lines << (g.HtmlColumnTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor =\"%1\">").arg(colour(g.HtmlColumnBg)));
    if (!league)
        m_lines << QStringLiteral("<td><P class=SpSpc>Nr.</td>");
    else if (m_options.SpielNr)
        m_lines << QStringLiteral("<td><P class=SpSpc>Spielnr.</td>");
    m_lines << QStringLiteral("<td><P class=SpSpc>Datum</td>");
    if (m_options.Zeit)
        m_lines << QStringLiteral("<td><P class=SpSpc>Zeit</td>");
    m_lines << QStringLiteral("<td><P class=SpSpl>Heim</td>") << QStringLiteral("<td><P class=SpSpl>Gast</td>")
            << QStringLiteral("<td><P class=SpSpc>Ergebnis</td>") << QStringLiteral("<td><P class=SpSpc>&nbsp</td>") << QStringLiteral("</tr>")
            << QString();

    std::vector<const HtmlMatch*> rows;
    // Finds the first match of the day by binary search, which works because ReadHtmlPlanData
    // sorts by Spieltag. The loop after it collects the rows up to the next day; a day without
    // matches leaves the list empty.
    const auto first = std::lower_bound(m_data.matches.begin(), m_data.matches.end(), n,
                                        [](const HtmlMatch& m, int day) { return m.Spieltag < day; });
    for (auto it = first; it != m_data.matches.end() && it->Spieltag == n; ++it)
        rows.push_back(&*it);
    rows = sorted(std::move(rows), true);

    // The date of the row before, for the blank row between two dates. That row needs sorting by
    // date, since in other orders the dates could alternate. Matches without a date come first and
    // leave this text empty, so no blank row separates them from the first dated match.
    QString previous;
    for (const HtmlMatch* m : rows) {
        const QString dateText = storedDateText(m->DatumAngesetzt);
        if (m_options.Leerzeile && m_options.Sort == 1 && !previous.isEmpty() && previous != dateText) {
            if (g.HtmlDataTransparent)
                m_lines << QStringLiteral("<tr><td colspan=16><p>&nbsp</td></tr>");
            else
                m_lines << QStringLiteral("<tr><td colspan=16 bgcolor = %1><p class=SpDc>&nbsp</td></tr>").arg(colour(g.HtmlDataBg));
        }
        // A match counts as the own club's when either side is that club. Its cells take the
        // "TEVD" classes; the background follows only when data rows are not transparent.
        const bool own = IsOwnClub(m->Verein1Stamm, g.HighlightClubNo) || IsOwnClub(m->Verein2Stamm, g.HighlightClubNo);
        if (g.HtmlDataTransparent)
            m_lines << QStringLiteral("<tr>");
        else
            m_lines << QStringLiteral("<tr bgcolor =\"%1\">").arg(colour(own ? g.HtmlOwnClubBg : g.HtmlDataBg));
        const QString prefix = own ? QStringLiteral("TEVD") : QStringLiteral("SpD");
        const QChar c = QLatin1Char('c');
        const QChar l = QLatin1Char('l');
        // The first column shows SpielNr in a cup, but the displayed number in a league.
        if (!league)
            m_lines << matchCell(prefix, c, num(m->SpielNr));
        else if (m_options.SpielNr)
            m_lines << matchCell(prefix, c, num(m->SpielNrAnzeige));
        m_lines << matchCell(prefix, c, db::isNoDate(m->DatumAngesetzt) ? kNbsp : HtmlDateText(m->DatumAngesetzt, m_options.Datum));
        if (m_options.Zeit)
            m_lines << matchCell(prefix, c, m->Zeit.isEmpty() ? kNbsp : HtmlEscape(m->Zeit));
        // Gives the text for one side of a match. In a league that is the club name or a filler.
        // In a cup an open pairing has slot 0 and names the match its team comes from: slot 0 with
        // cupFrom 12 gives "Sieger Spiel 12". Without such a match the cell gets the filler.
        auto side = [&](int slot, int cupFrom) -> QString {
            const QString name = m_state.clubName(slot);
            if (league)
                return name.isEmpty() ? kNbsp : HtmlEscape(name);
            if (slot > 0)
                return HtmlEscape(name);
            if (cupFrom > 0)
                return QStringLiteral("Sieger Spiel ") + num(cupFrom);
            return kNbsp;
        };
        m_lines << matchCell(prefix, l, side(m->Verein1, m->PokalHeim)) << matchCell(prefix, l, side(m->Verein2, m->PokalAusw));
        m_lines << matchCell(prefix, c, HtmlResultText(m->ToreV1, m->ToreV2, !league, m->Zusatz));
        // The star needs both the option and the mark of the match itself.
        m_lines << matchCell(prefix, l, m_options.Geprueft && m->Geprueft ? QStringLiteral("*") : kNbsp);
        m_lines << QStringLiteral("</tr>");
        previous = dateText;
    }
    if (g.HtmlDataTransparent)
        m_lines << QStringLiteral("<tr><td colspan=7><p>&nbsp</p></td></tr>");
    else
        m_lines << QStringLiteral("<tr><td colspan=7 bgcolor = %1><p>&nbsp</p></td></tr>").arg(colour(g.HtmlDataBg));
}

// Lists the matches that were cancelled, abandoned or postponed and are now set for a date between
// two match days. If one of the two dates is missing or nothing fits, it writes nothing at all,
// not even a heading, so a composition can ask for the block freely.
void HtmlPageWriter::NachholspieleSchreiben(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return;
    const GlobalContext& g = m_settings;
    const QDate floor(1899, 12, 31);
    std::vector<const HtmlMatch*> rows;
    for (const HtmlMatch& m : m_data.matches) {
        // The state is read from the first goal value alone, as in HtmlResultText. A match with a
        // score entered no longer appears here.
        if (m.ToreV1 != ResultCode::Cancelled && m.ToreV1 != ResultCode::Abandoned && m.ToreV1 != ResultCode::Postponed)
            continue;
        const QDate d = m.DatumAngesetzt;
        // Both ends are excluded: between match days on 9 and 16 March, dates from the 10th to the
        // 15th count. Dates up to the floor are left out as well.
        if (d.isValid() && d > floor && d > from && d < to)
            rows.push_back(&m);
    }
    if (rows.empty())
        return;
    // The rows can come from different match days, so they are sorted across days and not day by
    // day.
    rows = sorted(std::move(rows), false);

    if (g.HtmlTitle2Transparent)
        m_lines << QStringLiteral("<tr><td colspan=7><P class=SpT>Nachholspiele</td></tr>");
    else
        m_lines << QStringLiteral("<tr><td colspan=7 bgcolor = \"%1\"><P class=SpT>Nachholspiele</td></tr>").arg(colour(g.HtmlTitle2Bg));
    m_lines << QStringLiteral("<!-- Spaltenüberschriften -->");
    m_lines << (g.HtmlColumnTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor =\"%1\">").arg(colour(g.HtmlColumnBg)));
    if (m_options.SpielNr)
        m_lines << QStringLiteral("<td><P class=SpSpc>Spielnr.</td>");
    m_lines << QStringLiteral("<td><P class=SpSpc>Datum</td>");
    if (m_options.Zeit)
        m_lines << QStringLiteral("<td><P class=SpSpc>Zeit</td>");
    m_lines << QStringLiteral("<td><P class=SpSpl>Heim</td>") << QStringLiteral("<td><P class=SpSpl>Gast</td>")
            << QStringLiteral("<td><P class=SpSpc>Ergebnis</td>") << QStringLiteral("<td><P class=SpSpc> </td>") << QStringLiteral("</tr>")
            << QString();

    const QString prefix = QStringLiteral("SpD");
    QString previous;
    for (const HtmlMatch* m : rows) {
        const QString dateText = storedDateText(m->DatumAngesetzt);
        if (m_options.Leerzeile && m_options.Sort == 1 && !previous.isEmpty() && previous != dateText) {
            if (g.HtmlDataTransparent)
                m_lines << QStringLiteral("<tr><td colspan=15><p>&nbsp</td></tr>");
            else
                m_lines << QStringLiteral("<tr><td colspan=15 bgcolor = %1><p class=SpDc>&nbsp</td></tr>").arg(colour(g.HtmlDataBg));
        }
        m_lines << (g.HtmlDataTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor =\"%1\">").arg(colour(g.HtmlDataBg)));
        if (m_options.SpielNr)
            m_lines << matchCell(prefix, QLatin1Char('c'), num(m->SpielNrAnzeige));
        m_lines << matchCell(prefix, QLatin1Char('c'), HtmlDateText(m->DatumAngesetzt, m_options.Datum));
        if (m_options.Zeit)
            m_lines << matchCell(prefix, QLatin1Char('c'), HtmlEscape(m->Zeit));
        m_lines << matchCell(prefix, QLatin1Char('l'), HtmlEscape(m_state.clubName(m->Verein1)))
                << matchCell(prefix, QLatin1Char('l'), HtmlEscape(m_state.clubName(m->Verein2)))
                << QStringLiteral("<td><p class=SpDc>%1. Spieltag</td></tr>").arg(m->Spieltag);
        previous = dateText;
    }
    if (g.HtmlDataTransparent)
        m_lines << QStringLiteral("<tr><td colspan=%1><p>&nbsp</p></td></tr>").arg(m_columns);
    else
        m_lines << QStringLiteral("<tr><td colspan=%1 bgcolor = %2><p>&nbsp</p></td></tr>").arg(num(m_columns), colour(g.HtmlDataBg));
}

// Writes the standings after day n as a table of its own inside a row of the outer table, because
// its 14 columns do not fit the columns of the matches. Without standings for the day, just the
// empty frame with a blank row appears.
void HtmlPageWriter::TabelleSchreiben(int n)
{
    const GlobalContext& g = m_settings;
    const QString rahmen = m_options.rahmen();
    const QString pad = num(m_options.Zeilenabstand);
    m_lines << (g.HtmlDataTransparent ? QStringLiteral("<tr><td colspan=7>") : QStringLiteral("<tr><td colspan=7 bgcolor=%1>").arg(colour(g.HtmlDataBg)));
    // A pixel width is repeated for the inner table; with a percentage it simply fills the cell
    // around it.
    if (g.HtmlTableWidth > 9999)
        m_lines << QStringLiteral("<table align=center width=\"%1\" cellpadding=\"%2\" cellspacing=0 border=%3>")
                       .arg(num(g.HtmlTableWidth - 10000), pad, rahmen);
    else
        m_lines << QStringLiteral("<table align=center width=\"100%\" cellpadding=\"%1\" cellspacing=0 border=%2>").arg(pad, rahmen);
    // Fourteen columns: place, trend, club, four match counts, three for the goals with their
    // colon, the difference or quotient, and three for the points. The colspan values below add up
    // to the same number.
    m_lines << QStringLiteral("<colgroup>")
            << QStringLiteral("  <col width=\"4%\"><col width=\"1%\"><col width=\"38%\"><col width=\"6%\"><col width=\"9%\"><col width=\"6%\">")
            << QStringLiteral("  <col width=\"6%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\"><col width=\"8%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\">")
            << QStringLiteral("</colgroup>");

    // An empty list to refer to when the day has no entry, so that rows can be a reference and the
    // standings are not copied.
    static const std::vector<StandingsRow> none;
    const auto found = m_data.standings.find(n);
    const std::vector<StandingsRow>& rows = found == m_data.standings.end() ? none : found->second;
    // The heading and the lines appear only if the first row names a club.
    if (!rows.empty() && rows.front().Verein > 0) {
        m_lines << QStringLiteral("<tr>");
        if (g.HtmlTitle2Transparent)
            m_lines << QStringLiteral("<tr><td colspan=14><P class=TT>Tabelle</td></tr>");
        else
            m_lines << QStringLiteral("<tr><td colspan=14 bgcolor = \"%1\"><P class=TT>Tabelle  -  %2. Spieltag</td></tr>").arg(colour(g.HtmlTableTitleBg), num(n));
        m_lines << QStringLiteral("<tr valign=\"Top\" ") +
                       (g.HtmlColumnTransparent ? QString() : QStringLiteral("bgcolor=\"%1\"").arg(colour(g.HtmlTableColumnBg))) + QLatin1Char('>');
        m_lines << QStringLiteral("  <td><p class=TSpr>Platz</td>") << QStringLiteral("  <td><p class=TSpc>&nbsp</td>")
                << QStringLiteral("  <td><p class=TSpl>Verein</td>") << QStringLiteral("  <td><p class=TSpr>Spiele</td>")
                << QStringLiteral("  <td><p class=TSpr>Gew</td>") << QStringLiteral("  <td><p class=TSpr>Unent</td>")
                << QStringLiteral("  <td><p class=TSpr>Verl</td>") << QStringLiteral("  <td colspan=3><p class=TSpr>Tore</td>")
                << (m_state.MitTordifferenz ? QStringLiteral("  <td><p class=TSpr>Diff</td>") : QStringLiteral("  <td><p class=TSpr>Quot</td>"))
                << QStringLiteral("  <td colspan=3><p class=TSpr>Punkte</td>") << QStringLiteral("</tr>") << QString();

        for (const StandingsRow& r : rows) {
            // A slot outside the list gives no club. The line is then written with an empty name
            // and is not treated as the own club.
            const EVereine* club = r.Verein >= 1 && r.Verein < static_cast<int>(m_state.Vereinsliste.size())
                                       ? &m_state.Vereinsliste[static_cast<size_t>(r.Verein)]
                                       : nullptr;
            const bool own = club && IsOwnClub(club->StammNr, g.HighlightClubNo);
            const PlaceStyle style = placeStyle(r.Platz, m_state, own, g);
            const QString& p = style.prefix;
            m_lines << (g.HtmlDataTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=%1>").arg(colour(style.background)));
            m_lines << matchCell(p, QLatin1Char('r'), num(r.Platz) + QLatin1Char('.'));
            // The arrow compares the place with the one before. The two picture files are named
            // without a folder and so must lie beside the page.
            switch (TrendOf(n, r.Platz, r.PlatzVor)) {
            case Trend::None: m_lines << QStringLiteral("<td><p class=TDr>&nbsp</p></td>"); break;
            case Trend::Down: m_lines << QStringLiteral("<td><P><IMG SRC=\"down.gif\" ALIGN=CENTER BORDER=%1></P></td>").arg(rahmen); break;
            case Trend::Up: m_lines << QStringLiteral("<td><P><IMG SRC=\"up.gif\" ALIGN=CENTER BORDER=%1></P></td>").arg(rahmen); break;
            }
            m_lines << matchCell(p, QLatin1Char('l'), HtmlEscape(m_state.clubName(r.Verein)));
            m_lines << matchCell(p, QLatin1Char('r'), num(r.G.Spiele)) << matchCell(p, QLatin1Char('r'), num(r.G.Gew))
                    << matchCell(p, QLatin1Char('r'), num(r.G.Unent)) << matchCell(p, QLatin1Char('r'), num(r.G.Verl))
                    << matchCell(p, QLatin1Char('r'), num(r.G.Tore)) << matchCell(p, QLatin1Char('c'), QStringLiteral(":"))
                    << matchCell(p, QLatin1Char('r'), num(r.G.Gegen));
            const QString diff = DiffOrQuotText(r.G, m_state.MitTordifferenz);
            // An empty difference or quotient gets the filler, so the cell does not stay empty.
            m_lines << matchCell(p, QLatin1Char('r'), diff.isEmpty() ? kNbsp : diff);
            // Under the three-point rule there are no minus points, so one cell spans the three
            // columns of the heading. Otherwise plus and minus points stand around a colon, such
            // as 24 : 12.
            if (m_state.MitDreiPunkten)
                m_lines << QStringLiteral("<td colspan=3><p class=") + p + QStringLiteral("r>") + num(r.G.Plus) + QStringLiteral("</td>");
            else
                m_lines << matchCell(p, QLatin1Char('r'), num(r.G.Plus)) << matchCell(p, QLatin1Char('c'), QStringLiteral(":"))
                        << matchCell(p, QLatin1Char('r'), num(r.G.Minus));
            m_lines << QStringLiteral("</tr>");
        }
    }
    if (g.HtmlDataTransparent)
        m_lines << QStringLiteral("<tr><td colspan=14><p>&nbsp</td></tr>");
    else
        m_lines << QStringLiteral("<tr><td colspan=14 bgcolor = %1><p class=SpDc>&nbsp</td></tr>").arg(colour(g.HtmlDataBg));
    m_lines << QStringLiteral("</table>");
}

// Adds the last row and closes the outer table that SeitenrahmenSchreiben opened, so it has to
// come after the last block. Its cell spans m_columns, which was set there.
void HtmlPageWriter::SeitenfussSchreiben()
{
    const GlobalContext& g = m_settings;
    m_lines << (g.HtmlTitleTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"%1\">").arg(colour(g.HtmlTitleBg)))
            << QStringLiteral("<TD colspan=%1><p class=SpT>%2</td>").arg(num(m_columns), kFooterText) << QStringLiteral("</tr>")
            << QStringLiteral("</table>");
}

// Writes the complete top-scorer page, from the head to the closing table tag, in the order given
// by ReadTopScorers. It sets its own four columns and calls neither SeitenrahmenSchreiben nor
// SeitenfussSchreiben; calling these as well would put a second head or footer on the page.
void HtmlPageWriter::TorschuetzenlisteSchreiben(const std::vector<HtmlScorer>& scorers)
{
    const GlobalContext& g = m_settings;
    m_columns = 4;
    SeitenkopfSchreiben(QStringLiteral("Torschützenliste"));
    m_lines << QString() << bodyLine() << QString();
    const QString pad = num(m_options.Zeilenabstand);
    if (g.HtmlTableWidth > 9999)
        m_lines << QStringLiteral("<table align=CENTER width=\"%1\" cellpadding=%2 cellspacing=0 border=%3 STYLE=\"page-break-before: always\">")
                       .arg(num(g.HtmlTableWidth - 10000), pad, m_options.rahmen());
    else
        m_lines << QStringLiteral("<table align=CENTER width=\"%1%\" cellpadding=%2 cellspacing=0 border=%3 STYLE=\"page-break-before: always\">")
                       .arg(num(g.HtmlTableWidth), pad, m_options.rahmen());
    m_lines << QStringLiteral("<colgroup>") << QStringLiteral("<col width=\"6%\"><col width=\"40%\"><col width=\"40%\"><col width=\"14%\">")
            << QStringLiteral("</colgroup>");
    QString title = QStringLiteral("Torschützenliste  -  ");
    // The club name joins the title when the list is limited to one club.
    if (m_options.TorVerein)
        title += HtmlEscape(m_options.TorVereinName) + QStringLiteral("  -  ");
    title += HtmlEscape(m_state.PlanName) + QStringLiteral("  -  Spielzeit  ") + HtmlEscape(m_state.Season);
    // The same blank row stands below the title and again above the footer.
    const QString spacer = g.HtmlTitleTransparent ? QStringLiteral("<tr><td colspan=4 ><p>&nbsp</p></td></tr>")
                                                  : QStringLiteral("<tr><td colspan=4 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>");
    if (g.HtmlTitleTransparent)
        m_lines << QStringLiteral("<tr><td colspan=\"4\"><P class=\"T\">") + title + QStringLiteral("</td></tr>");
    else
        m_lines << QStringLiteral("<tr><td colspan=4 bgcolor = \"%1\"><P class=\"T\">").arg(colour(g.HtmlTitleBg)) + title +
                       QStringLiteral("</p></td></tr>");
    m_lines << spacer << QString();
    m_lines << (g.HtmlColumnTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor =\"%1\">").arg(colour(g.HtmlColumnBg)))
            << QStringLiteral("<td><P class=SpSpc>&nbsp</td>") << QStringLiteral("<td><P class=SpSpl>Spieler</td>")
            << QStringLiteral("<td><P class=SpSpl>Verein</td>") << QStringLiteral("<td><P class=SpSpr>Tore&nbsp&nbsp&nbsp</td>")
            << QStringLiteral("</tr>") << QString();
    // The lines are numbered through, so players with equal goals get different numbers.
    int number = 0;
    for (const HtmlScorer& s : scorers) {
        m_lines << (g.HtmlDataTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=%1>").arg(colour(g.HtmlDataBg)));
        QString name = HtmlEscape(s.Name);
        // The comma is written only when there is a first name to follow it.
        if (!s.Vorname.isEmpty())
            name += QStringLiteral(", ") + HtmlEscape(s.Vorname);
        m_lines << QStringLiteral("<td><p class=SpDr>%1.&nbsp&nbsp&nbsp</td>").arg(++number)
                << QStringLiteral("<td><p class=SpDl>") + name + QStringLiteral("</td>")
                << QStringLiteral("<td><p class=SpDl>") + HtmlEscape(m_state.clubName(s.VereinStaff)) + QStringLiteral("</td>")
                << QStringLiteral("<td><p class=SpDr>%1&nbsp&nbsp&nbsp</td>").arg(s.Tore) << QStringLiteral("</tr>");
    }
    m_lines << spacer;
    m_lines << (g.HtmlTitleTransparent ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"%1\">").arg(colour(g.HtmlTitleBg)))
            << QStringLiteral("<TD colspan=\"4\"><p class=SpT>") + kFooterText + QStringLiteral("</td>") << QStringLiteral("</tr>")
            << QStringLiteral("</table>");
}

// ---------------------------------------------------------------- the file

QByteArray HtmlFileBytes(const QStringList& lines)
{
    // Data values reach the page escaped, so every character here is one Windows-1252 holds.
    QString text;
    // Adds up the final length, two characters per line for the line end, so that the text is
    // allocated once.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // The name must match the charset in the META line of SeitenkopfSchreiben; a change to one
    // needs the other.
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

// The one place where the written page lies. SaveHtmlPageAs copies from here, and HtmlDir must end
// in a separator because the name is added directly.
QString HtmlPagePath()
{
    return Global().HtmlDir + QStringLiteral("ABC.HTML");
}

// Returns an empty string on success and otherwise a German message for the user. The page is
// written beside the old one and replaces it at commit, so a failed write leaves the earlier page
// as it was.
QString WriteHtmlFile(const QStringList& lines, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(HtmlFileBytes(lines)) < 0 || !file.commit()) {
        // The reason is taken from the file object right after the failure, while it still holds
        // the error.
        const QString why = fileErrorText(file);
        return QStringLiteral("Die Internetseite konnte nicht gespeichert werden:\n%1\n\n%2").arg(QDir::toNativeSeparators(path), why);
    }
    return {};
}

} // namespace vnx
