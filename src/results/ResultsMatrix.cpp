/*
 * Lays out the matches of a plan as a grid of home against away clubs, for a window and for a
 * printed report. LoadMatrixMatches reads the matches, FillMatrix writes one kind of text per
 * pairing into a MatrixCells, and MatrixDetailFor describes a single pairing. MatrixRequest loads
 * and fills such a grid itself, but only to measure it: MatrixBandsFor derives from the texts how
 * many away clubs fit side by side. The report's own cell texts are computed per row with the same
 * text functions. Data folders and club names come from the global context, which must belong to
 * the plan shown.
 */
#include "results/ResultsMatrix.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Printable.h"
#include "results/ResultCodes.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vnx {

namespace {

// toInt alone would turn NULL into 0, which for goals is a valid count.
int intOr(const QVariant& v, int fallback)
{
    return v.isNull() ? fallback : v.toInt();
}

QString clubName(int slot)
{
    const GlobalContext& g = Global();
    return slot >= 1 && slot < int(g.PlanClubs.size()) ? g.PlanClubs[slot].Name : QString();
}

// Index 0 is unused and size is one more than the club count, so with 18 clubs the slots 1 to 18
// pass and 0 and 19 do not. FillMatrix relies on this before each write to a cell.
bool inGrid(const MatrixCells& cells, const MatrixMatch& m)
{
    return m.home >= 1 && m.away >= 1 && m.home < cells.size && m.away < cells.size;
}

QString pairingHint(const MatrixMatch& m)
{
    return clubName(m.home) + QStringLiteral(" - ") + clubName(m.away);
}

} // namespace

std::vector<MatrixMatch> LoadMatrixMatches(int planId)
{
    std::vector<MatrixMatch> out;
    // The order by SpielNr decides which match counts when a pairing occurs twice: a plain results
    // grid ends with the last one, while MatrixDetailFor stops at the first.
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"SpielNr\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\", \"Spieltag\", "
                                          "\"DatumAngesetzt\", \"Zeit\", \"SchiriNr\" FROM \"Spielplan\" WHERE \"PlanID\" = ? ORDER BY \"SpielNr\""),
                           {planId});
    while (q.next()) {
        MatrixMatch m;
        m.spielNr = q.value(0).toInt();
        m.home = q.value(1).toInt();
        m.away = q.value(2).toInt();
        m.toreV1 = intOr(q.value(3), ResultCode::NoResult);
        m.toreV2 = intOr(q.value(4), ResultCode::NoResult);
        m.spieltag = q.value(5).toInt();
        const QDate d = db::dateFromDb(q.value(6));
        // A date that counts as none is not copied, so datum keeps its default.
        if (!db::isNoDate(d))
            m.datum = d;
        m.zeit = q.value(7).toString();
        m.schiriNr = q.value(8).toString();
        out.push_back(m);
    }
    return out;
}

QString MatrixResultText(int v1, int v2)
{
    // Scores come first, so the X cases below only see pairs with a negative side. X is accepted
    // only against 0 or another X.
    if (v1 >= 0 && v2 >= 0)
        return QStringLiteral("%1 : %2").arg(v1).arg(v2);
    if (v1 == ResultCode::X && v2 == 0)
        return QStringLiteral("X : 0");
    if (v1 == 0 && v2 == ResultCode::X)
        return QStringLiteral("0 : X");
    if (v1 == ResultCode::X && v2 == ResultCode::X)
        return QStringLiteral("X : X");
    // Codes are read from the home side alone. Anything else gives an empty text, which the
    // result-or-date content uses as its sign to show the date.
    switch (v1) {
    case ResultCode::Cancelled: return QStringLiteral("ausg.");
    case ResultCode::Postponed: return QStringLiteral("verl.");
    case ResultCode::Abandoned: return QStringLiteral("Abbr.");
    default: return {};
    }
}

QString MatrixDateText(const QDate& date)
{
    return db::isNoDate(date) ? QString() : date.toString(QStringLiteral("dd.MM."));
}

