/*
 * Helpers used across the program: calendar rules for holidays, seasons and typed dates, names
 * looked up by number in the master database, version and file questions, and checks of plan codes
 * and master data. Church holidays are counted from EasterSunday or from the fourth Advent, and a
 * table of rules then picks the name for a date. Input that cannot be read gives an invalid date,
 * and a number without a row gives an empty name, so callers must test for both. The functions
 * keep no state of their own; the database folders, the loaded plan and the default state come
 * from Global().
 */
#include "core/Routines.h"

#include "core/Repairs.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vnx {

using db::connection;
using db::scalar;

QStringList FederalStateNames()
{
    return {QStringLiteral("Baden-Württemberg"), QStringLiteral("Bayern"), QStringLiteral("Berlin"),
            QStringLiteral("Brandenburg"), QStringLiteral("Bremen"), QStringLiteral("Hamburg"),
            QStringLiteral("Hessen"), QStringLiteral("Mecklenburg-Vorpommern"), QStringLiteral("Niedersachsen"),
            QStringLiteral("Nordrhein-Westfalen"), QStringLiteral("Rheinland-Pfalz"), QStringLiteral("Saarland"),
            QStringLiteral("Sachsen"), QStringLiteral("Sachsen-Anhalt"), QStringLiteral("Schleswig-Holstein"),
            QStringLiteral("Thüringen")};
}

QDate EasterSunday(int year)
{
    // Dates before year 1 or after 9999 cannot be formed (as in the old date type).
    if (year < 1 || year > 9999)
        return {};
    // Gauss's Easter formula with the constants 24 and 5, which belong to the years 1900 to 2099.
    // For 2024, a = 10, b = 0, c = 1, d = 4 and e = 5, so the day is 22 + 4 + 5 = 31 March.
    const int a = year % 19;
    const int b = year % 4;
    const int c = year % 7;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
    int month = 3;
    int day = 22 + d + e;
    // Days past 31 March run on into April: 22 + d + e - 31 is d + e - 9. For 2025, d = 23 and e =
    // 6 give 20 April.
    if (day > 31) {
        month = 4;
        day = d + e - 9;
    }
    // The formula's two exceptions, each a week too late without them: 1981 comes out as 26 April
    // and becomes the 19th, 1954 as 25 April and becomes the 18th.
    if (month == 4 && day == 26)
        day = 19;
    else if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10)
        day = 18;
    return QDate(year, month, day);
}

namespace {

// The Sunday on or before d (Qt counts Monday 1 .. Sunday 7).
QDate sundayOnOrBefore(const QDate& d)
{
    // The remainder turns Sunday's 7 into 0, so a Sunday stays; a Wednesday goes back 3 days.
    return d.addDays(-(d.dayOfWeek() % 7));
}

QDate sundayOnOrAfter(const QDate& d)
{
    // A Sunday stays and a Monday goes 6 days forward.
    return d.addDays((7 - d.dayOfWeek()) % 7);
}

} // namespace

QString HolidayName(const QDate& date)
{
    return HolidayName(date, Global().HolidayState);
}

