/*
 * Reads postal addresses from one of six master-data sources into one common shape and prepares
 * them for two kinds of printing. For a label sheet, the marked addresses go into the scratch
 * table Temp and a report request then names that table, so the table has to be filled before the
 * request is printed. For single labels, one address is copied to the chosen positions of a
 * 24-slot page, which the report class paints itself in millimetres without a template or table.
 */
#include "masterdata/Labels.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"

#include <QFont>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>

namespace vnx::masterdata {

namespace {

// Table and column names of one source. They are pasted into the SQL as identifiers, not bound, so
// they must stay constants of the program.
struct SourceColumns {
    const char* table;
    const char* club;
    const char* salutation; // "" for none
    const char* first;
    const char* name;
    const char* street;
    const char* postcode;
    const char* town;
    bool clubNameInRow;
};

// The enum value of LabelSource is the index into this array, so both must keep the same order.
// The first two rows read the same table and differ only in the address columns.
const SourceColumns kSources[6] = {
    {"Vereine", "VNr", "PAnrede", "PVorname", "PName", "PStrasse", "PPLZ", "POrt", true},
    {"Vereine", "VNr", "VAnrede", "VVorname", "VName", "VStrasse", "VPLZ", "VOrt", true},
    {"Vereine2", "VNr", "Anrede", "Vorname", "Name", "Strasse", "PLZ", "Ort", false},
    {"Adressen", "AdrVerein", "AdrAnrede", "AdrVorname", "AdrName", "AdrStrasse", "AdrPLZ", "AdrOrt", false},
    {"Schiri", "SRVerein", "SRAnrede", "SRVorname", "SRName", "SRStrasse", "SRPLZ", "SROrt", false},
    {"Platz", "PlVerein", "", "PlAVorname", "PlAName", "PlAStrasse", "PlAPLZ", "PlAOrt", false},
};

// The outer trim removes the separating space when one part is empty: "" and "Ulm" give "Ulm", not
// " Ulm".
QString joined(const QString& a, const QString& b)
{
    return (a.trimmed() + QLatin1Char(' ') + b.trimmed()).trimmed();
}

} // namespace

// The position of a name is the numeric value of its LabelSource, so a new source needs an entry
// here, in the enum and in kSources.
QStringList LabelSourceNames()
{
    return {QStringLiteral("Vereine Postanschrift"), QStringLiteral("Vereine Vereinsanschrift"),
            QString::fromUtf8("zusätzl. Vereinsanschriften"), QStringLiteral("Adressen"), QStringLiteral("Schiedsrichter"),
            QString::fromUtf8("Plätze")};
}

std::vector<LabelAddress> LoadLabelAddresses(LabelSource source, const QString& clubNo)
{
    const SourceColumns& s = kSources[int(source)];
    auto q = [](const char* f) { return QStringLiteral("\"%1\"").arg(QLatin1String(f)); };
    // A source without a salutation column selects NULL in its place, so the value positions 2 to
    // 6 below hold for every source.
    const bool hasSalutation = *s.salutation != 0;
    QStringList cols{q(s.club), hasSalutation ? q(s.salutation) : QStringLiteral("NULL"), q(s.first), q(s.name), q(s.street), q(s.postcode), q(s.town)};
    // Appended last, so position 7 exists only for the two club sources.
    if (s.clubNameInRow)
        cols << QStringLiteral("\"VereinName\"");
    // COALESCE makes a NULL name or town count as blank, like one made of spaces. DISTINCT
    // includes the club number, so the same address under two clubs stays in the list twice.
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM \"%2\" WHERE TRIM(COALESCE(%3, '')) <> '' AND TRIM(COALESCE(%4, '')) <> ''")
                      .arg(cols.join(QStringLiteral(", ")), QLatin1String(s.table), q(s.name), q(s.town));
    QVariantList binds;
    if (!clubNo.isEmpty() && clubNo != QLatin1String("0")) {
        sql += QStringLiteral(" AND %1 = ?").arg(q(s.club));
        binds << clubNo;
    }
    sql += QStringLiteral(" ORDER BY %1 COLLATE DE, %2 COLLATE DE").arg(q(s.name), q(s.first));
    QSqlQuery rows = db::exec(db::connection(Global().MasterDataDir), sql, binds);
    std::vector<LabelAddress> out;
    while (rows.next()) {
        LabelAddress a;
        a.clubNo = rows.value(0).toString();
        a.salutation = rows.value(1).toString();
        a.name = joined(rows.value(2).toString(), rows.value(3).toString());
        a.street = rows.value(4).toString();
        a.town = joined(rows.value(5).toString(), rows.value(6).toString());
        if (s.clubNameInRow)
            a.club = rows.value(7).toString();
        out.push_back(a);
    }
    if (!s.clubNameInRow) {
        // One look-up per club number, not per row.
        std::map<QString, QString> names;
        for (LabelAddress& a : out) {
            // A row without a club number keeps an empty club name and causes no look-up.
            if (a.clubNo.trimmed().isEmpty())
                continue;
            // Three rows of club 12 call ClubName once; the other two take the name from the map.
            auto it = names.find(a.clubNo);
            if (it == names.end())
                it = names.emplace(a.clubNo, ClubName(a.clubNo)).first;
            a.club = it->second;
        }
    }
    return out;
}