QString MatrixLongDate(const QDate& date)
{
    if (db::isNoDate(date))
        return {};
    const QLocale de(QLocale::German, QLocale::Germany);
    QString day = de.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    // Locale data may carry the short names with or without a dot, so both are brought to one
    // form: "Sa." becomes "Sa" and "Aug" becomes "Aug.".
    if (day.endsWith(QLatin1Char('.')))
        day.chop(1);
    QString month = de.monthName(date.month(), QLocale::ShortFormat);
    if (!month.endsWith(QLatin1Char('.')))
        month += QLatin1Char('.');
    return QStringLiteral("%1, %2. %3 %4").arg(day, date.toString(QStringLiteral("dd")), month, QString::number(date.year()));
}

QString MatrixRefereeText(const QString& schiriNr)
{
    // The number is text: "greater than "0"" leaves out the empty number and "0" (and "-1").
    if (QString::compare(schiriNr, QStringLiteral("0")) <= 0)
        return {};
    // Referees are kept with the master data, not with the matches, so the name needs a query of
    // its own. An unknown number gives an empty text.
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"SRName\", \"SRVorname\" FROM \"Schiri\" WHERE \"SRNummer\" = ? COLLATE NOCASE LIMIT 1"),
                           {schiriNr});
    if (!q.next())
        return {};
    return q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString();
}

// Sized for direct use of club slots as indexes: 18 clubs give a size of 19 and 361 cells. Members
// are initialised in the order of their declaration, so size must stay declared before text and
// hint, which are computed from it.
MatrixCells::MatrixCells(int clubCount)
    : size(std::max(clubCount, 0) + 1), text(std::size_t(size * size)), hint(std::size_t(size * size))
{
}

// Nothing is cleared first. In a grid that is used again, cells without a match, and hints under a
// content that sets none, keep what they held.
void FillMatrix(MatrixCells& cells, const std::vector<MatrixMatch>& matches, MatrixContent content)
{
    // With emptyFirst true, an empty result text also overwrites the cell; with false it leaves
    // the cell as it was. The hint is set in both cases, so a match without a result has one too.
    const auto writeResults = [&](bool emptyFirst) {
        for (const MatrixMatch& m : matches) {
            if (!inGrid(cells, m))
                continue;
            const QString text = MatrixResultText(m.toreV1, m.toreV2);
            if (emptyFirst || !text.isEmpty())
                cells.at(m.away, m.home) = text;
            cells.hintAt(m.away, m.home) = pairingHint(m);
        }
    };
    switch (content) {
    case MatrixContent::Results:
        writeResults(true);
        break;
    case MatrixContent::Matchdays:
        for (const MatrixMatch& m : matches)
            if (inGrid(cells, m))
                cells.at(m.away, m.home) = QString::number(m.spieltag);
        break;
    case MatrixContent::Dates:
    case MatrixContent::ResultOrDate:
        for (const MatrixMatch& m : matches)
            if (inGrid(cells, m))
                cells.at(m.away, m.home) = MatrixDateText(m.datum);
        // Second pass over the dates just written: a match with a score or code text replaces its
        // date, and one without keeps it.
        if (content == MatrixContent::ResultOrDate)
            writeResults(false);
        break;
    case MatrixContent::Referees: {
        QHash<QString, QString> names; // one look-up per referee
        for (const MatrixMatch& m : matches) {
            if (!inGrid(cells, m))
                continue;
            // Empty names are remembered too, so an unknown number is looked up only once.
            auto it = names.find(m.schiriNr);
            if (it == names.end())
                it = names.insert(m.schiriNr, MatrixRefereeText(m.schiriNr));
            cells.at(m.away, m.home) = *it;
        }
        break;
    }
    }
}