QString HolidayName(const QDate& x, int state)
{
    if (!x.isValid())
        return {};
    const int y = x.year();
    const QDate A = EasterSunday(y);
    const QDate C(y, 12, 25);
    // 25 December 2024 is a Wednesday, so F is the 22nd. When the 25th is itself a Sunday, as in
    // 2022, F is the 18th and not the 25th.
    const QDate F = C.addDays(-C.dayOfWeek()); // fourth Advent: Sunday counts 7
    constexpr unsigned all = 0xFFFFu;
    // Builds the bit mask of the listed states: code 3 sets bit 3. The codes must lie in 0 to 15
    // to fit the test in the loop below.
    auto in = [](std::initializer_list<int> states) {
        unsigned m = 0;
        for (int s : states)
            m |= 1u << s;
        return m;
    };

    struct Rule {
        const char* name;
        QDate date;
        unsigned states; // bit per federal-state code
    };
    // The last Sunday of April plus 14 days is the second Sunday in May: in 2024 from 28 April to
    // 12 May.
    QDate muttertag = sundayOnOrBefore(QDate(y, 4, 30)).addDays(14);
    // Mother's Day gives way to Whit Sunday, 49 days after Easter. In 2008 both fell on 11 May, so
    // it moves to 4 May.
    if (A.isValid() && muttertag == A.addDays(49))
        muttertag = muttertag.addDays(-7);
    const QDate none;
    // Without an Easter date the rule gets an invalid date, which the loop skips.
    auto easter = [&](int offset) { return A.isValid() ? A.addDays(offset) : none; };

    // Tested in this order; a later rule wins on the same date.
    const Rule rules[] = {
        {"Rosenmontag", easter(-48), all},
        {"Fastnacht", easter(-47), all},
        {"Aschermittwoch", easter(-46), all},
        {"Palmsonntag", easter(-7), all},
        {"Gründonnerstag", easter(-3), all},
        {"Muttertag", muttertag, all},
        {"Erntedankfest", sundayOnOrAfter(QDate(y, 10, 1)), all},
        {"Silvester", QDate(y, 12, 31), all},
        {"1. Advent", F.addDays(-21), all},
        {"2. Advent", F.addDays(-14), all},
        {"3. Advent", F.addDays(-7), all},
        {"4. Advent", F, all},
        {"Heiligabend", QDate(y, 12, 24), all},
        {"Neujahr", QDate(y, 1, 1), all},
        {"Maifeiertag", QDate(y, 5, 1), all},
        {"Tag der deutschen Einheit", QDate(y, 10, 3), all},
        {"Allerheiligen", QDate(y, 11, 1), all},
        {"Totensonntag", F.addDays(-28), all},
        {"Buß- und Bettag", F.addDays(-32), in({Sachsen})},
        {"Volkstrauertag", F.addDays(-35), all},
        {"1. Weihnachtstag", QDate(y, 12, 25), all},
        {"2. Weihnachtstag", QDate(y, 12, 26), all},
        {"Karfreitag", easter(-2), all},
        {"Ostersonntag", easter(0), all},
        {"Ostermontag", easter(1), all},
        {"Christi Himmelfahrt", easter(39), all},
        {"Pfingstsonntag", easter(49), all},
        {"Pfingstmontag", easter(50), all},
        // Kept where the day is a holiday (in Sachsen and Thüringen in parts of the state).
        {"Fronleichnam", easter(60),
         in({BadenWuerttemberg, Bayern, Hessen, NordrheinWestfalen, RheinlandPfalz, Saarland, Sachsen, Thueringen})},
        {"Heilige 3 Könige", QDate(y, 1, 6), in({BadenWuerttemberg, Bayern, SachsenAnhalt})},
        {"Mariä Himmelfahrt", QDate(y, 8, 15), in({Bayern, Saarland})},
        {"Reformationstag", QDate(y, 10, 31), in({Brandenburg, MecklenburgVorpommern, Sachsen, SachsenAnhalt, Thueringen})},
    };

    QString result;
    // The loop runs to the end so that the last match wins. In 2023 the 24th of December is the
    // fourth Advent and Heiligabend, and the later rule gives Heiligabend.
    for (const Rule& r : rules) {
        if (!r.date.isValid() || r.date != x)
            continue;
        // Rules for all states do not look at the code, so they hold for an unknown state too. For
        // the others the range test also keeps the shift within the mask's 16 bits.
        if (r.states == all || (state >= 0 && state < 16 && (r.states & (1u << state)) != 0))
            result = QString::fromUtf8(r.name);
    }
    return result;
}