QString OwnSenderLine()
{
    const GlobalContext& g = Global();
    return joined(g.OwnFirstName, g.OwnName) + QStringLiteral(", ") + g.OwnStreet + QStringLiteral(", ") + joined(g.OwnPostCode, g.OwnTown);
}

const db::TableDef& LabelScratchDef()
{
    using db::FieldType;
    // Name: 20 + 1 + 30 characters, Ort: 7 + 1 + 30; nothing printed is cut.
    static const db::TableDef def{"Temp",
                                  {
                                      {"Verein", FieldType::Alpha, 30},
                                      {"Anrede", FieldType::Alpha, 7},
                                      {"Name", FieldType::Alpha, 51},
                                      {"Strasse", FieldType::Alpha, 30},
                                      {"Ort", FieldType::Alpha, 38},
                                  },
                                  "",
                                  {}};
    return def;
}

// The values must stand in the field order of LabelScratchDef. The club number is not stored.
void FillLabelScratch(const std::vector<LabelAddress>& marked)
{
    std::vector<QVariantList> rows;
    rows.reserve(marked.size());
    for (const LabelAddress& a : marked)
        rows.push_back({a.club, a.salutation, a.name, a.street, a.town});
    db::fillScratchTable(Global().TempFilesDir, LabelScratchDef(), rows);
}

// Sender and club switches travel as formulas; the rows in Temp hold the club name whatever
// printClub says.
report::ReportRequest LabelSheetRequest(const QString& sender, bool printSender, bool printClub)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Etikett.RPT")), QStringLiteral("Adress-Etiketten"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Lizenz"), sender)
        .setFormula(QStringLiteral("AbsDruck"), printSender)
        .setFormula(QStringLiteral("VereinDruck"), printClub);
    return r;
}

LabelPage SingleLabelLines(const SingleLabelInput& in)
{
    LabelPage page{};
    // Positions that are not chosen keep their empty strings, and paint skips empty texts, so
    // labels already used on a sheet stay blank.
    for (size_t n = 0; n < page.size(); ++n) {
        if (!in.chosen[n])
            continue;
        LabelLines& l = page[n];
        l.sender = in.printSender ? in.sender : QString();
        // Without the club line the salutation moves up into its place. For "Herr", "Max Muster"
        // and "SV Nord" the lines are "SV Nord" and "Herr Max Muster" with the club, "Herr" and
        // "Max Muster" without it.
        if (in.printClub) {
            l.club = in.club;
            l.name = joined(in.salutation, in.name);
        } else {
            l.club = in.salutation;
            l.name = in.name;
        }
        l.street = in.street;
        l.town = in.town;
    }
    return page;
}

SingleLabelReport::SingleLabelReport(const LabelPage& lines)
    : PaintedReport(QStringLiteral("TStammEtiEinzelQR"), QStringLiteral("Etiketten drucken"),
                    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()))
    , m_lines(lines)
{
}

void SingleLabelReport::paint(QPainter& p, int) const
{
    const QFont base = report::reportFont(10);
    for (int n = 0; n < 24; ++n) {
        const LabelLines& l = m_lines[size_t(n)];
        const QString texts[5] = {l.sender, l.club, l.name, l.street, l.town};
        // Positions run row by row, three to a row. Position 7 is column 7 % 3 = 1 and row 7 / 3 =
        // 2, so it starts at 75.94 mm from the left and 2 * 37.04 = 74.08 mm from the top. The
        // integer division has to come before the multiplication.
        const double left = kLabelColumns[n % 3];
        const double top = (n / 3) * kLabelRowStep;
        for (int i = 0; i < 5; ++i) {
            // An empty line leaves its gap; the lines below do not move up.
            if (texts[i].isEmpty())
                continue;
            setFont(p, base, kLabelLineSpecs[i].points);
            const QRectF box(left, top + kLabelLineSpecs[i].top, kLabelLineWidth, kLabelLineHeight);
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts[i]);
        }
    }
}

} // namespace vnx::masterdata