// found lets the caller tell a pairing without a match from a match that has neither date nor
// result.
MatrixDetail MatrixDetailFor(const std::vector<MatrixMatch>& matches, int home, int away)
{
    MatrixDetail d;
    for (const MatrixMatch& m : matches) {
        if (m.home != home || m.away != away)
            continue;
        d.found = true;
        d.spielNr = m.spielNr;
        d.datum = MatrixLongDate(m.datum);
        if (!m.zeit.isEmpty())
            d.zeit = m.zeit + QStringLiteral(" Uhr");
        // The codes stand in the home value, so they are tested before the goals. If none of these
        // cases applies, ergebnis stays empty.
        if (m.toreV1 == ResultCode::Cancelled)
            d.ergebnis = QStringLiteral("ausg.");
        else if (m.toreV1 == ResultCode::Abandoned)
            d.ergebnis = QStringLiteral("Abbr.");
        else if (m.toreV1 == ResultCode::Postponed)
            d.ergebnis = QStringLiteral("verl.");
        else if (m.toreV1 >= 0 && m.toreV2 >= 0)
            d.ergebnis = QStringLiteral("%1 : %2").arg(m.toreV1).arg(m.toreV2);
        break;
    }
    return d;
}

MatrixBands MatrixBandsFor(const std::vector<QString>& cells, const QStringList& rowHeads, int columns, double pointSize)
{
    // The templates' page: A4 landscape within 10 mm margins; cells with a padding of 2 and a
    // border of 1 (and a little air, as the layout rounds).
    constexpr double kBodyMm = 297 - 2 * 10;
    constexpr double kCellExtra = 2 * 2 + 2 * 1 + 4;
    // Text is measured on the layout device so that its widths can be set against the page width,
    // which is converted with kLayoutDpi below.
    const QFontMetricsF fm(report::reportFont(pointSize), report::layoutDevice());
    // Lines break between words and after a hyphen.
    static const QRegularExpression breaks(QStringLiteral("\\s+|(?<=-)"));
    // Two digits are the least width, so that a grid of empty cells still gets usable columns.
    double word = fm.horizontalAdvance(QStringLiteral("00"));
    for (const QString& text : cells)
        for (const QString& w : text.split(breaks, Qt::SkipEmptyParts))
            word = std::max(word, fm.horizontalAdvance(w));
    // Row heads are measured whole, not word by word, so the head column is wide enough for the
    // longest one on a single line.
    double head = fm.horizontalAdvance(QStringLiteral("Heim \\ Gast"));
    for (const QString& h : rowHeads)
        head = std::max(head, fm.horizontalAdvance(h));
    MatrixBands out;
    out.headWidth = int(std::ceil(head + kCellExtra));
    const double free = kBodyMm * report::kLayoutDpi / 25.4 - out.headWidth;
    // At least one column, even when a wide head column leaves no room. This also keeps the
    // divisor of the band count from being 0.
    const int fit = std::max(1, int(free / (word + kCellExtra)));
    // Bands of even width: 30 columns of which 18 fit are two bands of 15.
    const int bands = (std::max(columns, 1) + fit - 1) / fit;
    // Both divisions round up, so no column is lost: 19 columns of which 18 fit need two bands, of
    // 10 and 9 columns.
    out.columns = (std::max(columns, 1) + bands - 1) / bands;
    return out;
}