namespace {

QString lookup(const QString& table, const QString& valueExpr, const QString& keyField, const QString& key)
{
    // valueExpr goes into the statement as SQL, so callers must quote the fields in it; the key is
    // bound. Case is ignored, and of several rows with the number the oldest by rowid is taken. A
    // missing row and a NULL value both end as an empty text.
    const QVariant v = scalar(connection(Global().MasterDataDir),
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE ORDER BY rowid LIMIT 1")
                                  .arg(valueExpr, db::quoteIdent(table), db::quoteIdent(keyField)),
                              {key});
    return v.isNull() ? QString() : v.toString();
}

// "Name, Vorname", or the name alone when the first name is empty.
QString fullName(const QString& nameField, const QString& firstNameField)
{
    // In SQL a NULL part makes the whole joined text NULL, so both names are turned into '' first.
    const QString n = QStringLiteral("COALESCE(%1,'')").arg(db::quoteIdent(nameField));
    const QString f = QStringLiteral("COALESCE(%1,'')").arg(db::quoteIdent(firstNameField));
    return QStringLiteral("CASE WHEN %2 = '' THEN %1 ELSE %1 || ', ' || %2 END").arg(n, f);
}

} // namespace

QString ClubName(const QString& clubNo)
{
    return lookup(QStringLiteral("Vereine"), QStringLiteral("\"VereinName\""), QStringLiteral("VNr"), clubNo);
}

QStringList PlanClubNames()
{
    // The names keep the order of PlanClubs, index for index, with empty names included.
    QStringList names;
    for (const Vereine& v : Global().PlanClubs)
        names << v.Name;
    return names;
}

QString RefereeName(const QString& refereeNo)
{
    return lookup(QStringLiteral("Schiri"), fullName(QStringLiteral("SRName"), QStringLiteral("SRVorname")),
                  QStringLiteral("SRNummer"), refereeNo);
}

QString PlayerName(const QString& passNo)
{
    return lookup(QStringLiteral("Spieler"), fullName(QStringLiteral("Name"), QStringLiteral("Vorname")),
                  QStringLiteral("Passnummer"), passNo);
}

QString PitchName(const QString& pitchNo)
{
    return lookup(QStringLiteral("Platz"), QStringLiteral("\"PlBezeichnung\""), QStringLiteral("PlNummer"), pitchNo);
}

QString DistrictName(const QString& districtNo)
{
    return lookup(QStringLiteral("Kreise"), QStringLiteral("\"Name\""), QStringLiteral("Nummer"), districtNo);
}

QString AssociationName(const QString& associationNo)
{
    return lookup(QStringLiteral("Verband"), QStringLiteral("\"VERBAND\""), QStringLiteral("VerbandNr"), associationNo);
}

QString DisplayedMatchNumber(int planId, int matchNo)
{
    const QVariant v = scalar(connection(Global().DivisionDataDir),
                              QStringLiteral("SELECT \"SpielNrAnzeige\" FROM \"Spielplan\" WHERE \"PlanID\" = ? "
                                             "AND \"SpielNr\" = ? ORDER BY rowid LIMIT 1"),
                              {planId, matchNo});
    // Empty when the match does not exist or has no displayed number. Rows completed by the
    // repairs carry their SpielNr here.
    return v.isNull() ? QString() : v.toString();
}

QString SeasonOfDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    const int y = date.year();
    // A season runs from July to June: 30.06.2024 belongs to 2023/2024 and 01.07.2024 to
    // 2024/2025.
    const int first = date.month() <= 6 ? y - 1 : y;
    return QStringLiteral("%1/%2").arg(first).arg(first + 1);
}

std::pair<QDate, QDate> SeasonDateRange(const QString& season)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})\\s*/\\s*(\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(season);
    if (!m.hasMatch())
        return {};
    // The first year alone sets the range, so "2023/24" and "2023/2024" both give 01.07.2023 to
    // 30.06.2024. A text of another shape gives two invalid dates.
    const int first = m.captured(1).toInt();
    return {QDate(first, 7, 1), QDate(first + 1, 6, 30)};
}

