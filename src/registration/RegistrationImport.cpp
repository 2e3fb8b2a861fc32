/*
 * Supplies the data behind the import of a registration list. The queries load divisions and clubs
 * in name order, and the lookup functions find the entry in those vectors that fits a given
 * number, text or code. SelectPlayers walks a parsed RegistrationList, puts its lines to
 * PassesSelection and returns the indexes that pass, and GridRowOf turns a player line into
 * display texts. AgeClassBounds yields date limits of the kind PassesSelection compares with.
 */
#include "registration/RegistrationImport.h"

#include "core/Global.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace vnx::registration {

// Kind 3 alone switches on the division parts. Kind 4 has no case of its own and takes the
// default. For kind 2 with the years 1998 and 2000 the caption ends in "1998 bis 2000", with an
// empty second year in "1998".
KindView kindView(int kind, const QString& jahrgangVon, const QString& jahrgangBis)
{
    const QString clubQuestion = QStringLiteral("Verein richtig eingestellt ?");
    switch (kind) {
    case 1:
        return {QStringLiteral("Meldung für alle Spieler des Vereins"), clubQuestion, false, false, true};
    case 2: {
        QString caption = QStringLiteral("Meldung für Jahrgang ") + jahrgangVon;
        if (!jahrgangBis.isEmpty())
            caption += QStringLiteral(" bis ") + jahrgangBis;
        return {caption, clubQuestion, false, false, true};
    }
    case 3:
        return {QStringLiteral("Meldung für Staffel"), QStringLiteral("Spielzeit, Staffel und Verein richtig eingestellt ?"),
                true, true, true};
    default:
        return {QStringLiteral("Meldung für Altersklasse"), clubQuestion, false, false, true};
    }
}

std::vector<DivisionChoice> DivisionsOfSeason(const QString& season)
{
    // "IDNr" breaks ties between equal names, so the order is fixed and LastDivisionByCode picks
    // the same entry each time.
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"IDNr\", \"Bezeichnung\", \"Kennung\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? "
                                          "ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    std::vector<DivisionChoice> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

int CountDivisions(const QString& season, const QString& code)
{
    return db::scalar(db::connection(Global().DivisionDataDir),
                      QStringLiteral("SELECT COUNT(*) FROM \"PlanID\" WHERE \"Spielzeit\" = ? AND \"Kennung\" = ?"),
                      {season, code})
        .toInt();
}

namespace {

QString choiceText(const QString& name, const QString& number)
{
    return name + QStringLiteral("  (") + number + QLatin1Char(')');
}

} // namespace

std::vector<ClubChoice> ClubChoicesOfPlan(int planId)
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"StammNr\", \"Name\", \"StaffNr\" FROM \"StVereine\" WHERE \"PlanID\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"StaffNr\""),
                           {planId});
    std::vector<ClubChoice> out;
    while (q.next())
        out.push_back({q.value(0).toString(), choiceText(q.value(1).toString(), q.value(0).toString()), q.value(2).toInt()});
    return out;
}

std::vector<ClubChoice> MasterClubChoices()
{
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" "
                                          "ORDER BY \"VereinName\" COLLATE DE, \"VNr\""));
    std::vector<ClubChoice> out;
    while (q.next())
        out.push_back({q.value(0).toString(), choiceText(q.value(1).toString(), q.value(0).toString()), 0});
    return out;
}

int LastClubByNumber(const std::vector<ClubChoice>& clubs, const QString& number)
{
    if (number.isEmpty())
        return -1;
    // Searching from the end lets the last duplicate win: for "12" in {"12", "7", "12"} the result
    // is 2.
    for (int i = int(clubs.size()) - 1; i >= 0; --i)
        if (clubs[i].number == number)
            return i;
    return -1;
}

int LastClubByText(const std::vector<ClubChoice>& clubs, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int i = int(clubs.size()) - 1; i >= 0; --i)
        if (clubs[i].text == text)
            return i;
    return -1;
}

int LastDivisionByCode(const std::vector<DivisionChoice>& divisions, const QString& code)
{
    if (code.isEmpty())
        return -1;
    for (int i = int(divisions.size()) - 1; i >= 0; --i)
        if (divisions[i].code == code)
            return i;
    return -1;
}

bool PassesSelection(const QStringList& player, const PlayerSelection& sel)
{
    // A gender other than "1" or "0", empty included, passes with GenderChoice::All alone.
    const QString gender = player.value(FGeschlecht);
    if (sel.gender == GenderChoice::Male && gender != QLatin1String("1"))
        return false;
    if (sel.gender == GenderChoice::Female && gender != QLatin1String("0"))
        return false;
    const QString birthText = player.value(FGeburtsdatum);
    // This is a text comparison: an empty date or a mask of blanks and dots sorts before "0", so a
    // player without a birth date passes whatever the bounds. Both bounds are inclusive.
    if (birthText > QLatin1String("0") && (sel.from.isValid() || sel.to.isValid())) {
        const QDate birth = QDate::fromString(birthText, QStringLiteral("dd.MM.yyyy"));
        if (!birth.isValid())
            return true; // the reader refuses such files; nothing to compare
        if (sel.from.isValid() && birth < sel.from)
            return false;
        if (sel.to.isValid() && birth > sel.to)
            return false;
    }
    return true;
}

std::vector<int> SelectPlayers(const RegistrationList& list, const PlayerSelection& sel)
{
    std::vector<int> out;
    const int n = list.playerRowCount();
    for (int i = 0; i < n; ++i)
        if (!list.isRepeatedHeader(i) && PassesSelection(list.player(i), sel))
            out.push_back(i);
    return out;
}

int gridColumnField(int column)
{
    // Columns 4 to 8 map to fields 5, 6, 7, 17 and 16, the dates that GridRowOf masks; moving one
    // of them means adjusting the range there. Fields 1 and 18 have no column.
    static const int fields[kGridColumns] = {0, 3, 4, 2, 5, 6, 7, 17, 16, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24};
    return column >= 0 && column < kGridColumns ? fields[column] : 0;
}

QStringList GridRowOf(const QStringList& player)
{
    QStringList row;
    row.reserve(kGridColumns);
    row << QString();
    for (int c = 1; c < kGridColumns; ++c) {
        // File fields count from 1 and the list from 0, hence the - 1.
        QString v = player.value(gridColumnField(c) - 1);
        if (c >= 4 && c <= 8 && v.isEmpty())
            v = kEmptyDateMask;
        row << v;
    }
    return row;
}

const QStringList& ageClassNames()
{
    static const QStringList names{"beliebig",   "Senioren",   "A-Junioren", "B-Junioren", "C-Junioren",
                                   "D-Junioren", "E-Junioren", "F-Junioren", "G-Junioren"};
    return names;
}

AgeBounds AgeClassBounds(int ageClass, const QString& season)
{
    bool ok = false;
    const int y = season.left(4).toInt(&ok);
    if (ageClass <= 0 || ageClass > 8 || !ok)
        return {};
    // Indexed like ageClassNames. For "2005/2006" and class 2 the year is 2005 - 18 = 1987, so the
    // bounds are 01.01.1987 and 31.12.1988; class 1 has just the upper bound, 31.12.1986.
    static const int offsets[9] = {20, 20, 18, 16, 14, 12, 10, 8, 6};
    const int n = y - offsets[ageClass];
    AgeBounds b;
    if (ageClass >= 2)
        b.from = QDate(n, 1, 1);
    b.to = QDate(n + 1, 12, 31);
    return b;
}

} // namespace vnx::registration