report::ReportRequest MatrixRequest(MatrixContent content, int planId, const QString& staffel)
{
    const GlobalContext& g = Global();
    const bool referees = content == MatrixContent::Referees;
    const bool resultOrDate = content == MatrixContent::ResultOrDate;
    const QString file = referees       ? QStringLiteral("VNX_SchiriMatrix.RPT")
                         : resultOrDate ? QStringLiteral("VNX_ErgDatumMatrix.RPT")
                                        : QStringLiteral("VNX_Matrix.RPT");
    report::ReportRequest r(report::reportFile(file), referees ? QStringLiteral("Schiedsrichter-Matrix") : QStringLiteral("Ergebnismatrix"));
    r.main.setTable(0, g.DivisionDataDir, QStringLiteral("Spielplan"));
    r.main.setTable(1, g.DivisionDataDir, QStringLiteral("StVereine"));
    if (referees)
        r.main.setTable(2, g.MasterDataDir, QStringLiteral("Schiri"));
    r.main.setFormula(QStringLiteral("PlanID"), planId);
    r.main.setFormula(QStringLiteral("Staffel"), staffel);
    // The number of the enum value itself goes to the template, so reordering MatrixContent
    // changes what the template is told to show.
    if (!referees && !resultOrDate)
        r.main.setFormula(QStringLiteral("AnzeigeNummer"), int(content));
    // The away clubs in bands side by side as wide as every cell keeps its words whole.
    const std::vector<MatrixMatch> matches = LoadMatrixMatches(planId);
    // The highest slot in use, not the number of clubs: slots 1 to 16 and 18 give 18, so each
    // match whose slots are both at least 1 has a cell.
    int clubs = 0;
    for (const MatrixMatch& m : matches)
        clubs = std::max({clubs, m.home, m.away});
    MatrixCells cells(clubs);
    FillMatrix(cells, matches, content);
    QStringList heads;
    QSqlQuery q = db::exec(db::connection(g.DivisionDataDir),
                           QStringLiteral("SELECT \"StaffNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" = ?"), {planId});
    // These heads serve only to measure the width that is passed on as KopfBreite.
    while (q.next())
        heads << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    // The last argument is the point size used for measuring. The widths hold only as long as the
    // template prints its cells in that size, so both must change together.
    const MatrixBands bands = MatrixBandsFor(cells.text, heads, clubs, referees ? 6 : 8);
    const int perBand = bands.columns;
    r.main.setFormula(QStringLiteral("KopfBreite"), bands.headWidth);
    // Bands count from 0: with 15 clubs per band, club 15 falls into band 0 and club 16 into band
    // 1. The max keeps a club number of 0 in band 0. perBand is captured by value, as the request
    // outlives this function.
    r.compute(QStringLiteral("Band"), [perBand](const report::RowValues& v) {
        return QVariant((std::max(v[QStringLiteral("Spielplan.Verein2")].toInt(), 1) - 1) / perBand);
    });
    // The cell texts follow the same rules as the window's cells.
    const auto result = [](const report::RowValues& v) {
        return MatrixResultText(v[QStringLiteral("Spielplan.ToreV1")].toInt(), v[QStringLiteral("Spielplan.ToreV2")].toInt());
    };
    const auto date = [](const report::RowValues& v) { return MatrixDateText(v[QStringLiteral("Spielplan.DatumAngesetzt")].toDate()); };
    r.compute(QStringLiteral("Ergebnis"), [result](const report::RowValues& v) { return QVariant(result(v)); });
    r.compute(QStringLiteral("DatumKurz"), [date](const report::RowValues& v) { return QVariant(date(v)); });
    if (resultOrDate)
        r.compute(QStringLiteral("ErgebnisOderDatum"), [result, date](const report::RowValues& v) {
            // Makes the same choice as the two passes in FillMatrix: the date shows only where the
            // result text is empty.
            const QString text = result(v);
            return QVariant(text.isEmpty() ? date(v) : text);
        });
    if (referees)
        r.compute(QStringLiteral("SchiriName"), [](const report::RowValues& v) {
            const QString nr = v[QStringLiteral("Spielplan.SchiriNr")].toString();
            // Uses the same text comparison as MatrixRefereeText. The second test covers a number
            // without a referee record, which would otherwise print as a lone comma.
            if (QString::compare(nr, QStringLiteral("0")) <= 0 || v[QStringLiteral("Schiri.SRNummer")].toString().isEmpty())
                return QVariant(QString());
            return QVariant(v[QStringLiteral("Schiri.SRName")].toString() + QStringLiteral(", ") + v[QStringLiteral("Schiri.SRVorname")].toString());
        });
    return r;
}

} // namespace vnx