QDate ReadTypedDate(const QString& text, const QDate& today)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    const QString t = text.trimmed();
    // With dots, day and month may have one digit. Without them both need two, as nothing else
    // tells where the day ends, so "010224" is read and "1224" is not.
    QRegularExpressionMatch m = dotted.match(t);
    if (!m.hasMatch())
        m = digits.match(t);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    // Two digits fall into the hundred years that end 20 years after today. With today in 2024 the
    // last year is 2044: 44 becomes 2044, and 45 becomes 2045, which is past the end, and so 1945.
    if (m.captured(3).size() == 2) {
        const int last = today.year() + 20; // the window's last year
        year += last / 100 * 100;
        if (year > last)
            year -= 100;
    }
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt()); // invalid for 31.02.
}

QDate ReadWholeTypedDate(const QString& text)
{
    // Takes only dates with a four-digit year. "01.02.20" is refused here although ReadTypedDate
    // reads it as 2020, because it may be the beginning of a longer year.
    static const QRegularExpression whole(QStringLiteral("^(\\d{2}\\.\\d{2}\\.|\\d{4})\\d{4}$"));
    const QString t = text.trimmed();
    return whole.match(t).hasMatch() ? ReadTypedDate(t) : QDate();
}

QString UpperCaseName(const QString& name)
{
    // Qt's toUpper would turn ß into SS and change the name's length. Splitting at ß and joining
    // with it again keeps the letter: "Weiß" becomes "WEIß".
    QStringList parts = name.split(QChar(0x00DF));
    for (QString& p : parts)
        p = p.toUpper();
    return parts.join(QChar(0x00DF));
}

QChar DigitKeyFilter(QChar key)
{
    const char16_t k = key.unicode();
    // Besides the digits, Backspace (8) and Return (13) pass, so that the field can still be
    // corrected and left. The null character stands for a key to be dropped.
    if (k == 8 || k == 13 || (k >= u'0' && k <= u'9'))
        return key;
    return QChar(0);
}

QDateTime GetFileDateTime(const QString& fileName)
{
    QFile f(fileName);
    // A blank name or a file that cannot be opened gives the current time, so the result does not
    // tell the caller whether the file was there.
    if (fileName.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly))
        return QDateTime::currentDateTime();
    const QDateTime t = f.fileTime(QFileDevice::FileModificationTime);
    f.close();
    return t.isValid() ? t.toLocalTime() : QDateTime::currentDateTime();
}

namespace {

QString programVersion()
{
    // Four numbers without leading zeros, missing parts as 0.
    const QStringList parts = QStringLiteral(VNX_VERSION).split(QLatin1Char('.'));
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return out.join(QLatin1Char('.'));
}

// The programs of this build carry its version; callers name them with the Windows extension.
bool isOwnProgram(const QString& fileName)
{
    QFileInfo fi(fileName);
    // A name such as VORNIX4PLUS.exe that does not exist is tried again without the extension, in
    // the same folder.
    if (!fi.exists() && fi.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0)
        fi = QFileInfo(fi.path() + QLatin1Char('/') + fi.completeBaseName());
    if (!fi.exists() || !fi.isFile())
        return false;
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // Canonical paths resolve links, so the running program is recognised through a link and under
    // a changed file name.
    if (fi.canonicalFilePath() == self.canonicalFilePath())
        return true;
    // Any other program counts as part of this build only in the running program's folder and
    // under one of the two names, compared with case.
    if (fi.canonicalPath() != self.canonicalPath())
        return false;
    const QString base = fi.fileName();
    return base == QLatin1String("VORNIX4PLUS") || base == QLatin1String("VNX_SICHERUNG");
}

} // namespace

QString GetFileVersionString(const QString& fileName)
{
    // A blank name stands for the program itself. For a foreign file nothing is read from it, and
    // the fixed text is returned.
    if (fileName.trimmed().isEmpty() || isOwnProgram(fileName))
        return programVersion();
    return QStringLiteral("Keine Version angegeben");
}

void DeleteFilesByMask(const QString& folder, const QString& mask)
{
    QDir dir(folder);
    dir.setNameFilters({mask});
    // Without QDir::CaseSensitive masks match without regard to case, as on the peers' systems.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    // The list is complete before the first file goes, so deleting does not disturb the search.
    // Subfolders are not entered, and a file that cannot be removed is passed over without a
    // message.
    for (const QString& name : dir.entryList())
        QFile::remove(dir.filePath(name));
}

bool CheckPlanCode(const QString& code, const QString& season)
{
    const QString title = QStringLiteral("Spielplan erstellen");
    if (code.trimmed().isEmpty() || code == QLatin1String("0000")) {
        dialogs().warning(QStringLiteral("Geben Sie eine gültige Staffelkennung ein !"), title);
        return false;
    }
    // The plan being edited is left out by its identifier, otherwise saving it again would collide
    // with its own code. COALESCE keeps a plan without a name from looking like no hit, and the
    // lowest IDNr decides which name the message shows.
    const QVariant other = scalar(connection(Global().DivisionDataDir),
                                  QStringLiteral("SELECT COALESCE(\"Bezeichnung\", '') FROM \"PlanID\" "
                                                 "WHERE COALESCE(\"Spielzeit\", '') = ? AND COALESCE(\"Kennung\", '') = ? "
                                                 "AND \"IDNr\" <> ? ORDER BY \"IDNr\" LIMIT 1"),
                                  {season, code, Global().CurrentPlanID});
    if (other.isValid()) {
        dialogs().warning(QStringLiteral("Ein Spielplan mit der Kennung \"") + code
                              + QStringLiteral("\" wurde für die Spielzeit \"") + season
                              + QStringLiteral("\" bereits gespeichert!\n\n") + other.toString()
                              + QStringLiteral("\n\nBitte ändern Sie die Staffelkennung.\n"),
                          title);
        return false;
    }
    return true;
}

void CleanMasterData()
{
    const QSqlDatabase m = connection(Global().MasterDataDir);
    // Only blanks sort below "!": the range lets the key's index find the candidates, so the
    // players are not read whole on every opening of the master data.
    auto blank = [](const char* field) {
        // The range only narrows the search, and TRIM decides. A key " 5" also sorts below "!",
        // but its trimmed text is "5", so that row stays.
        return QStringLiteral("(\"%1\" IS NULL OR \"%1\" < '!' COLLATE NOCASE) AND TRIM(COALESCE(\"%1\", '')) = ''").arg(QLatin1String(field));
    };
    db::Transaction t(m);
    // Comes before the referees are changed, so that the district "0" they are given below exists.
    AddNoDistrictRow(m);
    db::exec(m, QStringLiteral("DELETE FROM \"Vereine\" WHERE ") + blank("VNr"));
    db::exec(m, QStringLiteral("DELETE FROM \"Spieler\" WHERE ") + blank("Passnummer"));
    db::exec(m, QStringLiteral("DELETE FROM \"Schiri\" WHERE ") + blank("SRNummer"));
    db::exec(m, QStringLiteral("UPDATE \"Schiri\" SET \"SRKreis\" = '0' WHERE ") + blank("SRKreis"));
    db::exec(m, QStringLiteral("DELETE FROM \"Platz\" WHERE ") + blank("PlNummer"));
    // Each referee whose club is unknown is corrected itself, also when numbers repeat.
    db::exec(m, QStringLiteral("UPDATE \"Schiri\" SET \"SRVerein\" = '0' WHERE NOT EXISTS (SELECT 1 FROM \"Vereine\" v "
                               "WHERE v.\"VNr\" = \"Schiri\".\"SRVerein\" COLLATE NOCASE)"));
    t.commit();
}

} // namespace vnx
